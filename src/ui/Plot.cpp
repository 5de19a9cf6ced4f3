/*
 * Drawing helpers for the program's figures. Colours takes ink and data colours from a palette.
 * niceTicks and tickText pick round axis values and their text. Axes maps data values into a pixel
 * rectangle, and Sheet wraps a borrowed QPainter to draw text, axes, curves, filled areas, lines
 * and dots in those colours. Each Sheet method other than background() saves and restores the
 * painter around its pen, brush, font or clip, so the calls can come in any order. A Sheet given a
 * list adds every text it writes to it.
 */
#include "Plot.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace plot {

Colours Colours::from(const QPalette& palette) {
    Colours c;
    c.background = palette.color(QPalette::Active, QPalette::Base);
    c.ink = palette.color(QPalette::Active, QPalette::Text);
    c.faint = c.ink;
    // Faint marks are the ink at 55% opacity, so they follow a dark or light theme.
    c.faint.setAlphaF(0.55);
    // Lightness below one half counts as a dark background.
    const bool dark = c.background.lightnessF() < 0.5;
    // Okabe & Ito (2008): blue #0072B2 and vermillion #D55E00 on light
    // backgrounds; sky blue #56B4E9 and orange #E69F00 on dark ones.
    c.shade = dark ? QColor(0x56, 0xB4, 0xE9) : QColor(0x00, 0x72, 0xB2);
    c.accent = dark ? QColor(0xE6, 0x9F, 0x00) : QColor(0xD5, 0x5E, 0x00);
    return c;
}

Ticks niceTicks(double lo, double hi, int wanted) {
    Ticks t;
    // Also catches a NaN bound, because !(hi > lo) is true for NaN; the ticks are then empty.
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return t;
    wanted = std::max(2, wanted);
    const double raw = (hi - lo) / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    // fraction lies in [1, 10). Example: lo 0, hi 1, wanted 5 gives raw 0.2, power 0.1, fraction
    // 2, so nice 2 and step 0.2.
    const double nice = fraction < 1.5 ? 1 : fraction < 3.5 ? 2 : fraction < 7.5 ? 5 : 10;
    t.step = nice * power;
    // The 1e-9 keeps a lo that is a step's multiple up to rounding from moving up a step. In the
    // example, first is 0 and the values are 0, 0.2 … 1.0.
    const double first = std::ceil(lo / t.step - 1e-9) * t.step;
    // The loop's tolerance keeps the last value when repeated additions land just above hi.
    for (double v = first; v <= hi + 1e-9 * t.step; v += t.step)
        t.values.push_back(std::fabs(v) < 1e-12 * t.step ? 0.0 : v);
    return t;
}

QString tickText(double value, double step) {
    // Step 0.2 gives ceil(0.699) = 1 decimal, so "0.4". Step 5 gives 0 decimals. The 1e-9 keeps
    // step 0.1 at one decimal when log10 rounds slightly off.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    QString s = QString::number(value, 'f', decimals);
    // A tiny negative that rounds to zero would read "-0.0"; the sign is dropped.
    if (s.startsWith(QLatin1Char('-')) && s.toDouble() == 0) s.remove(0, 1);
    return s;
}

double Axes::px(double x) const { return area.left() + (x - xMin) / (xMax - xMin) * area.width(); }

// Screen y grows downwards, so yMin lands on the area's bottom edge.
double Axes::py(double y) const {
    return area.bottom() - (y - yMin) / (yMax - yMin) * area.height();
}

double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

Sheet::Sheet(QPainter& p, const QPalette& palette, const QFont& f, QStringList* written)
    : painter(p), colours(Colours::from(palette)), font(f), metrics(f), written_(written) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
}

// `at` is the anchor point and align says which side of the text's box sits on it. With
// AlignHCenter|AlignTop, a 30 px wide text at x 100 starts at x 85.
void Sheet::text(QPointF at, Qt::Alignment align, const QString& s, bool bold,
                 const QColor& colour) {
    if (s.isEmpty()) return;
    QFont f = font;
    f.setBold(bold);
    // Bold text is measured with its own metrics, since it is wider.
    const QFontMetricsF m(f);
    const double w = m.horizontalAdvance(s);
    const double h = m.height();
    double x = at.x(), y = at.y();
    if (align & Qt::AlignHCenter)
        x -= w / 2;
    else if (align & Qt::AlignRight)
        x -= w;
    if (align & Qt::AlignVCenter)
        y -= h / 2;
    else if (align & Qt::AlignBottom)
        y -= h;
    painter.save();
    painter.setFont(f);
    painter.setPen(colour.isValid() ? colour : colours.ink);
    // drawText places the baseline, so the box's top y is moved down by the ascent.
    painter.drawText(QPointF(x, y + m.ascent()), s);
    painter.restore();
    // Empty texts returned above, so only drawn text is recorded.
    if (written_) *written_ << s;
}

