#include "DetailsState.h"

#include <variant>

void DetailsState::show(const brevant::Variant& variant, const brevant::Entries& entries) {
    variant_ = &variant;
    entries_ = entries;
    compute();
}

void DetailsState::clear() {
    variant_ = nullptr;
    entries_ = {};
    computed_.reset();
    emit changed();
}

void DetailsState::setItems(const QString& items1, const QString& items2) {
    if (items1 == items1_ && items2 == items2_) return;
    items1_ = items1;
    items2_ = items2;
    if (variant_ && variant_->takesItems) compute();
}

QString DetailsState::report() const {
    if (!computed_ || !computed_->details.report) return {};
    return QString::fromStdString(*computed_->details.report);
}

void DetailsState::compute() {
    computed_.reset();
    if (variant_) {
        const brevant::DetailOptions options{items1_.toStdString(), items2_.toStdString()};
        auto outcome = brevant::calculateWithDetails(*variant_, entries_, options);
        if (auto* results = std::get_if<brevant::DetailedResults>(&outcome))
            computed_ = std::move(*results);
    }
    emit changed();
}
