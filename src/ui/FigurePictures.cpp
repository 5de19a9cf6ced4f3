#include "FigurePictures.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "Feedback.h"
#include "FileChooser.h"

using brevant::DistributionFigure;
using brevant::IntervalsFigure;
using brevant::PowerCurveFigure;

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

constexpr double kPad = 8;

// Pixels between ticks that the axes aim for, in lines of text.
int ticksFor(double width, double lineHeight) {
    return std::max(2, static_cast<int>(width / (lineHeight * 4.5)));
}

double tickLength(double lineHeight) { return std::max(3.0, lineHeight / 4); }

// What an x axis needs below its line: ticks, their texts and a label.
double belowAxis(double lineHeight, bool label) {
    return tickLength(lineHeight) + 1 + lineHeight * (label ? 2 : 1) + 4;
}

// The message of a picture that has nothing to show, centred.
void paintNothing(plot::Sheet& sheet, QSizeF size, const std::string& reason) {
    if (reason.empty()) return;  // blank, as with no result
    sheet.elidedText({size.width() / 2, size.height() / 2}, Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("No picture: ") + qs(reason), size.width() - 2 * kPad);
}

// What a picture tells a screen reader: the figure in words, or why there
// is none, as the picture paints it; nothing when it paints nothing.
QString descriptionOf(bool available, const std::string& description, const std::string& reason) {
    if (available) return qs(description);
    return reason.empty() ? QString() : QStringLiteral("No picture: ") + qs(reason);
}

std::vector<QPointF> points(const std::vector<brevant::CurvePoint>& curve) {
    std::vector<QPointF> out;
    out.reserve(curve.size());
    for (const auto& p : curve) out.emplace_back(p.x, p.y);
    return out;
}

QString two(double v) {
    QString s = QString::number(v, 'f', 2);
    if (s.startsWith(QLatin1Char('-')) && s.toDouble() == 0) s.remove(0, 1);
    return s;
}

}  // namespace

// ---- Where the result stands ----------------------------------------------------

plot::Axes distributionAxes(const DistributionFigure& figure, QSizeF size, const QFont& font) {
    const QFontMetricsF m(font);
    const double lh = m.height();
    const double side = std::max(kPad, m.horizontalAdvance(QStringLiteral("-00.0")) / 2 + 2);
    plot::Axes axes;
    // Above the plot: the label, the legend, and the critical values' texts.
    axes.area = QRectF(QPointF(side, kPad + 3 * lh + 4),
                       QPointF(size.width() - side, size.height() - belowAxis(lh, true)));
    axes.xMin = figure.xMin;
    axes.xMax = figure.xMax;
    axes.yMin = 0;
    axes.yMax = figure.yMax > 0 ? figure.yMax : 1;
    return axes;
}

plot::Ticks distributionTicks(const DistributionFigure& figure, const plot::Axes& axes,
                              const QFont& font) {
    return plot::niceTicks(figure.xMin, figure.xMax,
                           ticksFor(axes.area.width(), QFontMetricsF(font).height()));
}

