/*
 * Builds the forest and funnel figures from a pooled result. The forest's study and model
 * intervals go through the measure's back-transform onto the page's scale. The funnel keeps the
 * measure's own scale and adds trim-and-fill's filled studies to the observed ones. Either figure
 * stays unavailable when the result lacks a measure or studies, and the funnel also when its model
 * has no estimate.
 */
#include "PoolFigures.h"

#include <algorithm>
#include <cmath>

#include "DetailsCommon.h"

namespace brevant::pool {
namespace {

Span spanOf(Back back, double estimate, double lower, double upper) {
    const auto [lo, hi] = backInterval(back, lower, upper);
    return {backTransform(back, estimate), lo, hi};
}

std::optional<Span> modelSpan(Back back, const Fit& fit) {
    if (!fit.estimate || !fit.ciLower || !fit.ciUpper) return std::nullopt;
    return spanOf(back, *fit.estimate, *fit.ciLower, *fit.ciUpper);
}

}  // namespace

ForestFigure forestFigure(const PoolResult& r) {
    ForestFigure f;
    if (!r.measure || r.studies.empty()) return f;
    const Measure& m = *r.measure;
    f.available = true;
    f.axisLabel = std::string(m.back == Back::None ? m.label : m.scale);
    f.logScale = m.back != Back::None;
    // The null effect 0 carried onto the page's scale, as the reference line.
    f.nullValue = backTransform(m.back, 0);
    // Falls back to the common-effect weights when there is no random model or its weights are
    // empty; a study past the end of the weights gets 0.
    const Fit& weighted = r.random && !r.random->weights.empty() ? *r.random : r.common;
    for (std::size_t i = 0; i < r.studies.size(); ++i) {
        const Study& s = r.studies[i];
        // The study's Wald interval, as its line prints it.
        const double se = std::sqrt(s.vi);
        f.studies.push_back({s.label,
                             spanOf(m.back, s.yi, s.yi - calc::kZ975 * se, s.yi + calc::kZ975 * se),
                             i < weighted.weights.size() ? weighted.weights[i] : 0});
    }
    f.common = modelSpan(m.back, r.common);
    if (r.random) {
        f.random = modelSpan(m.back, *r.random);
        if (r.random->piLower && r.random->piUpper)
            f.prediction = backInterval(m.back, *r.random->piLower, *r.random->piUpper);
    }
    return f;
}

FunnelFigure funnelFigure(const PoolResult& r) {
    FunnelFigure f;
    const Fit& model = r.random ? *r.random : r.common;
    if (!r.measure || r.studies.empty() || !model.estimate) return f;
    f.available = true;
    f.axisLabel = std::string(r.measure->code);
    f.centre = *model.estimate;
    for (const Study& s : r.studies) f.points.push_back({s.yi, std::sqrt(s.vi), false});
    for (const Filled& s : r.filled) f.points.push_back({s.estimate, std::sqrt(s.variance), true});
    // The foot covers the filled points too, so every drawn point lies within the funnel's height.
    for (const auto& p : f.points) f.maxSe = std::max(f.maxSe, p.se);
    return f;
}

}  // namespace brevant::pool
