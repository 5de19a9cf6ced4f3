// The two pictures of the Details window, side by side with its tables:
// where the observed statistic stands in its null distribution, and the 95%
// intervals. The window hands it the details of each result it shows, or
// clears it with its no-result line.
#pragma once

#include <QWidget>

#include "Calculations.h"
#include "Details.h"
#include "Variants.h"

class DistributionPicture;
class IntervalsPicture;

class DetailsPictures : public QWidget {
    Q_OBJECT
public:
    explicit DetailsPictures(QWidget* parent = nullptr);

    // Draws the figures of these details (test and variant name the rows).
    void showDetails(const brevant::Variant& variant, const brevant::Details& details);
    // No result: both pictures blank.
    void clear();

    DistributionPicture* distribution() const { return distribution_; }
    IntervalsPicture* intervals() const { return intervals_; }

private:
    DistributionPicture* distribution_ = nullptr;
    IntervalsPicture* intervals_ = nullptr;
};
