#include "DetailsPictures.h"

#include <QVBoxLayout>

#include "FigurePictures.h"
#include "Figures.h"

DetailsPictures::DetailsPictures(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("detailsPictures"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    distribution_ = new DistributionPicture;
    intervals_ = new IntervalsPicture;
    layout->addWidget(distribution_, 1);
    layout->addWidget(intervals_);
    clear();
}

void DetailsPictures::showDetails(brevant::Test test, int variant, const brevant::Details& details) {
    distribution_->setFigure(brevant::distributionFigure(details));
    intervals_->setFigure(brevant::intervalsFigure(test, variant, details));
}

void DetailsPictures::clear() {
    distribution_->setFigure({});
    intervals_->setFigure({});
}
