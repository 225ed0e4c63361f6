#include "platform/engine/NumberText.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace engine {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// -?digits[.digits] or -?.digits, then an optional exponent: what a decimal number looks like,
// checked before the stream reads it, since a stream would also take spaces, + and hex.
bool LooksDecimal(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponent = 0;
        while (at < text.size() && IsDigit(text[at])) ++at, ++exponent;
        if (exponent == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    if (!LooksDecimal(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    // A value past a double's range fails the read.
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatPlain(float value) {
    std::string text;
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.setf(std::ios::fixed);
        out.precision(decimals);
        out << value;
        text = out.str();
        if (const auto back = ParseDecimal(text); back && static_cast<float>(*back) == value) break;
    }
    return text;
}

}  // namespace engine
