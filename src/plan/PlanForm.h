// What a planning window needs besides solve(): its fields prefilled from a
// page's entries, and the power curve as a figure to draw. Standard C++ only,
// so the window's rules can be tested without a window.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Figures.h"
#include "Plan.h"

namespace brevant::plan {

// Option texts by option name ("m1" -> "5.2").
using OptionTexts = std::map<std::string, std::string, std::less<>>;

// The texts of the options that `variant` takes in `mode`, taken from a
// page's entries keyed by the page's option names (Variants.h: "m1", "sd1",
// "n1", ...), as each option's FromPage says: the page's text of the same
// name as it is, or (Means Independent's common sd) the pooled SD of the
// page's sd1 and sd2, weighted by n1 - 1 and n2 - 1 where both Ns are 2 or
// more (else the root mean square of the two, or the one given). Empty page
// texts give nothing; settings (alpha, power, ...) are never taken from a page.
OptionTexts prefill(const brevant::Variant& variant, Mode mode, const OptionTexts& page);

// The pooled SD of two groups as a field text ("12.5"), empty when neither
// SD is a positive number.
std::string pooledSdText(std::string_view sd1, std::string_view sd2, std::string_view n1,
                         std::string_view n2);

// The power curve as the picture draws it: its points, the target power
// (the power of the solved point in mode power, which has no target), the
// solved point, its label and its description in words (which says at how
// many points the power could not be computed, where there are such).
PowerCurveFigure curveFigure(const PowerCurve& curve, Mode mode);

}  // namespace brevant::plan
