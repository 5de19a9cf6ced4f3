// The power curve of a solved query: the power against n1 (modes n and
// power) or against the effect (mode effect), around the answer. A point
// whose power cannot be computed stays on the curve, without a power.
#include <algorithm>
#include <cmath>

#include "PlanRows.h"

namespace brevant::plan {
namespace {

// A power that is not a finite number gives no value, so the point stays on the curve without a
// power; a finite one is clamped to [0, 1].
std::optional<double> powerOrNone(const Row& row, const PlanInputs& in, double e, const Sizes& s) {
    const double p = row.power(in, e, s);
    if (!std::isfinite(p)) return std::nullopt;
    return std::clamp(p, 0.0, 1.0);
}

}  // namespace

PowerCurve curveOf(const Row& row, const PlanInputs& in, const PlanResult& result, int pointCount) {
    PowerCurve curve;
    curve.target = result.powerTarget;
    // At least two points keeps the divisions by pointCount - 1 below from dividing by zero.
    pointCount = std::clamp(pointCount, 2, 1000);
    if (result.mode == Mode::Effect) {
        curve.xName = result.effect.name;
        const double nullValue = row.nullValue(in);
        double lower = row.lowerEnd, upper = row.upperEnd;
        if (row.endsOf) row.endsOf(in, lower, upper);
        // The curve runs from the null value towards the row's lower end when in.less is set, else
        // towards its upper end.
        double far = in.less ? lower : upper;
        if (result.effect.value) {
            const double span = 2 * (*result.effect.value - nullValue);
            // A solved effect nearer than the range's end shortens the curve to twice its distance
            // from the null value, putting the answer in the middle: null 0, solved 0.5 and upper
            // end 1000 give far = 1.
            if (std::fabs(span) < std::fabs(far - nullValue)) far = nullValue + span;
            curve.solved = PowerAt{*result.effect.value, result.power.value.value_or(0)};
        }
        for (int i = 0; i < pointCount; ++i) {
            // Evenly spaced from the null value to far: null 0, far 1 and 5 points give 0, .25,
            // .5, .75, 1.
            const double x = nullValue + (far - nullValue) * i / (pointCount - 1);
            curve.points.push_back({x, powerOrNone(row, in, x, in.sizes)});
        }
        // With less, far lies below the null value; reversing puts x in ascending order.
        if (in.less) std::reverse(curve.points.begin(), curve.points.end());
        return curve;
    }
    curve.xName = result.sizes.front().name;
    const std::int64_t n1Min = smallestN1(row, in);
    std::int64_t n1 = static_cast<std::int64_t>(result.sizes.front().value.value_or(0));
    // Without a solved n1, the curve is centred on half of kMaxSize.
    if (n1 == 0) n1 = kMaxSize / 2;
    // The end is twice the solved n1, capped at kMaxSize, but at least pointCount above the
    // smallest n1: n1Min 2, n1 50 and 100 points give max(102, 100) = 102.
    const std::int64_t n1End = std::max(n1Min + pointCount, std::min(kMaxSize, 2 * n1));
    std::int64_t last = -1;
    for (int i = 0; i < pointCount; ++i) {
        const std::int64_t x = n1Min + (n1End - n1Min) * i / (pointCount - 1);
        // A repeated n1 from the integer division is skipped, so each n1 appears once.
        if (x == last) continue;
        last = x;
        Sizes s = result.mode == Mode::N ? sizesFor(row, in, x) : Sizes{};
        if (result.mode == Mode::Power) {
            // The given sizes scaled with n1.
            const double scale = static_cast<double>(x) / static_cast<double>(n1);
            // Every given size is scaled by x/n1 and rounded, but never below row.minSize: sizes
            // 40 and 80 at n1 40, with x = 20, give 20 and 40.
            std::array<std::int64_t, 4> v{};
            for (std::size_t k = 0; k < result.sizes.size(); ++k)
                v[k] = std::max<std::int64_t>(
                    row.minSize, static_cast<std::int64_t>(
                                     std::llround(result.sizes[k].value.value_or(0) * scale)));
            s = {v[0], v[1], v[2], v[3]};
        }
        curve.points.push_back({static_cast<double>(x), powerOrNone(row, in, in.effect, s)});
    }
    // The solved point appears only where both the size and its power are known.
    if (result.sizes.front().value && result.power.value)
        curve.solved = PowerAt{*result.sizes.front().value, *result.power.value};
    return curve;
}

}  // namespace brevant::plan
