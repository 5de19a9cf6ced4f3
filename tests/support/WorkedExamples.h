// The worked examples, one for each variant of the six pages: the
// entries as typed, keyed by brevant-calc's option names; the texts the page
// shows for them (df, statistic and p, with the names brevant-calc gives the
// statistic and the p); and the report line of their details. The core, CLI
// and widget tests that run one of these examples read it from here.
//
// Plain C++ on purpose: nothing of the program and no Qt, so that no expected
// text can come from the tables it checks.
//
// Where the figures come from:
// - The entries are the worked examples of the pages' help texts (Alphas
//   Related: the help's second example, that of Charter & Feldt 1996).
// - The page texts were worked out by hand, each with its page's formula in
//   30-digit arithmetic (the p's from the regularized incomplete beta or the
//   normal tail) and rounded as the page rounds: "+####.000", p ".0000" held
//   between .0001 and .9999. They agree with the figures the help texts state
//   to the digits the texts give, except Variances Related, whose help text
//   still states the old 1 - |r| form (t 6.872); see its source line.
// - The report lines are those of the table of worked examples the details
//   were written against, one per variant, set down before the code; their
//   statistic, df and p agree with the page's figures above, rounded by the
//   report's rules (two decimals, p to three), and the methods of their
//   effects and intervals are held to published figures in
//   DetailsReferenceTest.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace worked {

// One entry as typed: the option (and batch column) that fills it, its text.
struct Entry {
    std::string_view option;
    std::string_view text;
};

// The results as the page shows them.
struct PageTexts {
    std::string_view df;              // empty where the page shows no df
    std::string_view statisticLabel;  // "t", "F" or "z"
    std::string_view statistic;       // "-.425"
    std::string_view pLabel;          // "p", or "p x 2" for a doubled p (the Alphas
                                      // page's caption says plain "p")
    std::string_view p;               // ".6747"
};

struct Example {
    std::string_view test;       // brevant-calc's words: "means"
    std::string_view variant;    // "sample-population"
    std::vector<Entry> entries;  // in the order of brevant-calc's options
    PageTexts page;
    std::string_view report;  // the details' report line, without "report "
    std::string_view source;  // where the figures come from

    // "means independent"
    std::string name() const { return std::string(test) + " " + std::string(variant); }
    // The text typed for an option; empty for an option the example leaves out.
    std::string_view text(std::string_view option) const {
        for (const Entry& e : entries)
            if (e.option == option) return e.text;
        return {};
    }
    // brevant-calc's arguments: "means", "independent", "--m1", "99.67", ...
    std::vector<std::string> arguments() const {
        std::vector<std::string> args{std::string(test), std::string(variant)};
        for (const Entry& e : entries) {
            args.push_back("--" + std::string(e.option));
            args.emplace_back(e.text);
        }
        return args;
    }
    // What brevant-calc prints for the example: "df 24\nt -.425\np .6747\n".
    std::string plainResult() const {
        std::string s;
        if (!page.df.empty()) s += "df " + std::string(page.df) + "\n";
        s += std::string(page.statisticLabel) + " " + std::string(page.statistic) + "\n";
        return s + std::string(page.pLabel) + " " + std::string(page.p) + "\n";
    }
};

inline const Example kMeansIndependent{
    "means",
    "independent",
    {{"m1", "99.67"},
     {"sd1", "13.872"},
     {"n1", "12"},
     {"m2", "102.0"},
     {"sd2", "13.995"},
     {"n2", "14"}},
    {"24", "t", "-.425", "p", ".6747"},
    "t(24) = -0.42, p = .675, d = -0.17, 95% CI [-0.94, 0.61]",
    "Means help example; Student's pooled t by hand: t -0.424913, p .674686"};

inline const Example kMeansRelated{
    "means",
    "related",
    {{"m1", "93.5"},
     {"sd1", "8.15"},
     {"m2", "97.14"},
     {"sd2", "9.566"},
     {"n", "14"},
     {"r", ".960"}},
    {"13", "t", "-4.744", "p", ".0004"},
    "t(13) = -4.74, p < .001, dz = -1.27, 95% CI [-1.97, -0.54]",
    "Means help example; paired t from the SD of differences by hand: t -4.744023, p .000384"};

inline const Example kMeansSample{
    "means",
    "sample-population",
    {{"mean", "112.2"}, {"sd", "10.94"}, {"n", "10"}, {"pop-mean", "110.0"}},
    {"9", "t", "+.636", "p", ".5407"},
    "t(9) = 0.64, p = .541, d = 0.20, 95% CI [-0.43, 0.82]",
    "Means help example; one-sample t by hand: t 0.635924, p .540658"};

inline const Example kVariancesIndependent{
    "variances",
    "independent",
    {{"var1", "126.81"}, {"n1", "41"}, {"var2", "35.27"}, {"n2", "31"}},
    {"40,30", "F", "+3.595", "p x 2", ".0005"},
    "F(40, 30) = 3.60, p < .001, ratio = 3.60, 95% CI [1.79, 6.99]",
    "Variances help example; F by hand: 3.595407, doubled upper tail .000479"};