void Sheet::elidedText(QPointF at, Qt::Alignment align, const QString& s, double width) {
    // Elided with the plain font's metrics; a negative width counts as 0.
    text(at, align, metrics.elidedText(s, Qt::ElideRight, std::max(0.0, width)));
}

void Sheet::background(const QRectF& rect) { painter.fillRect(rect, colours.background); }

void Sheet::xAxis(const Axes& axes, const Ticks& ticks, const QString& label) {
    const double y = axes.area.bottom();
    // Ticks are a quarter of a line high, but never under 3 px.
    const double tick = std::max(3.0, lineHeight() / 4);
    painter.save();
    painter.setPen(QPen(colours.ink, 1));
    painter.drawLine(QPointF(axes.area.left(), y), QPointF(axes.area.right(), y));
    for (double v : ticks.values) {
        const double x = axes.px(v);
        painter.drawLine(QPointF(x, y), QPointF(x, y + tick));
    }
    painter.restore();
    for (double v : ticks.values)
        text({axes.px(v), y + tick + 1}, Qt::AlignHCenter | Qt::AlignTop, tickText(v, ticks.step));
    if (!label.isEmpty())
        text({axes.area.center().x(), y + tick + 1 + lineHeight()}, Qt::AlignHCenter | Qt::AlignTop,
             label);
}

void Sheet::yAxis(const Axes& axes, const Ticks& ticks) {
    const double x = axes.area.left();
    const double tick = std::max(3.0, lineHeight() / 4);
    painter.save();
    painter.setPen(QPen(colours.ink, 1));
    painter.drawLine(QPointF(x, axes.area.top()), QPointF(x, axes.area.bottom()));
    for (double v : ticks.values) {
        const double y = axes.py(v);
        painter.drawLine(QPointF(x - tick, y), QPointF(x, y));
    }
    painter.restore();
    for (double v : ticks.values)
        text({x - tick - 2, axes.py(v)}, Qt::AlignRight | Qt::AlignVCenter,
             tickText(v, ticks.step));
}

void Sheet::curve(const Axes& axes, const std::vector<QPointF>& points, const QColor& colour,
                  double width) {
    QPolygonF line;
    for (const QPointF& p : points) line << QPointF(axes.px(p.x()), axes.py(p.y()));
    painter.save();
    // The clip is one pixel wider than the area, so a curve running along the frame keeps its
    // whole stroke.
    painter.setClipRect(axes.area.adjusted(-1, -1, 1, 1));
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    painter.restore();
}

void Sheet::hatchedArea(const Axes& axes, const std::vector<QPointF>& outline) {
    // A single point gives no area.
    if (outline.size() < 2) return;
    QPolygonF area;
    // The outline is closed down to y = 0 at its first and last x, so the area sits between the
    // curve and zero.
    area << QPointF(axes.px(outline.front().x()), axes.py(0));
    for (const QPointF& p : outline) area << QPointF(axes.px(p.x()), axes.py(p.y()));
    area << QPointF(axes.px(outline.back().x()), axes.py(0));
    QColor fill = colours.shade;
    fill.setAlphaF(0.35);
    painter.save();
    painter.setClipRect(axes.area);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Three passes over the same polygon: a translucent fill, the hatch over it, then the outline.
    painter.drawPolygon(area);
    QBrush hatch(colours.shade, Qt::BDiagPattern);
    // The hatch is a pattern of the device's pixels: scale it with the
    // painter so its lines keep their spacing in logical pixels.
    hatch.setTransform(QTransform::fromScale(1.5, 1.5));
    painter.setBrush(hatch);
    painter.drawPolygon(area);
    painter.setPen(QPen(colours.shade, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(area);
    painter.restore();
}

void Sheet::vLine(double x, double y0, double y1, const QColor& colour, double width, bool dashed) {
    painter.save();
    // FlatCap ends the line exactly at its ends, without a cap reaching past them.
    QPen pen(colour, width, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(x, y0), QPointF(x, y1));
    painter.restore();
}

void Sheet::hLine(double y, double x0, double x1, const QColor& colour, double width, bool dashed) {
    painter.save();
    QPen pen(colour, width, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    painter.restore();
}

void Sheet::dot(QPointF at, double radius, const QColor& colour) {
    painter.save();
    // The outline in the background colour sets the dot apart from a curve beneath it.
    painter.setPen(QPen(colours.background, 1));
    painter.setBrush(colour);
    painter.drawEllipse(at, radius, radius);
    painter.restore();
}

}  // namespace plot
