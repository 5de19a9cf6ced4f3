/*
 * Draws a pool's forest and funnel plots onto any QPainter with the plotting kit, writes a
 * one-sentence description of each, and wraps each plot in a FigurePicture widget that keeps its
 * figure. Each paint function first lays the background and stops there when the figure is not
 * available. Otherwise it measures the figure's values to find the x range, builds an Axes over
 * the space left for the plot, and draws through a Sheet, so that every text goes through the
 * Sheet's text methods and their `written` list. setFigure stores the figure and passes its new
 * description to figureChanged, and render gives the stored figure to the matching paint function.
 */
#include "PoolPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Plot.h"

using brevant::pool::ForestFigure;
using brevant::pool::FunnelFigure;

namespace {

// Pixel margin around the picture, also used as the gap between the label column, the plot and the
// value column.
constexpr double kPad = 8;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Two decimals, without a minus sign on a text that reads as zero.
QString two(double x) {
    // For example, -0.001 formats as "-0.00" and is turned into "0.00", so an estimate that rounds
    // to zero does not read as negative.
    QString s = QString::number(x, 'f', 2);
    if (s == QStringLiteral("-0.00")) s = QStringLiteral("0.00");
    return s;
}

// Ticks on a ratio scale: 1, 2 and 5 times the powers of ten within the
// range, thinned to every third decade where the range is wide.
plot::Ticks ratioTicks(double lo, double hi) {
    // lo and hi must be positive because log10 is taken. For example, lo 0.3 and hi 4 give
    // exponents -1 to 1, and of the nine candidates from 0.1 to 50, only 0.5, 1 and 2 are kept.
    plot::Ticks t;
    std::vector<double> all;
    for (int e = int(std::floor(std::log10(lo))); e <= int(std::ceil(std::log10(hi))); ++e)
        for (const double m : {1.0, 2.0, 5.0}) {
            const double v = m * std::pow(10.0, e);
            // The 1e-12 slack keeps a tick that equals a bound even when pow rounds it slightly
            // past that bound.
            if (v >= lo * (1 - 1e-12) && v <= hi * (1 + 1e-12)) all.push_back(v);
        }
    // For example, 0.01 to 100 yields 13 candidates, and taking every third keeps 0.01, 0.1, 1, 10
    // and 100.
    const std::size_t every = all.size() > 9 ? 3 : 1;
    for (std::size_t i = 0; i < all.size(); i += every) t.values.push_back(all[i]);
    // The ticks are not evenly spaced, so there is no true step; the first tick is stored instead,
    // or 1 when no tick falls in the range.
    t.step = t.values.empty() ? 1 : t.values.front();
    return t;
}

// Three significant figures in %g style, so 0.05 reads "0.05" and 2 reads "2".
QString ratioText(double v) { return QString::number(v, 'g', 3); }

// Points run left, top, right and bottom; `half` is half the height in pixels. save and restore
// keep this pen and brush from reaching later drawing.
void diamond(plot::Sheet& sheet, double left, double centre, double right, double y, double half,
             const QColor& colour) {
    QPolygonF shape;
    shape << QPointF(left, y) << QPointF(centre, y - half) << QPointF(right, y)
          << QPointF(centre, y + half);
    sheet.painter.save();
    sheet.painter.setPen(QPen(colour, 1));
    sheet.painter.setBrush(colour);
    sheet.painter.drawPolygon(shape);
    sheet.painter.restore();
}

}  // namespace

