// The two pictures of a pool: the forest plot and the funnel plot, drawn
// from the plain figures of the pooling core (PoolFigures.h) with the
// plotting kit, copied and saved as PNG and SVG like the other pictures,
// each with an accessible description of what it shows.
#pragma once

#include <QPalette>

#include "FigurePictures.h"
#include "PoolFigures.h"

void paintForest(QPainter& painter, const brevant::pool::ForestFigure& figure, QSizeF size,
                 const QPalette& palette, const QFont& font, QStringList* written = nullptr);
void paintFunnel(QPainter& painter, const brevant::pool::FunnelFigure& figure, QSizeF size,
                 const QPalette& palette, const QFont& font, QStringList* written = nullptr);

// "Forest plot of 9 studies: random-effects estimate -0.54, 95% CI -1.14 to 0.07."
QString forestDescription(const brevant::pool::ForestFigure& figure);
QString funnelDescription(const brevant::pool::FunnelFigure& figure);

class ForestPicture : public FigurePicture {
    Q_OBJECT
public:
    explicit ForestPicture(QWidget* parent = nullptr);
    void setFigure(brevant::pool::ForestFigure figure);
    const brevant::pool::ForestFigure& figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                QStringList* written) const override;

private:
    brevant::pool::ForestFigure figure_;
};

class FunnelPicture : public FigurePicture {
    Q_OBJECT
public:
    explicit FunnelPicture(QWidget* parent = nullptr);
    void setFigure(brevant::pool::FunnelFigure figure);
    const brevant::pool::FunnelFigure& figure() const { return figure_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void render(QPainter& painter, QSizeF size, const QPalette& palette, const QFont& font,
                QStringList* written) const override;

private:
    brevant::pool::FunnelFigure figure_;
};
