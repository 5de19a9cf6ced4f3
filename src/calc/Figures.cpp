#include "Figures.h"

#include <algorithm>
// Under a policy that does not throw, GCC cannot see that the quantile's
// ibetac_inv always sets its second result once check_df and
// check_probability have passed, and warns of it.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "DetailsCommon.h"
#include "NumberText.h"

namespace brevant {
namespace {

namespace bm = boost::math;

// Density samples spread evenly over the drawn range; the edges of the
// shaded tails, the critical values and the observed value are added as
// exact points, each with close neighbours, so the tails and their
// boundaries are drawn without a visible step.
constexpr int kEvenSamples = 240;
constexpr int kEdgeNeighbours = 6;

// The drawn range of t and z reaches at least +-4 (where less than .001 of
// the null mass lies beyond, for every df >= 24) and 1.5 times the critical
// value; an observed value within kObservedReach times that is taken in
// too. Beyond it the picture would be a spike at 0: the observed value is
// then marked by an arrow at the edge.
constexpr double kObservedReach = 3.0;

std::string two(double v) { return fixedText(v, 2); }

// F with df1 < 2 at 0 has no finite density: that (and any density Boost
// cannot give) reads as infinite, drawn at the top of the axis.
double pdfOf(Family family, double df, double df1, double df2, double x) {
    double y = std::numeric_limits<double>::infinity();
    switch (family) {
    case Family::T: y = bm::pdf(calc::StudentsT(df), x); break;
    case Family::Z: y = bm::pdf(calc::Normal(), x); break;
    case Family::F: y = x < 0 ? 0.0 : bm::pdf(calc::FisherF(df1, df2), x); break;
    }
    return std::isnan(y) ? std::numeric_limits<double>::infinity() : y;
}

// The density between a and b: the even samples inside, and both edges.
std::vector<CurvePoint> outlineBetween(const DistributionFigure& f, double a, double b) {
    std::vector<CurvePoint> out;
    out.push_back({a, std::min(nullDensity(f, a), f.yMax)});
    for (const CurvePoint& point : f.density)
        if (point.x > a && point.x < b) out.push_back(point);
    out.push_back({b, std::min(nullDensity(f, b), f.yMax)});
    return out;
}

}  // namespace

double nullDensity(const DistributionFigure& figure, double x) {
    return pdfOf(figure.family, figure.df, figure.df1, figure.df2, x);
}

DistributionFigure distributionFigure(const Details& details) {
    DistributionFigure f;
    const DetailBlock* exact = details.block(blockKey::exact);
    if (!exact) {
        f.reason = std::string(calc::reason::outOfRange);
        return f;
    }
    if (!exact->complete()) {
        f.reason = exact->reason.empty() ? std::string(calc::reason::outOfRange) : exact->reason;
        return f;
    }
    f.statistic = *exact->value(fieldKey::statistic);
    f.p = *exact->value(fieldKey::p);
    f.pGreater = *exact->value(fieldKey::pGreater);
    f.pLess = *exact->value(fieldKey::pLess);
    switch (exact->kind) {
    case BlockKind::TestT:
        f.family = Family::T;
        f.df = *exact->value(fieldKey::df);
        f.statisticName = "t";
        f.familyName = "Student t with " + fixedText(f.df, 0) + " df";
        f.criticalUpper = calc::tQuantile(0.975, f.df);
        f.criticalLower = -f.criticalUpper;
        break;
    case BlockKind::TestF:
        f.family = Family::F;
        f.df1 = *exact->value(fieldKey::df1);
        f.df2 = *exact->value(fieldKey::df2);
        f.statisticName = "F";
        f.familyName = "F with " + fixedText(f.df1, 0) + " and " + fixedText(f.df2, 0) + " df";
        f.criticalLower = calc::fQuantile(0.025, f.df1, f.df2);
        f.criticalUpper = calc::fQuantile(0.975, f.df1, f.df2);
        break;
    default:
        f.family = Family::Z;
        f.statisticName = "z";
        f.familyName = "Standard normal";
        f.criticalUpper = calc::kZ975;
        f.criticalLower = -calc::kZ975;
        break;
    }
    if (!std::isfinite(f.criticalLower) || !std::isfinite(f.criticalUpper)) {
        f.reason = std::string(calc::reason::outOfRange);
        return f;
    }
    // The test part of the report sentence: no headline block is named.
    f.label = calc::reportSentence(details, calc::Headline{"", "", false}).value_or("");

    // ---- The drawn range ----
    if (f.family == Family::F) {
        double upper = calc::fQuantile(0.995, f.df1, f.df2);
        if (!std::isfinite(upper)) upper = f.criticalUpper;
        const double base = std::max(upper, 1.25 * f.criticalUpper);
        f.xMin = 0;
        f.observedInRange = f.statistic <= kObservedReach * base;
        f.xMax = f.observedInRange ? std::max(base, 1.1 * f.statistic) : base;
    } else {
        const double base = std::max(4.0, 1.5 * f.criticalUpper);
        const double a = std::fabs(f.statistic);
        f.observedInRange = a <= kObservedReach * base;
        const double half = f.observedInRange ? std::max(base, 1.1 * a) : base;
        f.xMin = -half;
        f.xMax = half;
    }

    // ---- The density ----
    std::vector<double> xs;
    for (int i = 0; i <= kEvenSamples; ++i)
        xs.push_back(f.xMin + (f.xMax - f.xMin) * i / kEvenSamples);
    const double nudge = (f.xMax - f.xMin) / kEvenSamples / (kEdgeNeighbours + 1);
    std::vector<double> marks{f.criticalLower, f.criticalUpper};
    if (f.observedInRange) marks.push_back(f.statistic);
    if (f.family != Family::F && f.observedInRange) marks.push_back(-f.statistic);

    // ---- The shaded tails ----
    // The two-sided p is min(1, 2 min(p_greater, p_less)). For t and z the
    // two tails beyond -|observed| and +|observed| each hold half of it. F
    // is not symmetric: its p doubles the smaller tail, so the shaded areas
    // are that tail beyond the observed F and, in the other tail, the area
    // of the same probability (bounded by the quantile of that probability).
    // Both then add up to p, as the reader is told, and the lower area is
    // the one an F with the samples' order swapped would show.
    struct Tail {
        double from, to, probability;
    };
    std::vector<Tail> tails;
    if (f.family != Family::F) {
        const double a = std::fabs(f.statistic);
        const double tail = std::min(f.pGreater, f.pLess);
        if (-a > f.xMin) tails.push_back({f.xMin, -a, tail});
        if (a < f.xMax) tails.push_back({a, f.xMax, tail});
    } else {
        const bool upperSmaller = f.pGreater <= f.pLess;
        const double tail = upperSmaller ? f.pGreater : f.pLess;
        // The quantile of the same probability in the other tail; a tail too
        // small to find its quantile (NaN) shades nothing visible there.
        double other = std::numeric_limits<double>::quiet_NaN();
        if (tail > 0) {
            const calc::FisherF dist(f.df1, f.df2);
            other =
                upperSmaller ? bm::quantile(dist, tail) : bm::quantile(bm::complement(dist, tail));
        }
        const bool found = std::isfinite(other);
        double lowTo = upperSmaller ? (found ? other : 0.0) : f.statistic;
        double highFrom = upperSmaller ? f.statistic : (found ? other : f.xMax);
        lowTo = std::min(lowTo, f.xMax);
        if (lowTo > f.xMin) tails.push_back({f.xMin, lowTo, tail});
        if (highFrom < f.xMax) tails.push_back({highFrom, f.xMax, tail});
        if (found && other > f.xMin && other < f.xMax) marks.push_back(other);
    }
    for (double m : marks)
        for (int k = -kEdgeNeighbours; k <= kEdgeNeighbours; ++k) {
            const double x = m + k * nudge;
            if (x >= f.xMin && x <= f.xMax) xs.push_back(x);
        }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    // The top of the density axis: the highest density, except for F with
    // df1 < 2 (unbounded at 0) or df1 = 2 (highest at 0), where the top is
    // the highest density beyond the first 1% of the range.
    double top = 0;
    for (double x : xs) {
        const double y = nullDensity(f, x);
        if (std::isfinite(y) && (f.family != Family::F || f.df1 > 2 || x >= 0.01 * f.xMax))
            top = std::max(top, y);
    }
    f.yMax = top > 0 ? top * 1.05 : 1.0;
    // Densities above the axis top are drawn at the top (they are clipped there).
    for (double x : xs) f.density.push_back({x, std::min(nullDensity(f, x), f.yMax)});
    for (const Tail& t : tails)
        f.shaded.push_back({t.from, t.to, t.probability, outlineBetween(f, t.from, t.to)});

    // ---- In words ----
    std::string& d = f.description;
    d = f.familyName + "; observed " + f.statisticName + " " + two(f.statistic) + "; two-sided p " +
        apaP(f.p) + " shaded in both tails";
    if (f.family == Family::F && f.shaded.size() == 2)
        d += " (below " + two(f.shaded[0].to) + " and above " + two(f.shaded[1].from) + ")";
    d += "; critical values at alpha .05: " + two(f.criticalLower) + " and " + two(f.criticalUpper);
    if (!f.observedInRange) d += "; the observed value lies beyond the drawn range";
    f.available = true;
    return f;
}

// ---- The intervals ----

namespace {

// Where a block's interval is drawn: its scale and the value of no effect.
struct ScaleOf {
    IntervalScale scale;
    std::optional<double> nullValue;
};

// The value typed in an entry field, recovered from two estimates of the
// details (an estimate and its difference from that value). Entries have
// at most a dozen significant digits, so rounding there undoes the
// subtraction's last-bit error: 0.6 - (0.6 - 0.8) reads as 0.8, not
// 0.8000000000000002.
std::optional<double> typedValue(const Details& details, std::string_view estimateBlock,
                                 std::string_view differenceBlock) {
    const DetailBlock* a = details.block(estimateBlock);
    const DetailBlock* b = details.block(differenceBlock);
    const auto estimate = a ? a->value(fieldKey::estimate) : std::nullopt;
    const auto difference = b ? b->value(fieldKey::estimate) : std::nullopt;
    if (!estimate || !difference) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", *estimate - *difference);
    return std::strtod(text, nullptr);
}

// The interval blocks by their identity (name and kind), each with the
// scale it is drawn on. The tests check that every block of every variant
// with an estimate and an interval is here.
struct IntervalBlock {
    calc::BlockId id;
    IntervalScale scale;
    enum class Null { Zero, One, None, PopulationMean, Expected } null;
};

// clang-format off
constexpr IntervalBlock kIntervalBlocks[] = {
    {calc::block::meanDifference, IntervalScale::Raw, IntervalBlock::Null::Zero},
    {calc::block::mean, IntervalScale::Mean, IntervalBlock::Null::PopulationMean},
    {calc::block::cohensD, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::hedgesG, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::cohensDz, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::cohensDav, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::cohensQ, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::cohensH, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::meng, IntervalScale::Standardized, IntervalBlock::Null::Zero},
    {calc::block::varianceRatio, IntervalScale::Ratio, IntervalBlock::Null::One},
    {calc::block::ratio, IntervalScale::Ratio, IntervalBlock::Null::One},
    {calc::block::r1, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::r2, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::rab, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::rbc, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::difference, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::differenceSe, IntervalScale::Bounded, IntervalBlock::Null::Zero},
    {calc::block::observed, IntervalScale::Bounded, IntervalBlock::Null::Expected},
    // A single proportion or alpha: no value stands for "no effect".
    {calc::block::p1, IntervalScale::Bounded, IntervalBlock::Null::None},
    {calc::block::p2, IntervalScale::Bounded, IntervalBlock::Null::None},
    {calc::block::a1, IntervalScale::Bounded, IntervalBlock::Null::None},
    {calc::block::a2, IntervalScale::Bounded, IntervalBlock::Null::None},
};
// clang-format on

const IntervalBlock* intervalBlockOf(const DetailBlock& block) {
    for (const IntervalBlock& known : kIntervalBlocks)
        if (known.id.name == block.name && known.id.kind == block.kind) return &known;
    return nullptr;
}

// The row of a block, or none. Tests, the equivalence test and the Bayes
// factor have no row: the equivalence test's interval is a 90% one for its
// bounds (it stands in its own table, beside its decision), and this
// picture shows 95% intervals of estimates.
std::optional<ScaleOf> scaleOf(const DetailBlock& block, const Details& details) {
    switch (block.kind) {
    case BlockKind::TestT:
    case BlockKind::TestZ:
    case BlockKind::TestF:
    case BlockKind::Welch:
    case BlockKind::Binomial:
    case BlockKind::TostT:
    case BlockKind::TostNct:
    case BlockKind::TostZ:
    case BlockKind::TostF:
    case BlockKind::BayesFactor: return std::nullopt;
    case BlockKind::Meng:
    case BlockKind::EstSeCi:
    case BlockKind::EstCi:
    case BlockKind::AlphaCi: break;
    }
    const IntervalBlock* known = intervalBlockOf(block);
    if (!known) return std::nullopt;  // unreachable while the table is complete (tested)
    switch (known->null) {
        using Null = IntervalBlock::Null;
    case Null::Zero: return ScaleOf{known->scale, 0.0};
    case Null::One: return ScaleOf{known->scale, 1.0};
    case Null::None: return ScaleOf{known->scale, std::nullopt};
    case Null::PopulationMean:
        return ScaleOf{known->scale, typedValue(details, blockKey::mean, blockKey::meanDifference)};
    case Null::Expected:
        return ScaleOf{known->scale, typedValue(details, blockKey::observed, blockKey::difference)};
    }
    return std::nullopt;
}

// The title of a group of intervals; estimates bounded by 1 (correlations,
// proportions, alphas, AUCs) are grouped under the page's name.
std::string groupTitle(IntervalScale scale, const Variant& variant) {
    switch (scale) {
    case IntervalScale::Raw: return "Mean difference";
    case IntervalScale::Mean: return "Sample mean";
    case IntervalScale::Standardized: return "Standardized effect sizes";
    case IntervalScale::Ratio: return "Ratios";
    case IntervalScale::Bounded: return std::string(variant.pageName);
    }
    return "Estimates";
}

// Numbers as the report writes them: two decimals, and on the scale bounded
// by 1 without the leading zero.
std::string number(double v, IntervalScale scale) {
    return scale == IntervalScale::Bounded ? dropLeadingZero(two(v)) : two(v);
}

}  // namespace

IntervalsFigure intervalsFigure(const Variant& variant, const Details& details) {
    IntervalsFigure figure;
    for (const DetailBlock& block : details.blocks) {
        if (!block.field(fieldKey::ciLower) || !block.field(fieldKey::ciUpper)) continue;
        const DetailField* estimateField = block.field(fieldKey::estimate)
                                               ? block.field(fieldKey::estimate)
                                               : block.field(fieldKey::zDifference);
        if (!estimateField) continue;
        const std::optional<ScaleOf> placed = scaleOf(block, details);
        if (!placed) continue;
        const ScaleOf& scale = *placed;
        IntervalRow row;
        row.block = std::string(block.name);
        row.title = variant.title(block.name);
        row.nullValue = scale.nullValue;
        const auto estimate = estimateField->value;
        const auto lower = block.value(fieldKey::ciLower);
        const auto upper = block.value(fieldKey::ciUpper);
        row.available = estimate && lower && upper;
        if (row.available) {
            row.estimate = *estimate;
            row.lower = *lower;
            row.upper = *upper;
            row.valueText = number(*estimate, scale.scale) + " [" + number(*lower, scale.scale) +
                            ", " + number(*upper, scale.scale) + "]";
        } else {
            const std::string why =
                block.reason.empty() ? std::string(calc::reason::outOfRange) : block.reason;
            row.valueText = (estimate ? number(*estimate, scale.scale) + "; interval " : "") +
                            "not available: " + why;
        }

        auto group = std::find_if(figure.groups.begin(), figure.groups.end(),
                                  [&](const IntervalGroup& g) { return g.scale == scale.scale; });
        if (group == figure.groups.end()) {
            figure.groups.push_back({scale.scale, groupTitle(scale.scale, variant), 0, 0, {}});
            group = figure.groups.end() - 1;
        }
        group->rows.push_back(std::move(row));
    }

    // Each group's range: every available interval and its null value, with
    // a margin of 6% on each side.
    for (IntervalGroup& group : figure.groups) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (const IntervalRow& row : group.rows) {
            if (!row.available) continue;  // drawn without a line, nor its null value
            lo = std::min({lo, row.lower, row.estimate});
            hi = std::max({hi, row.upper, row.estimate});
            if (row.nullValue) {
                lo = std::min(lo, *row.nullValue);
                hi = std::max(hi, *row.nullValue);
            }
        }
        if (!(lo <= hi)) {
            lo = group.scale == IntervalScale::Ratio ? 0.0 : -1.0;
            hi = group.scale == IntervalScale::Ratio ? 2.0 : 1.0;
        }
        if (hi - lo < 1e-9 * std::max(1.0, std::fabs(lo))) {
            const double pad = std::max(0.5, 0.1 * std::fabs(lo));
            lo -= pad;
            hi += pad;
        }
        const double margin = 0.06 * (hi - lo);
        group.xMin = lo - margin;
        group.xMax = hi + margin;
        if (group.scale == IntervalScale::Ratio) group.xMin = std::max(group.xMin, 0.0);
    }

    // ---- In words ----
    std::string& d = figure.description;
    d = "95% confidence intervals";
    for (const IntervalGroup& group : figure.groups) {
        d += ". " + group.title + ":";
        bool first = true;
        for (const IntervalRow& row : group.rows) {
            d += (first ? " " : "; ") + row.title + " ";
            first = false;
            if (!row.available) {
                d += row.valueText;
                continue;
            }
            d += row.valueText;
            if (row.nullValue) {
                const bool excludes = *row.nullValue < row.lower || *row.nullValue > row.upper;
                const double v = *row.nullValue;
                d += (excludes ? ", excludes " : ", includes ") +
                     (v == std::round(v) ? fixedText(v, 0) : number(v, group.scale));
            }
        }
    }
    figure.available = !figure.groups.empty();
    if (!figure.available) figure.reason = "this test has no interval";
    return figure;
}

}  // namespace brevant
