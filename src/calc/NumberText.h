// How the program reads the text of an entry field and writes its results.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brevant {

// The value of the leading numeric text: an optional minus sign, digits, a
// decimal point, digits. Whatever follows is ignored; text with no number in
// front ("", ".", "-", "abc") reads as 0. No exponent, no plus sign, no
// thousands separator, independent of the locale.
double readNumber(std::string_view text);

// The number of digits after the decimal point in the leading numeric text
// that readNumber reads: ".60abc" gives 2, "7" and "7." give 0.
int readDecimals(std::string_view text);

// A size N: the number read, truncated toward zero. Values beyond the 64-bit
// range saturate at its ends, so they still fail every range check.
std::int64_t readCount(std::string_view text);

// The statistic as "+####.000": always a sign ("+" for zero and negative
// zero), no leading zero, three decimals rounded as printf("%.3f") rounds.
// Infinities read "+inf" and "-inf", a NaN "undefined".
std::string formatStatistic(double value);

// A probability as ".0000": four decimals, no digit before the point below 1.
// A NaN reads "undefined".
std::string formatProbability(double value);

// Fixed notation with this many decimals, rounded as printf("%.*f") rounds
// in the C locale, except that a value that rounds to zero has no minus
// ("-0.001" to two decimals reads "0.00", not "-0.00").
std::string fixedText(double value, int decimals);

// A number text without the zero before its point: "0.636" -> ".636",
// "-0.04" -> "-.04"; "1.0000" and "12.5" keep their digits. For figures that
// cannot exceed 1 in size, as APA style writes them.
std::string dropLeadingZero(std::string digits);

// The p of a report, APA style: three decimals without the leading zero
// (".675", "1.000"), or "< .001" when it rounds to zero.
std::string apaP(double p);
// The same as a clause: "p = .675", "p < .001".
std::string apaPClause(double p);

// Words joined as a sentence lists them: "a", "a and b", "a, b and c".
std::string joinedWithAnd(std::span<const std::string> words);

// A count (a size N, a df) as the double the formulas take.
constexpr double count(std::int64_t n) { return static_cast<double>(n); }

// Whether a text holds only what an entry field lets a user type into it:
// digits, "." and "-" (an empty text too). Such a text is read as the field
// reads it; any other is refused before it reaches a calculation, since a
// script's "1e3" or " 5" would be read as 1 or 0.
bool isFieldText(std::string_view text);
// "takes only digits, '.' and '-', not '1e3'": the end of the message for a
// text that is not a field text, after the option or column that holds it.
std::string notFieldText(std::string_view text);

// A text from the user, fit to stand in a one-line message: in single
// quotes, control characters written as \xNN, cut after 40 bytes (never
// inside a UTF-8 character).
std::string inQuotes(std::string_view text);

}  // namespace brevant
