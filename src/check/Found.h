// What the scanner finds in a text before anything is judged: a reported
// test or a descriptive triple, with its place and its numbers as printed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brevant::check {

enum class Family { t, F, r, chi2, z, Q };
enum class Comparison { Equal, Less, Greater, Ns };

// Line and column of one character, both from 1; columns count code points.
struct Place {
    std::uint64_t line = 1, column = 1;
};

// A number as printed: its digits without sign, point or thousands
// separators, the count of digits after the point, and a power of ten
// written after it (p = 3.6e-2: digits "36", decimals 1, exponent -2).
struct PrintedNumber {
    std::string digits;
    int decimals = 0;
    int exponent = 0;
    bool negative = false;
    std::string text;  // as printed, thousands separators dropped, "-" for any minus
};

struct FoundTest {
    Place start, end;
    std::string text;  // whitespace runs as one space, ignored characters removed
    Family family = Family::t;
    std::string label;                // the report label: t, F, r, z, χ², G², Δχ², Q, Qw, Qb
    std::vector<std::string> dfText;  // as printed, thousands separators dropped
    std::vector<double> df;
    std::optional<std::int64_t> n;  // a chi-square's N
    Comparison statComparison = Comparison::Equal;
    PrintedNumber statistic;
    Comparison pComparison = Comparison::Equal;
    PrintedNumber p;          // empty for ns
    std::string damagedSign;  // the characters read as a minus, if any
    std::string dfLetter;     // "l" or "I" read as F's first df 1, if any
    bool oneSidedMarker = false;
    bool twoSidedMarker = false;
};

struct FoundMeans {
    Place start, end;
    std::string text;
    PrintedNumber mean;
    std::optional<PrintedNumber> sd;
    std::int64_t n = 0;
};

using Found = std::variant<FoundTest, FoundMeans>;

}  // namespace brevant::check
