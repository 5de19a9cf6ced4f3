// The small plotting kit of the pictures: a linear mapping from figures to
// pixels, axes with round ticks, curves, hatched areas and written text.
// Everything here draws on a QPainter given to it and reads only the
// palette and font it is handed, so the same drawing goes to the screen, to
// an image (PNG, clipboard) and to an SVG generator alike.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;

namespace plot {

// The colours of a picture. Background and ink are the palette's Base and
// Text; the two accents are from Okabe & Ito's set for colour-blind readers
// (blue and vermillion/orange, told apart in every common colour-vision
// deficiency), the darker pair on a light background, the lighter pair on
// a dark one. Shaded areas are hatched as well, so they read in grey too.
struct Colours {
    QColor background;
    QColor ink;
    QColor faint;   // ink at half strength: critical values, null lines, grid
    QColor shade;   // shaded areas (blue), their hatch and outline
    QColor accent;  // the observed value, the estimates, the solved point (vermillion)
    static Colours from(const QPalette& palette);
};

// Round ticks (1, 2 or 5 times a power of ten) within [lo, hi], about
// `wanted` of them (at least two where the range allows).
struct Ticks {
    std::vector<double> values;
    double step = 1;
};
Ticks niceTicks(double lo, double hi, int wanted);
// A tick's text with as many decimals as its step needs: "0.5", "-2", "10".
QString tickText(double value, double step);

// A linear mapping of a figure's range onto a rectangle of the picture.
struct Axes {
    QRectF area;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    double px(double x) const;
    double py(double y) const;
};

// A painter for one picture: text in the picture's font (kept in
// `written`, in drawing order, so tests and the SVG can be compared with
// what the picture says), and the strokes every picture shares.
class Sheet {
public:
    Sheet(QPainter& painter, const QPalette& palette, const QFont& font, QStringList* written);

    QPainter& painter;
    const Colours colours;
    const QFont font;
    const QFontMetricsF metrics;

    double lineHeight() const { return metrics.height(); }

    // Writes text with its box anchored at `at` as `align` says (Qt::AlignLeft:
    // the box starts at at.x; AlignHCenter: centred; AlignRight: ends there;
    // AlignTop/AlignVCenter/AlignBottom likewise in y).
    void text(QPointF at, Qt::Alignment align, const QString& text, bool bold = false,
              const QColor& colour = {});
    // The same, shortened with an ellipsis to fit `width`.
    void elidedText(QPointF at, Qt::Alignment align, const QString& text, double width);

    void background(const QRectF& rect);
    // The x axis along the bottom of the axes' area, its ticks and their
    // texts below it, and its label under them.
    void xAxis(const Axes& axes, const Ticks& ticks, const QString& label);
    // The y axis along the left of the area, with tick texts to its left.
    void yAxis(const Axes& axes, const Ticks& ticks);
    // A polyline of (x, y) figure points.
    void curve(const Axes& axes, const std::vector<QPointF>& points, const QColor& colour,
               double width = 1.5);
    // The area under a curve down to y = 0: filled, hatched and outlined.
    void hatchedArea(const Axes& axes, const std::vector<QPointF>& outline);
    // A vertical line at figure x from y0 to y1 (pixels), solid or dashed.
    void vLine(double x, double y0, double y1, const QColor& colour, double width, bool dashed);
    void hLine(double y, double x0, double x1, const QColor& colour, double width, bool dashed);
    // A filled marker (a circle) centred on a pixel point.
    void dot(QPointF at, double radius, const QColor& colour);

private:
    QStringList* written_;
};

// How wide a text is in the picture's font.
double textWidth(const QFont& font, const QString& text);

}  // namespace plot
