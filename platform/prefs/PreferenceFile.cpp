/*
 * Turns a map of preferences into line-based text and reads such text back. Both directions share
 * WrittenAsIs, which decides the bytes that stand unescaped, so the format changes on both sides
 * at once or not at all. Escaping leaves no raw space or newline in a key or string, which lets
 * the parser cut the text at newlines and a line at its spaces. ParsePreferences moves from header
 * through value lines to the end line, collecting faults as messages beside the values it could
 * read.
 */
#include "platform/prefs/PreferenceFile.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/engine/FloatBits.h"

namespace prefs {

namespace {

constexpr std::string_view kHeader = "microwave-preferences 1";
constexpr std::string_view kEnd = "end ";
constexpr char kHexDigits[] = "0123456789abcdef";

// The comparison with ' ' also shuts out control characters, and the one with 0x7f shuts out DEL
// and every byte of a multi-byte UTF-8 character.
bool WrittenAsIs(unsigned char byte) { return byte > ' ' && byte < 0x7f && byte != '\\'; }

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        // A plain char may be signed, and a byte such as 0xc3 would then give a negative index
        // into kHexDigits below.
        const auto byte = static_cast<unsigned char>(c);
        if (WrittenAsIs(byte)) {
            out += c;
        } else {
            out += '\\';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xf];
        }
    }
}

// Takes lower case only, which is all that kHexDigits can produce.
std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

// Strict inverse of AppendEscaped: a raw byte that the writer would have escaped, such as a space
// or a tab, fails the whole text just as a broken escape does. Empty text gives an empty string,
// not a failure.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (WrittenAsIs(byte)) {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "\4" has size 2, so at i = 0 the test 2 >= 2
        // refuses it before text[i + 2] is read.
        if (text[i] != '\\' || i + 2 >= text.size()) return std::nullopt;
        const auto high = HexDigit(text[i + 1]);
        const auto low = HexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        // "\20" gives 2 << 4 | 0 = 32, a space.
        out += static_cast<char>((*high << 4) | *low);
        i += 2;
    }
    return out;
}

// The number must fill the whole text and fit T: "12x", " 12" and, for a 32-bit integer,
// "2147483648" all give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || rest != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<PreferenceValue> ParseValue(char kind, std::string_view text) {
    switch (kind) {
        case 'i':
            if (auto value = ParseNumber<std::int32_t>(text)) return *value;
            return std::nullopt;
        case 'f':
            // The writer always emits eight digits, so a shorter text is a damaged value and not a
            // small number.
            if (text.size() != 8 || text.front() == '-' || text.front() == '+') return std::nullopt;
            if (auto bits = ParseNumber<std::uint32_t>(text, 16)) return engine::FloatFromBits(*bits);
            return std::nullopt;
        case 's':
            if (auto value = Unescape(text)) return *value;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string FormatPreferences(const PreferenceMap& values) {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values) {
        // The variant's index picks the letter, so its alternatives must stay in the order
        // integer, float, string, and ParseValue must know the same letters.
        out += "ifs"[value.index()];
        out += ' ';
        AppendEscaped(out, key);
        out += ' ';
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&value)) {
            const auto bits = engine::FloatBits(*real);
            // Starts at the top four bits and keeps leading zeros, so there are always eight
            // digits: 1.0f becomes 3f800000.
            for (int shift = 28; shift >= 0; shift -= 4) {
                out += kHexDigits[(bits >> shift) & 0xf];
            }
        } else {
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    out += kEnd;
    out += std::to_string(values.size());
    out += '\n';
    return out;
}

ParsedPreferences ParsePreferences(std::string_view text, std::size_t firstLine) {
    ParsedPreferences parsed;
    std::map<std::string, std::size_t, std::less<>> seenOn;  // key -> line it was read from
    std::size_t valueLines = 0;
    // One below the first line, because the loop counts up before it looks at a line; messages
    // then name the right line even when the text starts further down its file.
    std::size_t lineNumber = firstLine - 1;
    bool started = false;
    bool ended = false;
    const auto drop = [&](const std::string& why) {
        parsed.problems.push_back("line " + std::to_string(lineNumber) + ": " + why + "; dropped");
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            // A value cut short may still parse ("12" of "1250"), so a last line without its end goes.
            drop("cut off (no line end)");
            break;
        }
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // a raw '\r' is always escaped, so this is a line end

        // A wrong header ends the parse at once with no values, since nothing after it can be
        // trusted to be in this format.
        if (!started) {
            if (line != kHeader) {
                parsed.problems.push_back("line " + std::to_string(lineNumber) +
                                          ": not a preferences file (expected \"" + std::string(kHeader) + "\")");
                return parsed;
            }
            started = true;
            continue;
        }
        if (ended) {
            if (!line.empty()) drop("text after the end line");
            continue;
        }
        // Cannot be mistaken for a value line, which has a space as its second character.
        if (line.starts_with(kEnd)) {
            const auto count = ParseNumber<std::size_t>(line.substr(kEnd.size()));
            // Compared with the lines found, not the values kept, so a dropped line is reported
            // once and does not also upset the count.
            if (!count || *count != valueLines) {
                parsed.problems.push_back("line " + std::to_string(lineNumber) + ": the end line does not match the " +
                                          std::to_string(valueLines) + " value lines found");
            }
            ended = true;
            continue;
        }
        // Counted before any check, to match the writer's total even if this line is then dropped.
        ++valueLines;
        // The search starts past the kind and its space. In "s a\20b x" it stops after "a\20b",
        // giving the key "a b" and the value "x".
        const std::size_t keyEnd = line.find(' ', 2);
        if (line.size() < 2 || line[1] != ' ' || keyEnd == std::string_view::npos) {
            drop("expected a kind, a key and a value");
            continue;
        }
        const auto key = Unescape(line.substr(2, keyEnd - 2));
        if (!key) {
            drop("bad escape in the key");
            continue;
        }
        auto value = ParseValue(line[0], line.substr(keyEnd + 1));
        if (!value) {
            drop("bad value for key \"" + *key + "\"");
            continue;
        }
        if (const auto seen = seenOn.find(*key); seen != seenOn.end()) {
            drop("key \"" + *key + "\" appears again (first on line " + std::to_string(seen->second) + ")");
            continue;
        }
        // Recorded only once the value has parsed, so a damaged line does not block a later good
        // line with the same key.
        seenOn.emplace(*key, lineNumber);
        parsed.values.emplace(*key, std::move(*value));
    }
    if (!started) {
        parsed.problems.emplace_back("the file is empty");
    } else if (!ended) {
        parsed.problems.push_back("no end line after line " + std::to_string(lineNumber) + ": the file may be cut off");
    }
    return parsed;
}

}  // namespace prefs
