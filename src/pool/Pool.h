// Pooling several studies of one test variant (a meta-analysis from the
// page's inputs). Each study is one reading of the variant's entry fields by
// the variant's own reader (Inputs.h), so a study pools exactly the figures
// its page would calculate with; the N fields take up to 10,000,000, since a
// pooled study may be a mega-trial. From the readings: each study's effect
// size and sampling variance (the measure), the common-effect and
// random-effects models, heterogeneity with the Q-profile interval of tau^2,
// the prediction interval, Egger's regression test, the rank correlation
// test, trim-and-fill, leave-one-out, and the lines and report sentence that
// the command line and the desktop print.
//
// Every figure that cannot be had is absent with a reason; every root search
// and iteration checks its own exit, and one that fails gives a reason, not
// a figure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Calculations.h"
#include "Variants.h"

namespace brevant::pool {

// The largest N of a pooled study (the pages stop at 9999).
inline constexpr std::int64_t kLargestN = 10'000'000;

// How a measure on a log scale reads on the page's scale.
enum class Back { None, Exp, Exp2, ExpNeg };

struct Measure {
    std::string_view code;    // "SMD"
    std::string_view source;  // the formula's source, as printed
    std::string_view label;   // the estimate's name in the report: "g"
    Back back = Back::None;
    std::string_view scale;     // the back-transformed scale: "OR", "var1/var2"
    bool boundedByOne = false;  // the report drops the leading zero: ".02"
};

// A figure of the measure's scale on the page's scale, and an interval (whose
// ends exp(-x) swaps).
double backTransform(Back back, double x);
std::pair<double, double> backInterval(Back back, double lo, double hi);

// The measures of a variant, its default first.
std::span<const Measure> measuresOf(const Variant& variant);
// By its code, without regard to case; nullptr when the variant has none such.
const Measure* findMeasure(const Variant& variant, std::string_view code);
// "SMD, MD and ROM"
std::string measureList(const Variant& variant);

enum class Method { FE, DL, REML, PM, HE, SJ, ML, EB };
std::string_view methodName(Method method);
// FE, EE, CE, DL, ..., without regard to case.
std::optional<Method> findMethod(std::string_view text);

struct Options {
    const Measure* measure = nullptr;  // the variant's default when null
    Method method = Method::REML;
    bool knapp = false;  // Knapp-Hartung t instead of Wald z
    bool bias = false;   // Egger, rank, trim-and-fill
    bool leaveOneOut = false;
};

// One study as typed: the label and the page's entry texts. A Proportions
// row in the counts form gives the events instead of the proportions (the
// entries then hold no proportion): events1, events2 (Observed-Expected:
// events1 alone). Alphas Independent may give the numbers of items.
struct StudyText {
    std::string label;
    Entries entries;
    bool counts = false;
    std::string events1, events2;
    std::string items1, items2;
};

// The field names of the texts that are no entry field of a page; a refusal
// names them as its field.
inline constexpr std::string_view kEvents1 = "events1";
inline constexpr std::string_view kEvents2 = "events2";
inline constexpr std::string_view kEvents = "events";
inline constexpr std::string_view kItems1 = "items1";
inline constexpr std::string_view kItems2 = "items2";

// The columns of a variant's rows beyond the page's fields: the counts form
// of Proportions (its events columns and the proportion columns that they
// replace) and the numbers of items of Alphas Independent.
struct StudyColumns {
    std::span<const std::string_view> events;       // events1, events2; events
    std::span<const std::string_view> proportions;  // p1, p2; observed
    bool items = false;
};
StudyColumns studyColumns(const Variant& variant);

struct Study {
    std::string label;
    double yi = 0, vi = 0;
    // Proportions: the counts as given, or as taken back from the typed
    // proportions (absent where p x N is no whole number); corrected when
    // 1/2 was added to each cell of a table with a zero cell.
    std::optional<double> count1, count2;
    bool corrected = false;
    std::optional<std::int64_t> items1, items2;  // Alphas Independent
};

// Why a study's label cannot stand beside the labels of the studies before
// it (each with its row), or empty when it can: not empty, and not used
// before (compared byte for byte; blanks count).
std::string labelRefusal(std::string_view label,
                         std::span<const std::pair<std::string, std::size_t>> earlier);

// Reads and checks one study: the page's checks in the page's order (N up
// to kLargestN), the counts form's, then the measure's conditions.
std::variant<Refusal, Study> readStudy(const Variant& variant, const Measure& measure,
                                       const StudyText& text);

// ---- Figures ------------------------------------------------------------------

enum class Format {
    Fixed4,     // %.4f
    Statistic,  // %.3f
    P,          // .0818, <.0001, 1.0000
    Percent,    // %.2f
    Integer,
    YesNo,
    Text,  // a JSON string, quoted in the lines too
    Word,  // a word, bare in the lines, a string in JSON
    Raw,   // a text written as it stands (the correction's rows and labels)
};

struct Figure {
    std::string_view name;
    std::optional<double> value;  // absent: null
    Format format = Format::Fixed4;
    std::string text;       // Text, Word and Raw
    bool jsonOnly = false;  // a member of the JSON object only (source, s2, a null df)
};

// A line of figures: "<name> <field>=<value> ...", or "<name> unavailable:
// <reason>" when it has no figure.
struct Block {
    std::string name;
    std::vector<Figure> figures;
    std::string reason;  // why some figure, or all, is null
    bool unavailable = false;
};

// The model fitted to a set of studies.
struct Fit {
    std::optional<double> estimate, se, statistic, p, ciLower, ciUpper, piLower, piUpper;
    std::optional<double> tau2;
    std::optional<int> df;        // Knapp-Hartung's t
    std::vector<double> weights;  // percent
    std::string reason;           // why some figure is absent
    bool failed = false;          // no estimate at all
};

struct Heterogeneity {
    double q = 0;
    int df = 0;
    std::optional<double> p;
    std::optional<double> tau2, tau2Lower, tau2Upper;
    std::optional<double> i2, i2Lower, i2Upper, h2, h2Lower, h2Upper;
    double s2 = 0;
    std::string reason;
};

struct Filled {
    double estimate, variance;
};

struct PoolResult {
    const Variant* variant = nullptr;
    const Measure* measure = nullptr;
    Options options;
    std::vector<Study> studies;
    std::vector<std::size_t> rows;  // each study's row of the file (1-based, header 1)

