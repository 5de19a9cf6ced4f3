// The worked examples of the help texts, read from the texts themselves and
// run through the calculations: every figure a text states must be the one
// the program gives, to the digits the text gives. A typo in a text, or a
// change in a calculation, fails here.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "Variants.h"
#include "HelpTexts.h"
#include "../support/ByNumber.h"

namespace {

using namespace brevant;

// One section of a help text: its heading line, the page variant its
// examples belong to, how many examples it holds, and which entry field
// each name of its entry lines fills.
struct Section {
    int tab;
    Test test;
    const char* heading;
    int variant;
    int examples;
    std::map<std::string, std::string> fields;
    // A phrase of the paragraph that tells the section's first example in
    // words; the figures of that paragraph must be those of its entry lines.
    const char* toldInWords = nullptr;
};

// clang-format off
const Section kSections[] = {
    {0, Test::Means, "Independent Samples", variant::Independent, 1,
     {{"Mean1", "m1fld"}, {"Mean2", "m2fld"}, {"SD1", "sd1fld"}, {"SD2", "sd2fld"},
      {"N1", "n1fld"}, {"N2", "n2fld"}}},
    {0, Test::Means, "Related Samples", variant::Related, 1,
     {{"Mean1", "m1fld"}, {"Mean2", "m2fld"}, {"SD1", "sd1fld"}, {"SD2", "sd2fld"},
      {"N", "n1fld"}, {"r", "n2fld"}}},
    {0, Test::Means, "Sample and Population", variant::SamplePopulation, 1,
     {{"Sample Mean", "m1fld"}, {"Population Mean", "m2fld"}, {"SD Sample", "sd1fld"},
      {"N Sample", "n1fld"}}},
    {1, Test::Variances, "Independent Samples", variant::Independent, 1,
     {{"Var1", "var1Fld"}, {"Var2", "var2Fld"}, {"N1", "n1fld1"}, {"N2", "n2fld1"}}},
    {1, Test::Variances, "Related Samples", variant::Related, 1,
     {{"Var1", "var1Fld"}, {"Var2", "var2Fld"}, {"N", "n1fld1"}, {"r", "n2fld1"}}},
    {2, Test::Correlations, "Independent Correlations", variant::Independent, 1,
     {{"r1", "r2Fld1"}, {"r2", "r2Fld2"}, {"N1", "n12fld"}, {"N2", "n22fld"}}},
    {2, Test::Correlations, "Related Correlations", variant::Related, 2,
     {{"r1", "r2Fld1"}, {"r2", "r2Fld2"}, {"N", "n12fld"}, {"r3", "n22fld"}},
     "told in words"},
    {3, Test::Proportions, "Independent Samples", variant::Independent, 1,
     {{"P1", "p1fld"}, {"P2", "p2fld"}, {"N1", "n3fld1"}, {"N2", "n3fld2"}}},
    {3, Test::Proportions, "Observed vs. Expected", variant::ObservedExpected, 1,
     {{"Observed", "p1fld"}, {"Expected", "p2fld"}, {"N", "n3fld1"}}},
    {4, Test::Alphas, "Independent Samples", variant::Independent, 1,
     {{"Test1", "a1fld"}, {"Test2", "a2fld"}, {"N1", "n4fld1"}, {"N2", "n4fld2"}}},
    {4, Test::Alphas, "Related Samples", variant::Related, 2,
     {{"Test1", "a1fld"}, {"Test2", "a2fld"}, {"N", "n4fld1"}, {"r", "n4fld2"}}},
    {5, Test::Aucs, "Independent Samples", variant::Independent, 1,
     {{"AUC1", "m5fld1"}, {"AUC2", "m5fld2"}, {"SE1", "sefld1"}, {"SE2", "sefld2"}}},
    {5, Test::Aucs, "Related Samples", variant::Related, 1,
     {{"AUC1", "m5fld1"}, {"AUC2", "m5fld2"}, {"SE1", "sefld1"}, {"SE2", "sefld2"},
      {"r", "r5Fld"}}},
};
// clang-format on

std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A decimal figure as written ("-0.425", ".0289", "+.636", "24"): sign,
// digits without the point, and the number of decimals.
struct Figure {
    bool negative = false;
    long long units = 0;
    int decimals = 0;
};

std::optional<Figure> readFigure(std::string_view s) {
    Figure f;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        f.negative = s[0] == '-';
        s.remove_prefix(1);
    }
    bool digits = false, point = false;
    for (const char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            f.units = f.units * 10 + (c - '0');
            digits = true;
            if (point) ++f.decimals;
        } else {
            return std::nullopt;  // "+inf", "undefined", ...
        }
    }
    if (!digits) return std::nullopt;
    return f;
}

