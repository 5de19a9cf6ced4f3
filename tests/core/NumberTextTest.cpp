#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EvidenceOptions.h"
#include "NumberText.h"

namespace {

using brevant::apaP;
using brevant::apaPClause;
using brevant::dropLeadingZero;
using brevant::fixedText;
using brevant::formatProbability;
using brevant::formatStatistic;
using brevant::readCount;
using brevant::readNumber;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ReadNumber, LeadingNumericText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {".", 0},
        {"-", 0},
        {"-.", 0},
        {"abc", 0},
        {"12", 12},
        {"12.9", 12.9},
        {".5", 0.5},
        {"5.", 5},
        {"-.3", -0.3},
        {"1.2.3", 1.2},
        {"--3", 0},
        {"3-4", 3},
        {"7070.714", 7070.714},
        {"1e5", 1},
        {"+5", 0},
        {" 5", 0},
        {"5 ", 5},
        {"0.9999", 0.9999},
        {"12,5", 12},
        {"1.5x", 1.5},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, NegativeZeroAndExtremes) {
    EXPECT_TRUE(std::signbit(readNumber("-0")));
    EXPECT_EQ(readNumber(std::string(400, '9')), kInf);
    EXPECT_EQ(readNumber("-" + std::string(400, '9')), -kInf);
    EXPECT_EQ(readNumber("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_DOUBLE_EQ(readNumber(std::string(300, '0') + "42"), 42.0);
}

TEST(ReadCount, TruncatesTowardZeroAndSaturates) {
    EXPECT_EQ(readCount("12.9"), 12);
    EXPECT_EQ(readCount("-1.9"), -1);
    EXPECT_EQ(readCount("."), 0);
    EXPECT_EQ(readCount("99999999999999999999999"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(readCount("-99999999999999999999999"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(readCount(std::string(400, '9')), std::numeric_limits<std::int64_t>::max());
}

TEST(Formats, StatisticPattern) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.636, "+.636"},        {-4.744, "-4.744"},
        {7070.714, "+7070.714"}, {0.0, "+.000"},
        {-0.0, "+.000"},         {2.0, "+2.000"},
        {-0.4249, "-.425"},      {12345.6789, "+12345.679"},
        {0.0625, "+.062"},  // an exact tie, rounded as printf rounds it
        {0.0015, "+.002"},  // 0.0015 is stored a little above the tie
        {-0.0004, "-.000"},      {kInf, "+inf"},
        {-kInf, "-inf"},         {std::nan(""), "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatStatistic(c.value), c.text) << c.value;
}

TEST(Formats, ProbabilityPattern) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.6747, ".6747"},  {0.00038, ".0004"}, {0.0001, ".0001"},   {0.9999, ".9999"},
        {1.0387, "1.0387"}, {0.00005, ".0001"}, {0.99995, "1.0000"}, {std::nan(""), "undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatProbability(c.value), c.text) << c.value;
}

// Expected texts are printf's ("%.*f" in the C locale), but for the minus
// of a value that rounds to zero.
TEST(Formats, FixedTextHasNoMinusOnZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.001, 2, "0.00"},     {-0.0, 3, "0.000"},
        {-0.4, 0, "0"},          {-0.005, 2, "-0.01"},
        {0.125, 2, "0.12"},      {0.375, 2, "0.38"},
        {-2.5, 0, "-2"},         {1e21, 0, "1000000000000000000000"},
        {-12.3456, 2, "-12.35"}, {2.0, 4, "2.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

TEST(Formats, LeadingZeroAndApaP) {
    EXPECT_EQ(dropLeadingZero("0.636"), ".636");
    EXPECT_EQ(dropLeadingZero("-0.04"), "-.04");
    EXPECT_EQ(dropLeadingZero("1.0000"), "1.0000");
    EXPECT_EQ(dropLeadingZero("10.5"), "10.5");
    EXPECT_EQ(dropLeadingZero("0"), "0");
    EXPECT_EQ(dropLeadingZero("-0"), "-0");

    const struct {
        double p;
        const char* text;
    } cases
        [] =
            {
                {0.675, "p = .675"},  {0.0005, "p = .001"}, {0.000499, "p < .001"},
                {0.0, "p < .001"},    {1.0, "p = 1.000"},   {0.9996, "p = 1.000"},
                {0.0495, "p = .050"},  // 0.0495 is stored a little above the tie
            };
    for (const auto& c : cases) EXPECT_EQ(apaPClause(c.p), c.text) << c.p;
    EXPECT_EQ(apaP(0.0001), "< .001");
    EXPECT_EQ(apaP(0.0201), ".020");
}

TEST(Formats, JoinedWithAnd) {
    using V = std::vector<std::string>;
    EXPECT_EQ(brevant::joinedWithAnd(V{}), "");
    EXPECT_EQ(brevant::joinedWithAnd(V{"n1"}), "n1");
    EXPECT_EQ(brevant::joinedWithAnd(V{"n1", "n2"}), "n1 and n2");
    EXPECT_EQ(brevant::joinedWithAnd(V{"m1", "m2", "sd"}), "m1, m2 and sd");
}

// A user's text in a message stays valid UTF-8 however it is cut.
TEST(Formats, InQuotesCutsBetweenCharacters) {
    const std::string ones(39, '1');
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", "''"},
        {"a\tb\x7f", "'a\\x09b\\x7F'"},
        {std::string(40, 'x'), "'" + std::string(40, 'x') + "'"},
        {std::string(41, 'x'), "'" + std::string(40, 'x') + "...'"},
        // "\xC3\xA9" (e acute) over bytes 40 and 41: cut before it.
        {ones + "\xC3\xA9x", "'" + ones + "...'"},
        // A four-byte character over bytes 38 to 41.
        {std::string(37, '1') + "\xF0\x9F\x98\x80", "'" + std::string(37, '1') + "...'"},
        // A character that ends at byte 40 is kept whole.
        {ones.substr(1) + "\xC3\xA9x", "'" + ones.substr(1) + "\xC3\xA9...'"},
    };
    for (const auto& c : cases) EXPECT_EQ(brevant::inQuotes(c.text), c.quoted) << c.text;
}

// The strict reading of bounds and prior scales: digits with one optional
// point and a leading minus, nothing else, correctly rounded.
TEST(ReadStrictDecimal, TextsAndValues) {
    const struct {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"0.5", 0.5},
        {"-.384", -0.384},
        {"5.", 5.0},
        {"12", 12.0},
        {"1e3", {}},
        {"+1", {}},
        {"", {}},
        {"-", {}},
        {".", {}},
        {"1.2.3", {}},
        {" 1", {}},
        {"1,5", {}},
        {std::string(400, '9'), {}},
        {"0." + std::string(400, '0') + "1", 0.0},
        {"0.1000000000000000055511151231257827", 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(brevant::readStrictDecimal(c.text), c.value) << c.text;
}

// The desktop program runs in the user's locale (Qt sets it at start), where
// a C library reading would stop at the point of "0.5" under a decimal comma.
// Where no such locale is installed there is nothing to show.
TEST(ReadStrictDecimal, IgnoresTheLocale) {
    const char* chosen = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"})
        if ((chosen = std::setlocale(LC_NUMERIC, name))) break;
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const auto half = brevant::readStrictDecimal("0.5");
    const auto bounds = brevant::readEquivalence("-1.25,2.5", false, "--equivalence");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(half, 0.5) << chosen;
    ASSERT_TRUE(std::holds_alternative<brevant::EquivalenceBounds>(bounds)) << chosen;
    EXPECT_EQ(std::get<brevant::EquivalenceBounds>(bounds).low, -1.25);
    EXPECT_EQ(std::get<brevant::EquivalenceBounds>(bounds).high, 2.5);
}

}  // namespace
