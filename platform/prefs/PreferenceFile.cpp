#include "platform/prefs/PreferenceFile.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>

namespace prefs {

namespace {

constexpr std::string_view kHeader = "microwave-preferences 1";
constexpr std::string_view kEnd = "end ";
constexpr char kHexDigits[] = "0123456789abcdef";

bool WrittenAsIs(unsigned char byte) { return byte > ' ' && byte < 0x7f && byte != '\\'; }

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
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

std::optional<unsigned> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return std::nullopt;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (WrittenAsIs(byte)) {
            out += text[i];
            continue;
        }
        if (text[i] != '\\' || i + 2 >= text.size()) return std::nullopt;
        const auto high = HexDigit(text[i + 1]);
        const auto low = HexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        out += static_cast<char>((*high << 4) | *low);
        i += 2;
    }
    return out;
}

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
            if (text.size() != 8 || text.front() == '-' || text.front() == '+') return std::nullopt;
            if (auto bits = ParseNumber<std::uint32_t>(text, 16)) return std::bit_cast<float>(*bits);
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
        out += "ifs"[value.index()];
        out += ' ';
        AppendEscaped(out, key);
        out += ' ';
        if (const auto* integer = std::get_if<std::int32_t>(&value)) {
            out += std::to_string(*integer);
        } else if (const auto* real = std::get_if<float>(&value)) {
            const auto bits = std::bit_cast<std::uint32_t>(*real);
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

std::variant<PreferenceMap, std::string> ParsePreferences(std::string_view text) {
    PreferenceMap values;
    std::size_t lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            return "line " + std::to_string(lineNumber + 1) + " is cut off (no line end)";
        }
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";

        if (ended) {
            if (!line.empty()) return where + "text after the end line";
            continue;
        }
        if (lineNumber == 1) {
            if (line != kHeader) return where + "not a preferences file (expected \"" + std::string(kHeader) + "\")";
            continue;
        }
        if (line.starts_with(kEnd)) {
            const auto count = ParseNumber<std::size_t>(line.substr(kEnd.size()));
            if (!count || *count != values.size()) {
                return where + "the end line does not match the " + std::to_string(values.size()) + " values read";
            }
            ended = true;
            continue;
        }
        const std::size_t keyEnd = line.find(' ', 2);
        if (line.size() < 2 || line[1] != ' ' || keyEnd == std::string_view::npos) {
            return where + "expected a kind, a key and a value";
        }
        const auto key = Unescape(line.substr(2, keyEnd - 2));
        if (!key) return where + "bad escape in the key";
        auto value = ParseValue(line[0], line.substr(keyEnd + 1));
        if (!value) return where + "bad value for key \"" + *key + "\"";
        if (!values.emplace(*key, std::move(*value)).second) return where + "key \"" + *key + "\" appears twice";
    }
    if (lineNumber == 0) return std::string("the file is empty");
    if (!ended) return "the file is cut off after line " + std::to_string(lineNumber) + " (no end line)";
    return values;
}

}  // namespace prefs