void paintDistribution(QPainter& painter, const DistributionFigure& figure, QSizeF size,
                       const QPalette& palette, const QFont& font, QStringList* written) {
    plot::Sheet sheet(painter, palette, font, written);
    sheet.background(QRectF(QPointF(0, 0), size));
    if (!figure.available) return paintNothing(sheet, size, figure.reason);

    const double lh = sheet.lineHeight();
    const plot::Axes axes = distributionAxes(figure, size, font);
    const auto& c = sheet.colours;

    sheet.text({kPad, kPad}, Qt::AlignLeft | Qt::AlignTop, qs(figure.label), /*bold=*/true);
    sheet.elidedText({kPad, kPad + lh}, Qt::AlignLeft | Qt::AlignTop,
                     qs(figure.familyName) +
                         QStringLiteral("; shaded: two-sided p; dashed: critical values at .05"),
                     size.width() - 2 * kPad);

    for (const auto& area : figure.shaded) sheet.hatchedArea(axes, points(area.outline));
    sheet.curve(axes, points(figure.density), c.ink, 1.5);

    for (double critical : {figure.criticalLower, figure.criticalUpper}) {
        if (critical < figure.xMin || critical > figure.xMax) continue;
        const double x = axes.px(critical);
        sheet.vLine(x, axes.area.bottom(), axes.area.top(), c.faint, 1, /*dashed=*/true);
        sheet.text({x, axes.area.top() - 2}, Qt::AlignHCenter | Qt::AlignBottom, two(critical));
    }

    const QString observed =
        qs(figure.statisticName) + QStringLiteral(" = ") + two(figure.statistic);
    if (figure.observedInRange) {
        sheet.vLine(axes.px(figure.statistic), axes.area.bottom(), axes.area.top(), c.accent, 2.5,
                    /*dashed=*/false);
    } else {
        // Beyond the drawn range: an arrow at the edge it lies past.
        const bool right = figure.statistic > figure.xMax;
        const double edge = right ? axes.area.right() : axes.area.left();
        const double y = axes.area.top() + lh;
        const double dir = right ? 1 : -1;
        sheet.hLine(y, edge - dir * 3 * lh, edge, c.accent, 2.5, false);
        QPolygonF head;
        head << QPointF(edge, y) << QPointF(edge - dir * lh * 0.6, y - lh * 0.35)
             << QPointF(edge - dir * lh * 0.6, y + lh * 0.35);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(c.accent);
        painter.drawPolygon(head);
        painter.restore();
        sheet.text({edge - dir * 3.5 * lh, y},
                   (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                   observed + QStringLiteral(", off the scale"));
    }

    sheet.xAxis(axes, distributionTicks(figure, axes, font), qs(figure.statisticName));
}

// ---- The intervals ------------------------------------------------------------------

IntervalsLayout intervalsLayout(const IntervalsFigure& figure, QSizeF size, const QFont& font) {
    const QFontMetricsF m(font);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF mb(bold);
    const double lh = m.height();
    const double rowHeight = std::round(lh * 1.6);
    IntervalsLayout layout;
    double titles = 0, values = 0;
    for (const auto& group : figure.groups)
        for (const auto& row : group.rows) {
            titles = std::max(titles, m.horizontalAdvance(qs(row.title)));
            if (row.available) values = std::max(values, m.horizontalAdvance(qs(row.valueText)));
        }
    layout.titleWidth = std::min(titles + kPad, 0.42 * size.width());
    layout.valueWidth = std::min(values + kPad, 0.3 * size.width());
    const double left = kPad + layout.titleWidth;
    const double right = std::max(left + 2 * lh, size.width() - kPad - layout.valueWidth);

    double y = kPad + mb.height() + 4;  // under the heading
    for (const auto& group : figure.groups) {
        IntervalsLayout::Group g;
        g.titleTop = y + 2;
        y += mb.height() + 4;
        for (std::size_t i = 0; i < group.rows.size(); ++i) {
            g.rowBands.emplace_back(0, y, size.width(), rowHeight);
            y += rowHeight;
        }
        g.axes.area = QRectF(QPointF(left, g.rowBands.front().top()), QPointF(right, y));
        g.axes.xMin = group.xMin;
        g.axes.xMax = group.xMax;
        g.axes.yMin = 0;
        g.axes.yMax = 1;
        y += belowAxis(lh, false) + 4;
        layout.groups.push_back(std::move(g));
    }
    layout.height = y + kPad;
    return layout;
}

void paintIntervals(QPainter& painter, const IntervalsFigure& figure, QSizeF size,
                    const QPalette& palette, const QFont& font, QStringList* written) {
    plot::Sheet sheet(painter, palette, font, written);
    sheet.background(QRectF(QPointF(0, 0), size));
    if (!figure.available) return paintNothing(sheet, size, figure.reason);

    const double lh = sheet.lineHeight();
    const auto& c = sheet.colours;
    const IntervalsLayout layout = intervalsLayout(figure, size, font);
    sheet.text({kPad, kPad}, Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("95% confidence intervals"), /*bold=*/true);

    for (std::size_t gi = 0; gi < figure.groups.size(); ++gi) {
        const auto& group = figure.groups[gi];
        const auto& g = layout.groups[gi];
        const plot::Axes& axes = g.axes;
        sheet.text({kPad, g.titleTop}, Qt::AlignLeft | Qt::AlignTop, qs(group.title), true);
        for (std::size_t ri = 0; ri < group.rows.size(); ++ri) {
            const auto& row = group.rows[ri];
            const QRectF& band = g.rowBands[ri];
            const double y = band.center().y();
            sheet.elidedText({kPad, y}, Qt::AlignLeft | Qt::AlignVCenter, qs(row.title),
                             layout.titleWidth - kPad);
            if (!row.available) {
                // Named, with no point and no line: why, in words.
                sheet.elidedText({axes.area.left() + 2, y}, Qt::AlignLeft | Qt::AlignVCenter,
                                 qs(row.valueText), size.width() - kPad - axes.area.left() - 2);
                continue;
            }
            // The value of no effect: a dashed line through the row's band,
            // which joins the next row's where both have the same value.
            if (row.nullValue && *row.nullValue >= group.xMin && *row.nullValue <= group.xMax)
                sheet.vLine(axes.px(*row.nullValue), band.top(), band.bottom(), c.faint, 1, true);
            const double x0 = axes.px(row.lower), x1 = axes.px(row.upper);
            const double cap = lh * 0.3;
            sheet.hLine(y, x0, x1, c.ink, 2, false);
            sheet.vLine(x0, y - cap, y + cap, c.ink, 2, false);
            sheet.vLine(x1, y - cap, y + cap, c.ink, 2, false);
            sheet.dot({axes.px(row.estimate), y}, lh * 0.3, c.accent);
            sheet.text({axes.area.right() + kPad, y}, Qt::AlignLeft | Qt::AlignVCenter,
                       qs(row.valueText));
        }
        sheet.xAxis(axes, plot::niceTicks(group.xMin, group.xMax, ticksFor(axes.area.width(), lh)),
                    QString());
    }
}

// ---- The power curve ------------------------------------------------------------------

plot::Axes powerCurveAxes(const PowerCurveFigure& figure, QSizeF size, const QFont& font) {
    const QFontMetricsF m(font);
    const double lh = m.height();
    plot::Axes axes;
    const double left = kPad + m.horizontalAdvance(QStringLiteral("0.0")) + tickLength(lh) + 4;
    axes.area = QRectF(
        QPointF(left, kPad + 2 * lh + 4),
        QPointF(size.width() - std::max(kPad, m.horizontalAdvance(QStringLiteral("0000")) / 2),
                size.height() - belowAxis(lh, true)));
    axes.xMin = figure.points.empty() ? 0 : figure.points.front().x;
    axes.xMax = figure.points.empty() ? 1 : figure.points.back().x;
    if (!(axes.xMax > axes.xMin)) axes.xMax = axes.xMin + 1;
    axes.yMin = 0;
    axes.yMax = 1;
    return axes;
}

void paintPowerCurve(QPainter& painter, const PowerCurveFigure& figure, QSizeF size,
                     const QPalette& palette, const QFont& font, QStringList* written) {
    plot::Sheet sheet(painter, palette, font, written);
    sheet.background(QRectF(QPointF(0, 0), size));
    if (!figure.available || figure.points.size() < 2)
        return paintNothing(sheet, size, figure.reason);

    const double lh = sheet.lineHeight();
    const auto& c = sheet.colours;
    const plot::Axes axes = powerCurveAxes(figure, size, font);
    sheet.text({kPad, kPad}, Qt::AlignLeft | Qt::AlignTop, qs(figure.label), true);
    sheet.text({axes.area.left(), axes.area.top() - 4}, Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Power"));

    if (brevant::hasPowerLine(figure)) {
        const double target = axes.py(figure.targetPower);
        sheet.hLine(target, axes.area.left(), axes.area.right(), c.shade, 1.5, /*dashed=*/true);
        sheet.text({axes.area.right(), target - 2}, Qt::AlignRight | Qt::AlignBottom,
                   qs(figure.targetName) + QLatin1Char(' ') + two(figure.targetPower), false,
                   c.shade);
    }

    sheet.curve(axes, points(figure.points), c.ink, 2);
    if (figure.solved) {
        const QPointF at(axes.px(figure.solved->x), axes.py(figure.solved->y));
        sheet.vLine(at.x(), axes.area.bottom(), at.y(), c.faint, 1, true);
        sheet.dot(at, lh * 0.32, c.accent);
    }
    sheet.yAxis(axes, plot::niceTicks(0, 1, 5));
    sheet.xAxis(axes, plot::niceTicks(axes.xMin, axes.xMax, ticksFor(axes.area.width(), lh)),
                qs(figure.xLabel));
}

// ---- The widgets ------------------------------------------------------------------------

namespace {

// The picture's font in pixels, so that every device (the screen, an image
// at any scale, an SVG file at its own resolution) writes text of the same
// size in the picture's logical pixels.
QFont pixelFont(const QFont& font) {
    QFont f = font;
    f.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return f;
}

}  // namespace

FigurePicture::FigurePicture(const QString& objectName, const QString& accessibleName,
                             const QString& fileStem, QWidget* parent)
    : QWidget(parent), fileStem_(fileStem) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    copy_ = new QAction(QStringLiteral("&Copy Picture"), this);
    copy_->setObjectName(QStringLiteral("copyPictureAction"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &FigurePicture::copyPicture);
    save_ = new QAction(QStringLiteral("&Save Picture..."), this);
    save_->setObjectName(QStringLiteral("savePictureAction"));
    save_->setShortcut(QKeySequence::Save);
    save_->setShortcutContext(Qt::WidgetShortcut);
    connect(save_, &QAction::triggered, this, &FigurePicture::savePicture);
    addAction(copy_);
    addAction(save_);
    // Opened without waiting for it to close (popup, not exec), so that its
    // own Escape closes it and nothing else.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("pictureMenu"));
    menu_->addAction(copy_);
    menu_->addAction(save_);
}

void FigurePicture::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
    event->accept();
}

void FigurePicture::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 opens the menu as the Menu key does (which Qt turns into a
    // context menu event by itself).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        menu_->popup(mapToGlobal(rect().center()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FigurePicture::figureChanged(const QString& description) {
    setAccessibleDescription(description);
    setToolTip(description);
    updateGeometry();
    update();
}

QSize FigurePicture::pictureSize() const {
    const QSize own = size();
    return isVisible() && !own.isEmpty() ? own : sizeHint();
}

QImage FigurePicture::toImage(QSize size, qreal scale) const {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    render(painter, QSizeF(size), palette(), pixelFont(font()), nullptr);
    return image;
}

QByteArray FigurePicture::toSvg(QSize size) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    {
        QPainter painter(&generator);
        render(painter, QSizeF(size), palette(), pixelFont(font()), nullptr);
    }
    // The title and description go in by hand: Qt 6.4's generator writes
    // them without escaping, so a "p < .001" would break the document.
    QByteArray svg = buffer.data();
    const qsizetype open = svg.indexOf("<svg");
    const qsizetype end = open < 0 ? -1 : svg.indexOf('>', open);
    if (end >= 0) {
        const QString named =
            QStringLiteral("\n<title>%1</title>\n<desc>%2</desc>")
                .arg(accessibleName().toHtmlEscaped(), accessibleDescription().toHtmlEscaped());
        svg.insert(end + 1, named.toUtf8());
    }
    return svg;
}