void paintForest(QPainter& painter, const ForestFigure& f, QSizeF size, const QPalette& palette,
                 const QFont& font, QStringList* written) {
    plot::Sheet sheet(painter, palette, font, written);
    sheet.background(QRectF(QPointF(0, 0), size));
    if (!f.available) return;
    const auto& c = sheet.colours;
    const double lh = sheet.lineHeight();
    // On a log scale every position is the natural log of the value, so the axes' range is held in
    // logs, and px below applies t before axes.px. The figures written in words keep their raw
    // values.
    const auto t = [&](double x) { return f.logScale ? std::log(x) : x; };

    // The columns: labels, the plot, the figures in words.
    const auto words = [&](const brevant::pool::Span& s) {
        return two(s.estimate) + QStringLiteral(" [") + two(s.lower) + QStringLiteral(", ") +
               two(s.upper) + QLatin1Char(']');
    };
    // The label column starts at least as wide as the longest model name, so that name fits.
    double labelWidth = plot::textWidth(font, QStringLiteral("Random effects"));
    double valueWidth = 0;
    // The range starts at the null value, so the dashed null line always lies inside the plot.
    double lo = t(f.nullValue), hi = lo;
    const auto take = [&](const brevant::pool::Span& s) {
        valueWidth = std::max(valueWidth, plot::textWidth(font, words(s)));
        lo = std::min(lo, t(s.lower));
        hi = std::max(hi, t(s.upper));
    };
    for (const auto& r : f.studies) {
        labelWidth = std::max(labelWidth, plot::textWidth(font, qs(r.label)));
        take(r.span);
    }
    for (const auto& m : {f.common, f.random})
        if (m) take(*m);
    if (f.prediction) {
        lo = std::min(lo, t(f.prediction->first));
        hi = std::max(hi, t(f.prediction->second));
    }
    // When every value is equal, for example a single study at the null, this gives the range a
    // width, so the 4% margin and the mapping are not degenerate.
    if (!(hi > lo)) hi = lo + 1;
    // The label column is capped at 30% of the width, and longer labels are elided at the row's
    // draw.
    labelWidth = std::min(labelWidth, size.width() * 0.3);
    const auto predictionWords = [&] {
        return QLatin1Char('[') + two(f.prediction->first) + QStringLiteral(", ") +
               two(f.prediction->second) + QLatin1Char(']');
    };
    if (f.prediction) valueWidth = std::max(valueWidth, plot::textWidth(font, predictionWords()));

    // For example, 5 studies with a prediction interval give 9 rows: studies 0–4, a blank gap row
    // 5, models in rows 6–7 and the prediction in row 8. Both model rows are counted even when a
    // model is missing.
    const double rowHeight = lh * 1.3;
    // A gap, then the two models and the prediction interval.
    const std::size_t rows = f.studies.size() + 3 + (f.prediction ? 1 : 0);
    plot::Axes axes;
    // The area leaves 1.5 line heights at the top for the header row and spans the space between
    // the label and value columns.
    axes.area = QRectF(QPointF(kPad + labelWidth + kPad, kPad + lh * 1.5),
                       QPointF(size.width() - kPad - valueWidth - kPad,
                               kPad + lh * 1.5 + rowHeight * double(rows)));
    // A 4% margin on each side keeps the end caps and diamond points off the edges.
    const double margin = (hi - lo) * 0.04;
    axes.xMin = lo - margin;
    axes.xMax = hi + margin;
    const auto px = [&](double x) { return axes.px(t(x)); };
    // The vertical centre of row i.
    const auto rowY = [&](std::size_t i) {
        return axes.area.top() + rowHeight * (double(i) + 0.5);
    };

    sheet.text({kPad, kPad}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Study"), true);
    sheet.text({size.width() - kPad, kPad}, Qt::AlignRight | Qt::AlignTop,
               qs(f.axisLabel) + QStringLiteral(" [95% CI]"), true);
    sheet.vLine(px(f.nullValue), axes.area.top(), axes.area.bottom(), c.faint, 1, true);

    double maxWeight = 0;
    for (const auto& r : f.studies) maxWeight = std::max(maxWeight, r.weight);
    for (std::size_t i = 0; i < f.studies.size(); ++i) {
        const auto& r = f.studies[i];
        const double y = rowY(i);
        sheet.elidedText({kPad, y}, Qt::AlignLeft | Qt::AlignVCenter, qs(r.label), labelWidth);
        sheet.hLine(y, px(r.span.lower), px(r.span.upper), c.ink, 1, false);
        // The square's area follows the study's weight.
        const double side =
            std::max(3.0, rowHeight * 0.8 * std::sqrt(maxWeight > 0 ? r.weight / maxWeight : 1));
        painter.fillRect(QRectF(px(r.span.estimate) - side / 2, y - side / 2, side, side),
                         c.accent);
        sheet.text({size.width() - kPad, y}, Qt::AlignRight | Qt::AlignVCenter, words(r.span));
    }
    // References to the two optionals; absent models are skipped, and present ones take
    // consecutive rows starting one past the studies, which leaves the gap row blank.
    const struct {
        const std::optional<brevant::pool::Span>& span;
        const char* name;
    } models[] = {{f.common, "Common effect"}, {f.random, "Random effects"}};
    std::size_t row = f.studies.size() + 1;
    for (const auto& m : models) {
        if (!m.span) continue;
        const double y = rowY(row++);
        sheet.text({kPad, y}, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(m.name), true);
        diamond(sheet, px(m.span->lower), px(m.span->estimate), px(m.span->upper), y,
                rowHeight * 0.35, c.shade);
        sheet.text({size.width() - kPad, y}, Qt::AlignRight | Qt::AlignVCenter, words(*m.span));
    }
    // The prediction interval is drawn only with a random-effects model, in the row after the last
    // model drawn.
    if (f.random && f.prediction) {
        const double y = rowY(row);
        sheet.text({kPad, y}, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Prediction interval"));
        sheet.hLine(y, px(f.prediction->first), px(f.prediction->second), c.shade, 2, true);
        sheet.text({size.width() - kPad, y}, Qt::AlignRight | Qt::AlignVCenter, predictionWords());
    }

    // The x axis: round ticks, or 1-2-5 ticks spaced by their logarithms.
    if (!f.logScale) {
        sheet.xAxis(axes, plot::niceTicks(axes.xMin, axes.xMax, 6), qs(f.axisLabel));
        return;
    }
    // The axis limits are logs, so exp turns them back into ratios for 1-2-5 ticks. The axis is
    // drawn here with px so each tick lands at the log of its value.
    const plot::Ticks ticks = ratioTicks(std::exp(axes.xMin), std::exp(axes.xMax));
    const double y = axes.area.bottom();
    // Tick length is a quarter line height, but never under 3 px.
    const double tick = std::max(3.0, lh / 4);
    sheet.hLine(y, axes.area.left(), axes.area.right(), c.ink, 1, false);
    for (const double v : ticks.values) {
        sheet.vLine(px(v), y, y + tick, c.ink, 1, false);
        sheet.text({px(v), y + tick + 1}, Qt::AlignHCenter | Qt::AlignTop, ratioText(v));
    }
    sheet.text({axes.area.center().x(), y + tick + 1 + lh}, Qt::AlignHCenter | Qt::AlignTop,
               qs(f.axisLabel) + QStringLiteral(" (log scale)"));
}

void paintFunnel(QPainter& painter, const FunnelFigure& f, QSizeF size, const QPalette& palette,
                 const QFont& font, QStringList* written) {
    plot::Sheet sheet(painter, palette, font, written);
    sheet.background(QRectF(QPointF(0, 0), size));
    if (!f.available) return;
    const auto& c = sheet.colours;
    const double lh = sheet.lineHeight();
    // The SE axis reaches 5% past the largest standard error, or to 1 when none is positive.
    const double foot = f.maxSe > 0 ? f.maxSe * 1.05 : 1;
    // z is the two-sided 95% quantile of the standard normal. For example, centre 0.2 and foot 0.5
    // put the funnel's base at 0.2 ± 0.98, from -0.78 to 1.18.
    const double z = 1.959963984540054;
    double lo = f.centre - z * foot, hi = f.centre + z * foot;
    // The range is widened so every estimate, including those outside the funnel, is on the plot.
    for (const auto& p : f.points) {
        lo = std::min(lo, p.estimate);
        hi = std::max(hi, p.estimate);
    }
    const double margin = (hi - lo) * 0.04;
    lo -= margin;
    hi += margin;
    plot::Axes axes;
    // The left side leaves room for y tick texts as wide as "0.000", the top leaves two lines for
    // the title, and the bottom leaves three lines plus 8 px for the x tick texts and label.
    axes.area =
        QRectF(QPointF(kPad + plot::textWidth(font, QStringLiteral("0.000")) + 8, kPad + lh * 2),
               QPointF(size.width() - kPad * 2, size.height() - (lh * 3 + 8)));
    axes.xMin = lo;
    axes.xMax = hi;
    axes.yMin = foot;  // the standard error grows downwards, 0 at the top
    axes.yMax = 0;
    sheet.text({kPad, kPad}, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Standard error"), true);

    QPolygonF region;
    region << QPointF(axes.px(f.centre), axes.py(0))
           << QPointF(axes.px(f.centre - z * foot), axes.py(foot))
           << QPointF(axes.px(f.centre + z * foot), axes.py(foot));
    // The funnel is clipped to the plot area and filled at 12% opacity, so the points stay visible
    // through it.
    painter.save();
    painter.setClipRect(axes.area);
    painter.setPen(QPen(c.faint, 1, Qt::DashLine));
    QColor fill = c.shade;
    fill.setAlphaF(0.12);
    painter.setBrush(fill);
    painter.drawPolygon(region);
    painter.restore();
    // The centre line runs from SE 0 at the top down to the foot.
    sheet.vLine(axes.px(f.centre), axes.py(0), axes.py(foot), c.ink, 1, false);

    for (const auto& p : f.points) {
        const QPointF at(axes.px(p.estimate), axes.py(p.se));
        // Observed studies are filled accent dots; studies added by trim-and-fill are open circles
        // in ink.
        if (!p.filled) {
            sheet.dot(at, 4, c.accent);
            continue;
        }
        painter.save();  // a study added by trim-and-fill: an open circle
        painter.setPen(QPen(c.ink, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 4, 4);
        painter.restore();
    }
    sheet.xAxis(axes, plot::niceTicks(lo, hi, 6), qs(f.axisLabel));
    // The y ticks run from 0 down to the foot, following the inverted SE axis.
    sheet.yAxis(axes, plot::niceTicks(0, foot, 5));
}

QString forestDescription(const ForestFigure& f) {
    if (!f.available) return {};
    QString s = QStringLiteral("Forest plot of %1 studies").arg(f.studies.size());
    // The random-effects model is preferred when present; the wording names whichever model was
    // chosen. With neither model, only the study count is written.
    const auto& model = f.random ? f.random : f.common;
    if (model)
        s += QStringLiteral(": %1 estimate %2 %3, 95% CI %4 to %5")
                 .arg(f.random ? QStringLiteral("random-effects") : QStringLiteral("common-effect"),
                      qs(f.axisLabel), two(model->estimate), two(model->lower), two(model->upper));
    return s + QLatin1Char('.');
}

QString funnelDescription(const FunnelFigure& f) {
    if (!f.available) return {};
    std::size_t filled = 0;
    // Each filled flag counts as 0 or 1. For example, 10 points with 2 filled give "Funnel plot of
    // 8 studies…; 2 studies added by trim-and-fill."
    for (const auto& p : f.points) filled += p.filled;
    QString s = QStringLiteral(
                    "Funnel plot of %1 studies, %2 against its standard error, around "
                    "the estimate %3")
                    .arg(f.points.size() - filled)
                    .arg(qs(f.axisLabel), two(f.centre));
    if (filled) s += QStringLiteral("; %1 studies added by trim-and-fill").arg(filled);
    return s + QLatin1Char('.');
}

ForestPicture::ForestPicture(QWidget* parent)
    : FigurePicture(QStringLiteral("forestPicture"), QStringLiteral("Forest plot"),
                    QStringLiteral("forest-plot"), parent) {
    // The widget starts with an empty description until setFigure supplies a figure.
    figureChanged(QString());
}

void ForestPicture::setFigure(ForestFigure figure) {
    figure_ = std::move(figure);
    figureChanged(forestDescription(figure_));
}

QSize ForestPicture::sizeHint() const {
    const int lh = fontMetrics().height();
    // Mirrors the paint layout: rows of 1.3 line heights for the studies plus 4 more rows, and 6
    // further lines for the header and axis. For example, 10 studies at lh 16 give 16 × (1.3 × 14
    // + 6) = 387 px.
    return {lh * 34, int(lh * (1.3 * double(figure_.studies.size() + 4) + 6))};
}

QSize ForestPicture::minimumSizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 20, lh * 10};
}

void ForestPicture::render(QPainter& painter, QSizeF size, const QPalette& palette,
                           const QFont& font, QStringList* written) const {
    paintForest(painter, figure_, size, palette, font, written);
}

FunnelPicture::FunnelPicture(QWidget* parent)
    : FigurePicture(QStringLiteral("funnelPicture"), QStringLiteral("Funnel plot"),
                    QStringLiteral("funnel-plot"), parent) {
    figureChanged(QString());
}

void FunnelPicture::setFigure(FunnelFigure figure) {
    figure_ = std::move(figure);
    figureChanged(funnelDescription(figure_));
}

QSize FunnelPicture::sizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 26, lh * 18};
}

QSize FunnelPicture::minimumSizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 16, lh * 10};
}

void FunnelPicture::render(QPainter& painter, QSizeF size, const QPalette& palette,
                           const QFont& font, QStringList* written) const {
    paintFunnel(painter, figure_, size, palette, font, written);
}
