/*
 * Keeps the window's size and screen mode in a small text file and reads it back strictly. Load
 * hands the bytes to Parse, which gives either a complete state or the reason for refusing the
 * file; a refusal is logged and nothing from the file is used. Save writes the same fields, held
 * to the bounds that Parse checks. The field names are spelled out in both Parse and Save, so they
 * have to change together.
 */
#include "app/desktop/WindowMemory.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <variant>

#include "app/desktop/Window.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/RegularFile.h"

namespace desktop {

namespace {

constexpr std::string_view kHeader = "microwave-window 1";

void LogWindow(const std::string& line) { engine::Service<engine::Log>::Get().Write("Window settings: " + line); }

// A field the parser knows, with both bounds allowed. An empty value means it has not been seen
// yet, which is how repeated and missing fields are noticed.
struct Field {
    std::string_view name;
    int lowest;
    int highest;
    std::optional<int> value;
};

/// The state the text holds, or what is wrong with it, naming the field.
std::variant<WindowState, std::string> Parse(std::string_view text) {
    // What follows the header must start with a line end, so "microwave-window 12" is refused. The
    // header alone passes here and fails below for its missing width.
    if (!text.starts_with(kHeader) || text.substr(kHeader.size()).find_first_not_of("\r\n") == 0) {
        return "it is not a window settings file (expected \"" + std::string(kHeader) + "\" first)";
    }
    // The return at the end reads these by position, so their order must stay width, height,
    // fullscreen.
    Field fields[] = {{"width", WindowSettings::kMinWidth, WindowMemory::kMaxSide, std::nullopt},
                      {"height", WindowSettings::kMinHeight, WindowMemory::kMaxSide, std::nullopt},
                      {"fullscreen", 0, 1, std::nullopt}};
    text.remove_prefix(kHeader.size());
    while (!text.empty()) {
        // A last line without a newline ends at the end of the text. For "fullscreen 1", end is
        // 12, and the second min keeps the prefix at 12 rather than 13, which would run past the
        // text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t space = line.find(' ');
        // With no space, the whole line is the name and the digits stay empty, which is refused
        // below.
        const std::string_view name = line.substr(0, space);
        Field* field = nullptr;
        for (Field& known : fields) {
            if (known.name == name) field = &known;
        }
        // Cut to 40 characters, so that a damaged file cannot put a huge line in the log.
        const std::string quoted = "\"" + std::string(name.substr(0, 40)) + "\"";
        if (field == nullptr) return "unknown field " + quoted;
        if (field->value) return "field " + quoted + " appears twice";
        const std::string_view digits = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        int value = 0;
        const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The number must use up the rest of the line: "540px" stops at the p and is refused, as
        // is a number too large for an int, which sets error.
        if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() || value < field->lowest ||
            value > field->highest) {
            return "field " + quoted + " is \"" + std::string(digits.substr(0, 40)) + "\", not a whole number from " +
                   std::to_string(field->lowest) + " to " + std::to_string(field->highest);
        }
        field->value = value;
    }
    for (const Field& field : fields) {
        if (!field.value) return "field \"" + std::string(field.name) + "\" is missing";
    }
    // The loop above has shown that each value is present, so reading them here is valid.
    return WindowState{*fields[0].value, *fields[1].value, *fields[2].value == 1};
}

}  // namespace

// The suffix is added to the whole name, so "save.txt" gives "save.txt.window" and keeps its own
// extension.
WindowMemory::WindowMemory(const std::filesystem::path& preferencesFile)
    : file_(preferencesFile.string() + ".window") {}

std::optional<WindowState> WindowMemory::Load() const {
    const prefs::FileRead read = prefs::ReadRegularFile(file_, false, kMaxFileBytes);
    std::string problem;
    switch (read.state) {
        case prefs::FileRead::State::Missing:
            // A missing file is normal on a first start, so it gets its own wording rather than
            // the one for an ignored file.
            LogWindow("none kept in " + file_.string() + " yet; the window opens at its usual size");
            return std::nullopt;
        case prefs::FileRead::State::TooLarge:
        case prefs::FileRead::State::NotRegular:
        case prefs::FileRead::State::Unreadable:
            problem = read.reason;
            break;
        case prefs::FileRead::State::Read: {
            auto parsed = Parse(read.bytes);
            if (auto* state = std::get_if<WindowState>(&parsed)) return *state;
            problem = std::get<std::string>(parsed);
            break;
        }
    }
    LogWindow("ignoring " + file_.string() + ": " + problem + "; the window opens at its usual size");
    return std::nullopt;
}

bool WindowMemory::Save(const WindowState& state) const {
    // Held to what Load takes, so a window made smaller on the command line is still remembered.
    const int width = std::clamp(state.width, WindowSettings::kMinWidth, kMaxSide);
    // A window of 100 by 9000 is written as 180 by 8192.
    const int height = std::clamp(state.height, WindowSettings::kMinHeight, kMaxSide);
    const std::string text = std::string(kHeader) + "\nwidth " + std::to_string(width) + "\nheight " +
                             std::to_string(height) + "\nfullscreen " + (state.fullscreen ? "1" : "0") + "\n";
    if (auto problem = prefs::ReplaceRegularFile(file_, text)) {
        LogWindow("the window is not remembered: " + *problem);
        return false;
    }
    return true;
}

}  // namespace desktop