// The figure rounded half away from zero to the given decimals (no more
// than it has) and written plainly: "-0.425", "0.675".
std::string plain(Figure f, int decimals) {
    for (; f.decimals > decimals; --f.decimals) f.units = (f.units + 5) / 10;
    std::string digits = std::to_string(f.units);
    if (digits.size() <= static_cast<std::size_t>(f.decimals))
        digits.insert(0, static_cast<std::size_t>(f.decimals) + 1 - digits.size(), '0');
    if (f.decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(f.decimals), ".");
    return (f.negative && f.units != 0 ? "-" : "") + digits;
}

// A figure stated in a text against the program's text for it: equal when
// the program's figure, rounded to the decimals the text gives, is the
// text's figure.
::testing::AssertionResult agrees(const std::string& stated, const std::string& computed) {
    const auto s = readFigure(stated);
    const auto c = readFigure(computed);
    if (!s) return ::testing::AssertionFailure() << "the text states no figure: " << stated;
    if (!c) return ::testing::AssertionFailure() << "the program gives no figure: " << computed;
    if (c->decimals < s->decimals)
        return ::testing::AssertionFailure()
               << "the text states " << stated << ", more digits than the program's " << computed;
    if (plain(*c, s->decimals) != plain(*s, s->decimals))
        return ::testing::AssertionFailure()
               << "the text states " << stated << ", the program gives " << computed;
    return ::testing::AssertionSuccess();
}

struct Example {
    std::vector<std::pair<std::string, std::string>> entries;  // name, value
    std::string results;                                       // the "Results: " line
};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "Name = value": a name of words of letters and digits, each word starting
// with a letter and one blank between words, and a plain decimal value.
std::optional<std::pair<std::string, std::string>> entryItem(std::string_view item) {
    const std::size_t eq = item.find(" = ");
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    const std::string_view name = item.substr(0, eq), value = item.substr(eq + 3);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool wordStart = i == 0 || name[i - 1] == ' ';
        if (wordStart ? !isLetter(name[i])
                      : !(isLetter(name[i]) || isDigit(name[i]) ||
                          (name[i] == ' ' && i + 1 < name.size())))
            return std::nullopt;
    }
    if (value.empty() || value[0] == '+' || !readFigure(value)) return std::nullopt;
    return std::pair{std::string(name), std::string(value)};
}

// An entry line holds one item, or two separated by at least two blanks.
std::optional<std::vector<std::pair<std::string, std::string>>> entryLine(std::string_view line) {
    std::vector<std::pair<std::string, std::string>> items;
    const std::size_t gap = line.find("  ");
    const std::string_view first = line.substr(0, gap);
    std::string_view second;
    if (gap != std::string_view::npos) {
        second = line.substr(gap);
        second.remove_prefix(std::min(second.find_first_not_of(' '), second.size()));
        if (second.empty()) return std::nullopt;
    }
    for (const std::string_view part : {first, second}) {
        if (part.empty()) continue;
        const auto item = entryItem(part);
        if (!item) return std::nullopt;
        items.push_back(*item);
    }
    return items;
}