QStringList FigurePicture::texts() const {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setClipRect(QRect(0, 0, 0, 0));
    QStringList written;
    render(painter, QSizeF(pictureSize()), palette(), pixelFont(font()), &written);
    return written;
}

void FigurePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, QSizeF(size()), palette(), pixelFont(font()), nullptr);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void FigurePicture::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

void FigurePicture::copyPicture() {
    const qreal scale = std::max<qreal>(1, devicePixelRatioF());
    QGuiApplication::clipboard()->setImage(toImage(pictureSize(), scale));
}

void FigurePicture::savePicture() {
    const QString path = askSaveFileName(
        this, QStringLiteral("Save Picture"), fileStem_ + QStringLiteral(".png"),
        {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG drawing (*.svg)")});
    if (!path.isEmpty()) saveTo(path);
}

bool FigurePicture::saveTo(const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    QByteArray data;
    if (ending == QLatin1String("svg")) {
        data = toSvg(pictureSize());
    } else if (ending == QLatin1String("png")) {
        // Twice the picture's size at least, sharp in print and on a 200% screen.
        const QImage image = toImage(pictureSize(), std::max<qreal>(2, devicePixelRatioF()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    } else {
        Feedback::current().message(
            this,
            QStringLiteral("A picture is saved as PNG or SVG: end the file name in .png or .svg."));
        return false;
    }
    // Written to a temporary file beside the target and renamed at the end:
    // a failure leaves an existing file as it was and no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        Feedback::current().message(this,
                                    QStringLiteral("The picture could not be saved to %1: %2")
                                        .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

// ---- The three pictures ----

DistributionPicture::DistributionPicture(QWidget* parent)
    : FigurePicture(QStringLiteral("distributionPicture"),
                    QStringLiteral("Where the result stands in its null distribution"),
                    QStringLiteral("distribution"), parent) {
    figureChanged(QString());
}

void DistributionPicture::setFigure(DistributionFigure figure) {
    figure_ = std::move(figure);
    figureChanged(descriptionOf(figure_.available, figure_.description, figure_.reason));
}

QSize DistributionPicture::sizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 30, lh * 14};
}

QSize DistributionPicture::minimumSizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 16, lh * 10};
}

void DistributionPicture::render(QPainter& painter, QSizeF size, const QPalette& palette,
                                 const QFont& font, QStringList* written) const {
    paintDistribution(painter, figure_, size, palette, font, written);
}

IntervalsPicture::IntervalsPicture(QWidget* parent)
    : FigurePicture(QStringLiteral("intervalsPicture"), QStringLiteral("95% confidence intervals"),
                    QStringLiteral("intervals"), parent) {
    figureChanged(QString());
}

void IntervalsPicture::setFigure(IntervalsFigure figure) {
    figure_ = std::move(figure);
    figureChanged(descriptionOf(figure_.available, figure_.description, figure_.reason));
}

int IntervalsPicture::heightForWidth(int width) const {
    if (!figure_.available) return fontMetrics().height() * 3;
    return static_cast<int>(
        std::ceil(intervalsLayout(figure_, QSizeF(width, 0), pixelFont(font())).height));
}

QSize IntervalsPicture::sizeHint() const {
    const int width = fontMetrics().height() * 30;
    return {width, heightForWidth(width)};
}

QSize IntervalsPicture::minimumSizeHint() const {
    const int width = fontMetrics().height() * 16;
    return {width, heightForWidth(width)};
}

void IntervalsPicture::render(QPainter& painter, QSizeF size, const QPalette& palette,
                              const QFont& font, QStringList* written) const {
    paintIntervals(painter, figure_, size, palette, font, written);
}

PowerCurvePicture::PowerCurvePicture(QWidget* parent)
    : FigurePicture(QStringLiteral("powerCurvePicture"), QStringLiteral("Power curve"),
                    QStringLiteral("power-curve"), parent) {
    figureChanged(QString());
}

void PowerCurvePicture::setFigure(PowerCurveFigure figure) {
    figure_ = std::move(figure);
    figureChanged(descriptionOf(figure_.available, figure_.description, figure_.reason));
}

QSize PowerCurvePicture::sizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 30, lh * 16};
}

QSize PowerCurvePicture::minimumSizeHint() const {
    const int lh = fontMetrics().height();
    return {lh * 16, lh * 10};
}

void PowerCurvePicture::render(QPainter& painter, QSizeF size, const QPalette& palette,
                               const QFont& font, QStringList* written) const {
    paintPowerCurve(painter, figure_, size, palette, font, written);
}
