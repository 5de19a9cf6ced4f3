/*
 * Turns entry-field text into numbers and numbers into report text. readNumber parses a leading
 * minus-digits-point-digits prefix with std::from_chars; readDecimals scans the same prefix and
 * readCount truncates readNumber's value. fixedText formats through std::to_chars, and
 * dropLeadingZero, apaP, formatStatistic and formatProbability shape its output. isFieldText and
 * inQuotes serve the messages for text that is refused.
 */
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace brevant {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string fixedText(double value, int decimals) {
    char buf[400];  // DBL_MAX has 309 integer digits
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string dropLeadingZero(std::string digits) {
    const std::size_t at = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // A point must follow the zero, so "0" and "05" are kept as they are.
    if (digits.size() > at + 1 && digits[at] == '0' && digits[at + 1] == '.') digits.erase(at, 1);
    return digits;
}

std::string apaP(double p) {
    const std::string s = fixedText(p, 3);
    // A p of 1 stays "1.000", since dropLeadingZero keeps a leading 1.
    return s == "0.000" ? "< .001" : dropLeadingZero(s);
}

std::string apaPClause(double p) {
    const std::string s = apaP(p);
    return s.starts_with('<') ? "p " + s : "p = " + s;
}

std::string joinedWithAnd(std::span<const std::string> words) {
    std::string s;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The separator goes before item i: ", " except before the last item, which gets " and ".
        // Three words give "a, b and c".
        if (i > 0) s += i + 1 == words.size() ? " and " : ", ";
        s += words[i];
    }
    return s;
}

double readNumber(std::string_view text) {
    std::size_t end = 0;
    const bool negative = end < text.size() && text[end] == '-';
    if (negative) ++end;
    const std::size_t intStart = end;
    while (end < text.size() && isDigit(text[end])) ++end;
    const std::size_t intEnd = end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && isDigit(text[end])) ++end;
    }
    const std::string_view number = text.substr(0, end);
    // A number needs a digit before the point or one after it (end > intEnd + 1 means a point plus
    // at least one digit); "-." has neither.
    const bool hasDigit = intEnd > intStart || end > intEnd + 1;
    if (!hasDigit) return 0.0;

    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value,
                                     std::chars_format::fixed);
    // from_chars leaves value unset on this error, so the code picks the bound itself: any nonzero
    // integer digit means overflow to infinity; otherwise the value underflowed and becomes 0,
    // signed if negative.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it underflows.
        bool wholePart = false;
        for (std::size_t i = intStart; i < intEnd; ++i) wholePart |= text[i] != '0';
        value = wholePart ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    }
    return value;
}

int readDecimals(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    // "7." also reaches the digit loop but counts none, giving 0.
    if (i >= text.size() || text[i] != '.') return 0;
    int decimals = 0;
    // Beyond 400 digits 10^-d is 0 in a double: counting further changes nothing.
    for (++i; i < text.size() && isDigit(text[i]); ++i)
        if (decimals < 400) ++decimals;
    return decimals;
}

std::int64_t readCount(std::string_view text) {
    // Truncation toward zero: "2.9" gives 2 and "-2.9" gives −2; an infinity from readNumber
    // saturates below.
    const double v = std::trunc(readNumber(text));
    // 2^63 is the first double beyond the range of int64_t.
    constexpr double kLimit = 9223372036854775808.0;
    if (v >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (v < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

std::string formatStatistic(double value) {
    if (std::isnan(value)) return "undefined";
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    const bool negative = value < 0;  // negative zero takes "+"
    // The sign is added here and the digits come from |value|: 12.3456 gives "+12.346" and −0.5
    // gives "-.500".
    return (negative ? "-" : "+") + dropLeadingZero(fixedText(std::fabs(value), 3));
}

std::string formatProbability(double value) {
    if (std::isnan(value)) return "undefined";
    if (std::isinf(value)) return value > 0 ? "+inf" : "-inf";
    // 0.5 gives ".5000"; 1 keeps its digit, "1.0000".
    const std::string digits = dropLeadingZero(fixedText(std::fabs(value), 4));
    return value < 0 ? "-" + digits : digits;
}

bool isFieldText(std::string_view text) {
    // The lookup table is built once, at compile time.
    static constexpr auto kAllowed = [] {
        std::array<bool, 256> allowed{};
        for (const unsigned char c : std::string_view("0123456789.-")) allowed[c] = true;
        return allowed;
    }();
    // An empty text passes, as the header promises.
    for (const char c : text)
        if (!kAllowed[static_cast<unsigned char>(c)]) return false;
    return true;
}

std::string notFieldText(std::string_view text) {
    return "takes only digits, '.' and '-', not " + inQuotes(text);
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kMaxShown = 40;
    std::size_t shown = std::min(text.size(), kMaxShown);
    // Cut before a UTF-8 continuation byte, not inside a character.
    while (shown < text.size() && shown > 0 &&
           (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    std::string out = "'";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only control bytes are escaped: a tab gives "\x09". Bytes of 0x80 and above pass
        // unchanged, so UTF-8 stays readable.
        if (c < 0x20 || c == 0x7f) {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    // The ellipsis appears only when the text was cut.
    if (shown < text.size()) out += "...";
    out += '\'';
    return out;
}

}  // namespace brevant