inline const Example kVariancesRelated{
    "variances",
    "related",
    {{"var1", "65.27"}, {"var2", "243.61"}, {"n", "36"}, {"r", ".64"}},
    {"34", "t", "+5.366", "p", ".0001"},
    "t(34) = -5.37, p < .001, ratio = 0.27, 95% CI [0.16, 0.45]",
    "Variances help example; Pitman (1939) and Morgan (1939) t with 1 - r^2 by hand: "
    "t -5.366371, p .0000057 (shown .0001, unsigned +5.366)"};

inline const Example kCorrelationsIndependent{
    "correlations",
    "independent",
    {{"r1", ".68"}, {"n1", "38"}, {"r2", ".36"}, {"n2", "73"}},
    {"", "z", "+2.184", "p", ".0289"},
    "z = 2.18, p = .029, r1 - r2 = .32, 95% CI [.03, .58]",
    "Correlations help example; Fisher's (1921) z by hand: z 2.184469, p .028928"};

inline const Example kCorrelationsRelated{
    "correlations",
    "related",
    {{"rab", ".50"}, {"rbc", ".20"}, {"rac", ".30"}, {"n", "103"}},
    {"100", "t", "+2.890", "p", ".0047"},
    "t(100) = 2.89, p = .005, rab - rbc = .30, 95% CI [.09, .50]",
    "Correlations help example told in words; Williams's (1959) t by hand: t 2.889641, p .004730"};

inline const Example kProportionsIndependent{
    "proportions",
    "independent",
    {{"p1", ".80"}, {"n1", "20"}, {"p2", ".40"}, {"n2", "20"}},
    {"", "z", "+2.582", "p", ".0098"},
    "z = 2.58, p = .010, difference = .40, 95% CI [.10, .62]",
    "Proportions help example; pooled-proportion z by hand: z 2.581989, p .009823"};

inline const Example kProportionsObserved{
    "proportions",
    "observed-expected",
    {{"observed", ".60"}, {"expected", ".80"}, {"n", "15"}},
    {"", "z", "-1.936", "p", ".0528"},
    "z = -1.94, p = .053, difference = -.20, 95% CI [-.44, .00]",
    "Proportions help example; z with the expected proportion's SE by hand: z -1.936492, p .052808"};

inline const Example kAlphasIndependent{
    "alphas",
    "independent",
    {{"a1", ".78"}, {"n1", "41"}, {"a2", ".71"}, {"n2", "151"}},
    {"40,150", "F", "+1.318", "p x 2", ".2414"},
    "F(40, 150) = 1.32, p = .241, a1 - a2 = .07, 95% CI [-.05, .18]",
    "Alphas help example, Charter & Feldt (1996): F 1.318; Feldt's (1969) F by hand: "
    "1.318182, doubled upper tail .241392"};

inline const Example kAlphasRelated{
    "alphas",
    "related",
    {{"a1", ".82"}, {"a2", ".89"}, {"n", "27"}, {"r", ".74"}},
    {"25", "t", "-1.849", "p", ".0763"},
    "t(25) = -1.85, p = .076, (1 - a1)/(1 - a2) = 1.64, 95% CI [0.95, 2.83]",
    "Alphas help example, Charter & Feldt (1996): t -1.849; Feldt's (1980) t by hand: "
    "-1.849031, p .076313"};

inline const Example kAucsIndependent{
    "aucs",
    "independent",
    {{"auc1", ".8945"}, {"se1", ".03"}, {"auc2", ".9382"}, {"se2", ".026"}},
    {"", "z", "-1.101", "p", ".2710"},
    "z = -1.10, p = .271, AUC1 - AUC2 = -.04, 95% CI [-.12, .03]",
    "AUCs help example; Hanley & McNeil (1983) z by hand: SEd .039699, z -1.100787, p .270989"};

inline const Example kAucsRelated{
    "aucs",
    "related",
    {{"auc1", ".8945"}, {"se1", ".03"}, {"auc2", ".9382"}, {"se2", ".026"}, {"r", ".40"}},
    {"", "z", "-1.416", "p", ".1567"},
    "z = -1.42, p = .157, AUC1 - AUC2 = -.04, 95% CI [-.10, .02]",
    "AUCs help example; Hanley & McNeil (1983) z with r by hand: SEd .030854, z -1.416325, "
    "p .156680"};

// One for each variant (VariantTablesTest checks it against the record), by
// page in tab order, each page's in radio order.
inline const std::array kAll{
    &kMeansIndependent,     &kMeansRelated,           &kMeansSample,
    &kVariancesIndependent, &kVariancesRelated,       &kCorrelationsIndependent,
    &kCorrelationsRelated,  &kProportionsIndependent, &kProportionsObserved,
    &kAlphasIndependent,    &kAlphasRelated,          &kAucsIndependent,
    &kAucsRelated};

}  // namespace worked
