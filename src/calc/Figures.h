// The figures that the pictures draw, computed from a result's details: the
// exact null distribution of the statistic with its observed value and the
// two-sided p shaded, the 95% intervals of the effect sizes and differences,
// and (filled by the planning layer) a power curve. Plain data: a picture
// draws from these alone and knows nothing of pages or of how they were made.
//
// Standard C++ only; the densities and quantiles come from Boost.Math.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Calculations.h"
#include "Details.h"
#include "Variants.h"

namespace brevant {

struct CurvePoint {
    double x;
    double y;
};

// ---- Where the result stands ------------------------------------------------

enum class Family { T, Z, F };

// One shaded tail: the density between `from` and `to` (within the drawn
// range), its outline sampled from `from` to `to` inclusive.
struct ShadedArea {
    double from;
    double to;
    double probability;  // the tail's whole probability (also beyond the drawn range)
    std::vector<CurvePoint> outline;
};

struct DistributionFigure {
    bool available = false;
    std::string reason;  // why there is no figure, when not available

    Family family = Family::T;
    double df = 0;            // Student t
    double df1 = 0, df2 = 0;  // F
    double statistic = 0;     // the observed value
    double p = 1;             // two-sided, as the details give it
    double pGreater = 0.5, pLess = 0.5;
    double criticalLower = 0;  // alpha .05, two-sided: the .025 quantile
    double criticalUpper = 0;  //                      and the .975 quantile

    std::string statisticName;  // "t", "z", "F"
    std::string label;          // "t(24) = -0.42, p = .675"
    std::string familyName;     // "Student t with 24 df"
    std::string description;    // for screen readers, in words

    double xMin = 0, xMax = 0;        // the drawn range
    double yMax = 0;                  // the top of the density axis
    bool observedInRange = true;      // false: beyond the drawn range (an arrow at its edge)
    std::vector<CurvePoint> density;  // the exact null density over [xMin, xMax]
    std::vector<ShadedArea> shaded;   // the two tails whose probabilities add up to p
};

// The figure of the details' `exact` block; unavailable (with its reason)
// when that block is not complete.
DistributionFigure distributionFigure(const Details& details);

// The null density of the figure's family at x (0 outside its support).
double nullDensity(const DistributionFigure& figure, double x);

// ---- The intervals ----------------------------------------------------------

// Rows on one scale share an axis; rows on different scales are drawn in
// separate groups, each with its own axis, so that a variance ratio near 1
// and a standardized difference near 0 both read correctly.
enum class IntervalScale {
    Raw,           // a difference in the measurements' own units (mean_difference)
    Mean,          // the sample mean, against the population mean
    Standardized,  // d, g, d_z, d_av, h, q and Meng's difference of Fisher z
    Bounded,       // correlations, proportions, alphas, AUCs and their differences
    Ratio,         // ratios of variances or of 1 - alpha: no difference is 1
};

struct IntervalRow {
    std::string block;       // "cohens_d"
    std::string title;       // "Cohen's d"
    bool available = false;  // false: named, with no point and no line
    double estimate = 0;
    double lower = 0, upper = 0;
    std::optional<double> nullValue;  // the value of no effect, drawn as a line
    std::string valueText;            // "-0.17 [-0.94, 0.61]" or "not available: <reason>"
};

struct IntervalGroup {
    IntervalScale scale = IntervalScale::Standardized;
    std::string title;          // "Standardized effect sizes"
    double xMin = 0, xMax = 0;  // every available row and its null value fit
    std::vector<IntervalRow> rows;
};

struct IntervalsFigure {
    bool available = false;  // some row has an interval
    std::string reason;
    std::vector<IntervalGroup> groups;
    std::string description;  // for screen readers, in words
};

// One row per block with an estimate and a 95% interval, grouped by scale in
// the order of the variant's blocks. A block's scale and value of no effect
// belong to the block (its name and kind); the population mean and the
// expected proportion are read from the details' estimates. The equivalence
// test's 90% interval has no row: it belongs to its bounds and decision.
IntervalsFigure intervalsFigure(const Variant& variant, const Details& details);

// ---- The power curve (filled by the planning layer) -------------------------

struct PowerCurveFigure {
    bool available = false;
    std::string reason;
    std::vector<CurvePoint> points;  // (x, power), x rising
    double targetPower = 0.8;
    // The horizontal line's name: "target", or "power" where the line marks
    // the power that given sizes reach.
    std::string targetName = "target";
    std::optional<CurvePoint> solved;  // the solved point, marked
    std::string xLabel = "N";          // "N", or the effect's name in sensitivity mode
    std::string label;                 // written in the picture: "N = 64 per group for power .80"
    std::string description;           // for screen readers, in words
};

// Whether the horizontal line stands for something: a target power, or the
// power that given sizes reach at the solved point. Without a target and
// without a solved point there is no line.
inline bool hasPowerLine(const PowerCurveFigure& figure) {
    return figure.targetName == "target" || figure.solved.has_value();
}

}  // namespace brevant
