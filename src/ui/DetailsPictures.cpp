/*
 * Stacks a distribution picture above an intervals picture inside a frameless scroll area, and
 * feeds both from figures built from one result's details. showDetails sets both figures together;
 * clear gives each an empty figure, as the constructor does, so the pictures start blank.
 */
#include "DetailsPictures.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "FigurePictures.h"
#include "Figures.h"

DetailsPictures::DetailsPictures(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detailsPictures"));
    // In a scroll area of their own, so that the window can be made small
    // (and the splitter moved) without squeezing the pictures.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("picturesArea"));
    // The content follows the area's size, and scroll bars appear only when it cannot fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    distribution_ = new DistributionPicture;
    intervals_ = new IntervalsPicture;
    // The stretch of 1 gives the distribution picture any spare height, while the intervals
    // picture keeps its own.
    layout->addWidget(distribution_, 1);
    layout->addWidget(intervals_);
    scroll->setWidget(content);
    clear();
}

void DetailsPictures::showDetails(const brevant::Variant& variant,
                                  const brevant::Details& details) {
    distribution_->setFigure(brevant::distributionFigure(details));
    intervals_->setFigure(brevant::intervalsFigure(variant, details));
}

void DetailsPictures::clear() {
    distribution_->setFigure({});
    intervals_->setFigure({});
}
