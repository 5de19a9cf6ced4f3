/*
 * Turns a page's entries into the texts of a plan's fields, and a power curve into a figure with a
 * label and a description. prefill walks the options that planOptions gives for the variant and
 * mode, and fills each one by its FromPage rule; pooledSdText supplies the common SD. curveFigure
 * keeps only the points that have a power and gives a reason when fewer than two remain. It then
 * words the range, the target power and the solved point using the local formatters.
 */
#include "PlanForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "NumberText.h"
#include "PlanFailure.h"
#include "Variants.h"

namespace brevant::plan {
namespace {

// A missing name gives an empty text, which prefill then leaves out.
std::string textOf(const OptionTexts& texts, std::string_view name) {
    const auto it = texts.find(name);
    return it == texts.end() ? std::string() : it->second;
}

// A positive figure as a field text: six significant digits, no exponent,
// no trailing zeros.
std::string fieldText(double v) {
    if (!(v > 0) || !std::isfinite(v)) return {};
    // Six significant digits: 12.3456789 has floor(log10) = 1, giving 4 decimals and "12.3457";
    // 0.000123 gets 9 decimals and is trimmed to "0.000123"; 1e7 clamps to 0 decimals.
    const int decimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(v))), 0, 12);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    std::string s = buffer;
    // Trailing zeros are trimmed only after a decimal point, so a whole figure such as "1000"
    // keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string twoDecimals(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

std::string wholeOrTwo(double x, bool whole) {
    if (!whole) return twoDecimals(x);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", x);
    return buffer;
}

}  // namespace

std::string pooledSdText(std::string_view sd1Text, std::string_view sd2Text,
                         std::string_view n1Text, std::string_view n2Text) {
    const bool has1 = !sd1Text.empty(), has2 = !sd2Text.empty();
    const double sd1 = readNumber(sd1Text), sd2 = readNumber(sd2Text);
    // Both SDs must be positive for a pooled figure: sd1 2, sd2 4 and n1 = n2 = 10 give sqrt((9*4
    // + 9*16)/18) = sqrt(10), or "3.16228".
    if (has1 && has2 && sd1 > 0 && sd2 > 0) {
        const auto n1 = static_cast<double>(readCount(n1Text));
        const auto n2 = static_cast<double>(readCount(n2Text));
        // Ns that are empty, below 2 or above 1e9 fall back to the unweighted root mean square of
        // the two SDs.
        if (!n1Text.empty() && !n2Text.empty() && n1 >= 2 && n2 >= 2 && n1 <= 1e9 && n2 <= 1e9)
            return fieldText(
                std::sqrt(((n1 - 1) * sd1 * sd1 + (n2 - 1) * sd2 * sd2) / (n1 + n2 - 2)));
        return fieldText(std::sqrt((sd1 * sd1 + sd2 * sd2) / 2));
    }
    // A lone SD is taken as it is; two given SDs where one is not positive give nothing.
    if (has1 && sd1 > 0 && !has2) return fieldText(sd1);
    if (has2 && sd2 > 0 && !has1) return fieldText(sd2);
    return {};
}

OptionTexts prefill(const brevant::Variant& variant, Mode mode, const OptionTexts& page) {
    OptionTexts texts;
    for (const PlanOption& option : planOptions(variant, mode)) {
        std::string text;
        switch (option.fromPage) {
        // The continue skips the store below, so these options never get a page text.
        case FromPage::Nothing: continue;
        case FromPage::SameName: text = textOf(page, option.name); break;
        case FromPage::PooledSd:
            text = pooledSdText(textOf(page, "sd1"), textOf(page, "sd2"), textOf(page, "n1"),
                                textOf(page, "n2"));
            break;
        }
        // An empty text is not stored, so the field stays absent rather than blank.
        if (!text.empty()) texts.emplace(std::string(option.name), text);
    }
    return texts;
}

PowerCurveFigure curveFigure(const PowerCurve& curve, Mode mode) {
    PowerCurveFigure f;
    // In modes n and power, x is a count and is written without decimals.
    const bool whole = mode != Mode::Effect;
    f.xLabel = whole ? "N (" + curve.xName + ")" : curve.xName;
    std::size_t failed = 0;
    for (const PowerAt& p : curve.points) {
        if (p.power)
            f.points.push_back({p.x, *p.power});
        else
            ++failed;
    }
    // A curve with fewer than two computed points is not drawn; the figure carries only the
    // reason.
    if (f.points.size() < 2) {
        f.reason = std::string(reason::curveOutOfReach);
        f.points.clear();
        return f;
    }
    if (curve.solved && curve.solved->power)
        f.solved = brevant::CurvePoint{curve.solved->x, *curve.solved->power};
    // The drawn target is the query's target, else the solved point's power (mode power), else
    // 0.8.
    f.targetPower = curve.target ? *curve.target : f.solved ? f.solved->y : 0.8;
    if (!curve.target) f.targetName = "power";
    std::string target = twoDecimals(f.targetPower);
    // The leading zero is dropped in the file's style: 0.8 gives ".80", while 1.00 stays as it is.
    if (target.starts_with("0.")) target.erase(0, 1);
    const std::string& name = curve.xName;
    f.description = "Power against " + name + " from " + wholeOrTwo(f.points.front().x, whole) +
                    " to " + wholeOrTwo(f.points.back().x, whole);
    // Without a target or a solved point there is no power to name.
    if (curve.target || f.solved)
        f.description += std::string("; ") + (curve.target ? "target power " : "power ") + target;
    if (f.solved) {
        const std::string x = wholeOrTwo(f.solved->x, whole);
        // With a target this reads, for example, "n1 = 64 for power .80"; without one it reads "n1
        // = 64, power .80".
        f.label = name + " = " + x + (curve.target ? " for power " : ", power ") + target;
        f.description += (curve.target ? " reached at " : " at ") + name + " = " + x;
    } else {
        f.label = "Power against " + name + (curve.target ? "; target " + target : "");
    }
    // The count includes only the points dropped for lacking a power, out of all the curve's
    // points.
    if (failed)
        f.description += "; power not computed at " + std::to_string(failed) + " of " +
                         std::to_string(curve.points.size()) + " points";
    f.available = true;
    return f;
}

}  // namespace brevant::plan
