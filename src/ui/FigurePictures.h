// The three pictures of a result and of a plan: where the observed
// statistic stands in its null distribution, the 95% intervals, and the
// power curve. Each takes its plain figure from the core (Figures.h) and
// knows nothing of pages.
//
// Drawing is a pure function of (figure, size, palette, font): the paint*
// functions below draw on any QPainter, so the screen, an image (Copy
// Picture, PNG) and an SVG file (Save Picture...) show the same picture.
// Each picture has a context menu (also on the Menu key and Shift+F10) with
// Copy Picture (Ctrl+C) and Save Picture... (Ctrl+S); its accessible
// description says in words what it shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "Figures.h"
#include "Plot.h"

class QAction;
class QMenu;

// ---- Pure drawing -----------------------------------------------------------

// Where the distribution's axes lie in a picture of this size and font.
plot::Axes distributionAxes(const brevant::DistributionFigure& figure, QSizeF size,
                            const QFont& font);
// The ticks of its x axis.
plot::Ticks distributionTicks(const brevant::DistributionFigure& figure, const plot::Axes& axes,
                              const QFont& font);
void paintDistribution(QPainter& painter, const brevant::DistributionFigure& figure, QSizeF size,
                       const QPalette& palette, const QFont& font, QStringList* written = nullptr);

struct IntervalsLayout {
    double titleWidth = 0;  // the rows' names, left
    double valueWidth = 0;  // the figures in words, right
    struct Group {
        double titleTop = 0;
        plot::Axes axes;               // its plot column, over its rows
        std::vector<QRectF> rowBands;  // one per row, the whole width
    };
    std::vector<Group> groups;
    double height = 0;  // what the picture needs
};
IntervalsLayout intervalsLayout(const brevant::IntervalsFigure& figure, QSizeF size,
                                const QFont& font);
void paintIntervals(QPainter& painter, const brevant::IntervalsFigure& figure, QSizeF size,
                    const QPalette& palette, const QFont& font, QStringList* written = nullptr);

plot::Axes powerCurveAxes(const brevant::PowerCurveFigure& figure, QSizeF size, const QFont& font);
void paintPowerCurve(QPainter& painter, const brevant::PowerCurveFigure& figure, QSizeF size,
                     const QPalette& palette, const QFont& font, QStringList* written = nullptr);

// ---- The widgets --------------------------------------------------------------

class FigurePicture : public QWidget {
    Q_OBJECT
public:
    // The picture at `size` in logical pixels, drawn at `scale` device
    // pixels per logical pixel (its devicePixelRatio).
    QImage toImage(QSize size, qreal scale) const;
    // The picture as an SVG document at `size`.
    QByteArray toSvg(QSize size) const;
    // The texts the picture writes, in drawing order.
    QStringList texts() const;
    // The size used by Copy and Save: the widget's own when it is shown,
    // else its size hint.
    QSize pictureSize() const;

    QAction* copyAction() const { return copy_; }
    QAction* saveAction() const { return save_; }
    QMenu* contextMenu() const { return menu_; }

public slots:
    // Puts the picture on the clipboard as an image at the screen's scale.
    void copyPicture();
    // Asks for a file (askSaveFileName: a typed name is one file) and saves
    // there: SVG for a name ending in .svg, PNG for .png. A file that cannot
    // be written is reported through Feedback, and an existing file of that
    // name is kept whole.
    void savePicture();

public:
    // Saves to `path` without asking; false (after the message) on failure.
    bool saveTo(const QString& path);

protected:
    FigurePicture(const QString& objectName, const QString& accessibleName, const QString& fileStem,
                  QWidget* parent);
    virtual void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                        QStringList* written) const = 0;
    // Call when the figure changes: new description, repaint.
    void figureChanged(const QString& description);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString fileStem_;
    QMenu* menu_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* save_ = nullptr;
};

class DistributionPicture : public FigurePicture {
    Q_OBJECT
public:
    explicit DistributionPicture(QWidget* parent = nullptr);
    void setFigure(brevant::DistributionFigure figure);
    const brevant::DistributionFigure& figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                QStringList* written) const override;

private:
    brevant::DistributionFigure figure_;
};

class IntervalsPicture : public FigurePicture {
    Q_OBJECT
public:
    explicit IntervalsPicture(QWidget* parent = nullptr);
    void setFigure(brevant::IntervalsFigure figure);
    const brevant::IntervalsFigure& figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                QStringList* written) const override;

private:
    brevant::IntervalsFigure figure_;
};

class PowerCurvePicture : public FigurePicture {
    Q_OBJECT
public:
    explicit PowerCurvePicture(QWidget* parent = nullptr);
    void setFigure(brevant::PowerCurveFigure figure);
    const brevant::PowerCurveFigure& figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                QStringList* written) const override;

private:
    brevant::PowerCurveFigure figure_;
};
