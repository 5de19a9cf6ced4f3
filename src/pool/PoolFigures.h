// The plain figures of the pool's two pictures, on the page's scale: the
// forest plot (each study's estimate and 95% interval with its weight, the
// common and random diamonds, the prediction interval, the null value) and
// the funnel plot (each study's estimate against its standard error, the
// pseudo-95% region around the model's estimate, the studies that
// trim-and-fill adds). The desktop draws them; they know nothing of drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Pool.h"

namespace brevant::pool {

// An estimate and its interval, back-transformed where the measure is on a
// log scale.
struct Span {
    double estimate = 0, lower = 0, upper = 0;
};

struct ForestFigure {
    bool available = false;
    std::string axisLabel;  // the report's name of the estimate: "g", "OR"
    bool logScale = false;  // drawn with log spacing (the measure is a log ratio)
    double nullValue = 0;   // 0, or 1 on a ratio scale
    struct Row {
        std::string label;
        Span span;
        double weight = 0;  // percent: random-effects, common-effect under FE
    };
    std::vector<Row> studies;
    std::optional<Span> common, random;
    std::optional<std::pair<double, double>> prediction;  // under the random diamond
};
ForestFigure forestFigure(const PoolResult& result);

struct FunnelFigure {
    bool available = false;
    std::string axisLabel;  // the measure's code: the axis is on its own scale
    double centre = 0;      // the model's estimate: random-effects, common under FE
    double maxSe = 0;       // the funnel's foot
    struct Point {
        double estimate = 0, se = 0;
        bool filled = false;  // added by trim-and-fill
    };
    std::vector<Point> points;
};
FunnelFigure funnelFigure(const PoolResult& result);

}  // namespace brevant::pool