// The examples of one section: entry lines, each run of them closed by a
// "Results: " line, up to the next section heading or "References".
std::vector<Example> examplesOf(const std::vector<std::string>& lines, const Section& section,
                                const std::set<std::string>& headings) {
    std::vector<Example> examples;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != section.heading) ++i;
    if (i == lines.size()) {
        ADD_FAILURE() << "no section \"" << section.heading << "\"";
        return examples;
    }
    Example pending;
    for (++i; i < lines.size() && !headings.count(lines[i]); ++i) {
        const std::string& line = lines[i];
        if (const auto items = entryLine(line)) {
            pending.entries.insert(pending.entries.end(), items->begin(), items->end());
        } else if (line.starts_with("Results: ")) {
            EXPECT_FALSE(pending.entries.empty()) << "results without entries: " << line;
            pending.results = line;
            examples.push_back(std::move(pending));
            pending = Example{};
        }
    }
    EXPECT_TRUE(pending.entries.empty())
        << "entries without results in \"" << section.heading << "\"";
    return examples;
}

// The stated results of one example against the program's. A results line
// is "Results: " and pieces separated by ", ": the statistic ("t = -0.425"),
// perhaps the degrees of freedom ("df = 24", "df = 40,30", "df = 40, 150")
// and the probability ("p = .0047", "p (two-tailed) < .0001", "p (x 2) =
// .0005"). Every piece must be one of these.
void checkResults(std::string_view line, const Results& res) {
    line.remove_prefix(std::string_view("Results: ").size());
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at <= line.size();) {
        const std::size_t end = std::min(line.find(", ", at), line.size());
        const std::string piece(line.substr(at, end - at));
        // The second number of a df pair written with a blank: "40, 150".
        if (!pieces.empty() && pieces.back().starts_with("df = ") && !piece.empty() &&
            std::all_of(piece.begin(), piece.end(), isDigit))
            pieces.back() += "," + piece;
        else
            pieces.push_back(piece);
        at = end + 2;
    }

    bool statistic = false, probability = false;
    std::optional<std::string> df;
    for (const std::string& piece : pieces) {
        if (piece.starts_with("df = ")) {
            df = piece.substr(5);
        } else if (piece.starts_with("p ")) {
            std::string qualifier;
            std::string_view rest = std::string_view(piece).substr(2);
            if (rest.starts_with("(")) {
                const std::size_t close = rest.find(") ");
                ASSERT_NE(close, std::string_view::npos) << "unclosed \"(\" in: " << piece;
                qualifier = rest.substr(1, close - 1);
                rest.remove_prefix(close + 2);
            }
            ASSERT_TRUE(rest.starts_with("= ") || rest.starts_with("< ")) << piece;
            EXPECT_EQ(res.pLabel, qualifier == "x 2" ? "p x 2" : "p")
                << "the text writes p (" << qualifier << ")";
            // "p < .0001": the program shows its smallest p, .0001.
            EXPECT_TRUE(agrees(std::string(rest.substr(2)), res.p)) << piece;
            probability = true;
        } else if (piece.size() > 4 &&
                   std::string_view("tzF").find(piece[0]) != std::string::npos &&
                   piece.substr(1, 3) == " = ") {
            EXPECT_EQ(res.statisticLabel, piece.substr(0, 1));
            EXPECT_TRUE(agrees(piece.substr(4), res.statistic)) << piece;
            statistic = true;
        } else {
            ADD_FAILURE() << "a results piece of no known kind: \"" << piece << "\"";
        }
    }
    EXPECT_TRUE(statistic) << "no statistic";
    EXPECT_TRUE(probability) << "no probability";
    EXPECT_EQ(res.df.value_or("(none)"), df.value_or("(none)")) << "df";
}

// The figures of a paragraph: numbers not glued to a name ("r1" holds none),
// without a full stop that ends a sentence.
std::set<std::string> figuresIn(std::string_view paragraph) {
    std::set<std::string> figures;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        const char before = i == 0 ? ' ' : paragraph[i - 1];
        const bool starts =
            isDigit(paragraph[i]) ||
            (paragraph[i] == '.' && i + 1 < paragraph.size() && isDigit(paragraph[i + 1]));
        if (!starts || isLetter(before) || isDigit(before) || before == '.') continue;
        std::size_t end = i;
        while (end < paragraph.size() && (isDigit(paragraph[end]) || paragraph[end] == '.')) ++end;
        std::string_view figure = paragraph.substr(i, end - i);
        while (figure.ends_with('.')) figure.remove_suffix(1);
        figures.insert(std::string(figure));
        i = end;
    }
    return figures;
}