    Fit common;
    std::optional<Fit> random;  // absent under FE
    Heterogeneity heterogeneity;

    std::optional<Block> egger, rank, trimfill;
    std::vector<Filled> filled;
    // One block a study, or one unavailable block.
    std::vector<Block> leaveOneOut;
    std::string leaveOneOutReason;

    std::optional<std::string> report;
    std::string reportReason;
};

// Pools at least two studies read by readStudy.
PoolResult pool(const Variant& variant, const Measure& measure, const Options& options,
                std::vector<Study> studies, std::vector<std::size_t> rows);

// The blocks of a result in their printed order: pool, study lines, the
// correction, common, random, heterogeneity, back, egger, rank, trimfill,
// leave_one_out lines. The report is separate (reportLine).
std::vector<Block> poolBlocks(const PoolResult& result);
// "<name> <field>=<value> ..." of a block.
std::string blockLine(const Block& block);
// "report <sentence>" or "report unavailable: <reason>".
std::string reportLine(const PoolResult& result);
// All lines, each ending in a line break.
std::string poolText(const PoolResult& result);

// ---- The numerical pieces, for tests -------------------------------------------

// tau^2 of the intercept-only model by one estimator (not FE), and the
// Q-profile limits; absent with the reason when a search fails.
struct Tau2 {
    std::optional<double> value;
    std::string reason;
    int steps = 0;
};
Tau2 estimateTau2(std::span<const double> y, std::span<const double> v, Method method);
// Q_gen(tau^2) = sum w (y - mu)^2, w = 1/(v + tau^2).
double generalizedQ(std::span<const double> y, std::span<const double> v, double tau2);
// The REML score d ll / d tau^2 at tau^2 (twice: y'PPy - tr P).
double remlScore(std::span<const double> y, std::span<const double> v, double tau2);

// The exact two-sided p of Kendall's tau with C concordant pairs among k
// items without ties.
double kendallExactP(std::int64_t concordant, std::int64_t k);

}  // namespace brevant::pool
