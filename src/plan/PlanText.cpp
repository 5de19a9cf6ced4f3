// The plain-text lines of a result, as every front end prints them.
#include "PlanRows.h"

namespace brevant::plan {

// A figure with no value prints as null. The Integer format goes through integerText, and every
// other format is shown with four decimals.
std::string formatFigure(const PlanFigure& figure) {
    if (!figure.value) return "null";
    if (figure.format == FigureFormat::Integer) return integerText(*figure.value);
    return fourDecimals(*figure.value);
}

std::vector<std::string> planLines(const PlanResult& r) {
    std::vector<std::string> lines;
    // A figure with no value adds no line at all. It is skipped rather than printed as null, so
    // the number of lines varies with what the result holds.
    const auto line = [&](const PlanFigure& f) {
        if (f.value) lines.push_back(f.name + " " + formatFigure(f));
    };
    const auto unavailableLine = [&] {
        lines.push_back(r.unavailable + " unavailable: " + r.reason);
    };
    // plainEffect replaces effect only when it exists and effect itself has a value. If effect is
    // absent, effect is chosen, and the line lambda then drops it.
    const PlanFigure& effectShown = r.plainEffect && r.effect.value ? *r.plainEffect : r.effect;
    // In each mode the unavailable line comes first, and only when r.unavailable holds that mode's
    // own key ("n", "power" or "effect").
    switch (r.mode) {
    case Mode::N:
        if (r.unavailable == "n") unavailableLine();
        for (const auto& s : r.sizes) line(s);
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        line(effectShown);
        break;
    case Mode::Power:
        if (r.unavailable == "power") unavailableLine();
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        line(effectShown);
        break;
    case Mode::Effect:
        if (r.unavailable == "effect") unavailableLine();
        // Effect mode always prints r.effect itself, never plainEffect, and puts it ahead of
        // power.
        line(r.effect);
        line(r.power);
        if (r.powerBinomial) line(*r.powerBinomial);
        break;
    }
    if (!r.methodLine.empty()) lines.push_back("method " + r.methodLine);
    return lines;
}

}  // namespace brevant::plan