TEST(HelpFigures, EveryWorkedExampleAgreesWithTheCalculations) {
    std::map<int, int> examplesPerTab;
    for (const Section& section : kSections) {
        const std::vector<std::string> lines = linesOf(helpText(section.tab));
        SCOPED_TRACE(lines.front() + " / " + section.heading);
        std::set<std::string> headings = {"References"};
        for (const Section& other : kSections)
            if (other.tab == section.tab) headings.insert(other.heading);

        const std::vector<Example> examples = examplesOf(lines, section, headings);
        EXPECT_EQ(static_cast<int>(examples.size()), section.examples);
        examplesPerTab[section.tab] += section.examples;

        for (const Example& example : examples) {
            SCOPED_TRACE(example.results);
            Entries entries;
            for (const auto& [name, value] : example.entries) {
                const auto field = section.fields.find(name);
                if (field == section.fields.end()) {
                    ADD_FAILURE() << "no entry field is named " << name;
                    continue;
                }
                entries.set(field->second, value);
            }
            const Outcome outcome = calculate(section.test, section.variant, entries);
            if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
                ADD_FAILURE() << "refused at " << refusal->field << ": " << refusal->message;
                continue;
            }
            checkResults(example.results, std::get<Results>(outcome));
        }

        if (section.toldInWords && !examples.empty()) {
            const auto told = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(section.toldInWords) != std::string::npos;
            });
            ASSERT_NE(told, lines.end()) << "no paragraph with \"" << section.toldInWords << "\"";
            std::set<std::string> entered;
            for (const auto& entry : examples.front().entries) entered.insert(entry.second);
            EXPECT_EQ(figuresIn(*told), entered) << "the example told in words: " << *told;
        }
    }

    // No example goes unchecked: each text has as many results lines as the
    // table has examples for it.
    for (int tab = 0; tab < kHelpTextCount; ++tab) {
        const std::vector<std::string> lines = linesOf(helpText(tab));
        const auto stated = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("Results: ");
        });
        EXPECT_EQ(stated, examplesPerTab[tab]) << "results lines of text " << tab;
    }
}

TEST(HelpFigures, HeadingsReferencesAndNotice) {
    // clang-format off
    const char* const headings[kHelpTextCount] = {
        "Brevant -- Means",
        "Brevant -- Variances",
        "Brevant -- Correlations",
        "Brevant -- Proportions",
        "Brevant -- Alpha Coefficients",
        "Brevant -- Areas Under the Curve (AUC)",
    };
    // clang-format on
    for (int tab = 0; tab < kHelpTextCount; ++tab) {
        const std::string_view text = helpText(tab);
        const std::vector<std::string> lines = linesOf(text);
        ASSERT_GE(lines.size(), 2u) << "text " << tab;
        EXPECT_EQ(lines[0], headings[tab]);
        EXPECT_EQ(lines[1], "");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "References"), 1) << headings[tab];

        // The references follow the last example; the notice ends the text.
        const auto references = std::find(lines.begin(), lines.end(), "References");
        const auto lastResults =
            std::find_if(lines.rbegin(), lines.rend(),
                         [](const std::string& l) { return l.starts_with("Results: "); });
        EXPECT_LT(lastResults.base() - lines.begin(), references - lines.begin()) << headings[tab];
        const std::size_t referencesAt = text.find("\nReferences\n");
        for (const char* notice :
             {"Copyright (c) 2026 The Brevant developers.", "MIT License",
              "Brevant (Version 3.0) [Computer software]. 2026.", "without warranty of any kind"})
            EXPECT_NE(text.find(notice, referencesAt), std::string_view::npos)
                << headings[tab] << " lacks, after its references: " << notice;
        EXPECT_EQ(text.find('\r'), std::string_view::npos) << "lines are separated by \\n alone";
    }
    EXPECT_TRUE(helpText(-1).empty());
    EXPECT_TRUE(helpText(kHelpTextCount).empty());
}

}  // namespace
