/*
 * Holds what the Details window shows and recomputes the details whenever the result on show, the
 * typed item counts or the evidence settings change. show and the setters store their inputs and
 * call compute. compute reads the bounds and the Bayes factor separately, gathers any read
 * messages and runs the detailed calculation. Both compute and clear end by emitting changed,
 * which the window answers by rendering. The variant is kept by address, not copied, so it has to
 * outlive its time on show.
 */
#include "DetailsState.h"

#include <QStringList>
#include <string>
#include <variant>

#include "EvidenceOptions.h"

void DetailsState::show(const brevant::Variant& variant, const brevant::Entries& entries) {
    // Only the address is kept: variant() and compute dereference it later.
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
    // Unchanged texts return early, with no recompute and no changed signal.
    if (items1 == items1_ && items2 == items2_) return;
    items1_ = items1;
    items2_ = items2;
    // Variants without items keep the texts for later results but do not recompute now.
    if (variant_ && variant_->takesItems) compute();
}

void DetailsState::setEvidence(const QString& low, const QString& high, bool standardized,
                               bool bayes, const QString& scale) {
    if (low == low_ && high == high_ && standardized == standardized_ && bayes == bayes_ &&
        scale == scale_)
        return;
    low_ = low;
    high_ = high;
    standardized_ = standardized;
    bayes_ = bayes;
    scale_ = scale;
    if (variant_) compute();
}

QString DetailsState::report() const {
    if (!computed_ || !computed_->details.report) return {};
    return QString::fromStdString(*computed_->details.report);
}

void DetailsState::compute() {
    // Reset first, so a calculation that gives no DetailedResults leaves no stale details, and
    // variant() and computed() then return nullptr.
    computed_.reset();
    evidenceMessage_.clear();
    if (variant_) {
        brevant::DetailOptions options{items1_.toStdString(), items2_.toStdString()};
        // The bounds and the Bayes factor are read apart, so that an
        // unreadable text costs only its own block.
        QStringList messages;
        brevant::EvidenceRow bounds{
            low_.toStdString(), high_.toStdString(), standardized_, false, {}};
        if (auto message = brevant::readEvidenceRow(bounds, *variant_, options))
            messages << QString::fromStdString(*message);
        brevant::EvidenceRow bayes{{}, {}, false, bayes_, scale_.toStdString()};
        // The Bayes read works on a copy, and only a successful read copies bayes and priorScale
        // into options, so a failed read leaves the medium-scale defaults untouched.
        brevant::DetailOptions read = options;
        if (auto message = brevant::readEvidenceRow(bayes, *variant_, read)) {
            messages << QString::fromStdString(*message);
        } else {
            options.bayes = read.bayes;
            options.priorScale = read.priorScale;
        }
        evidenceMessage_ = messages.join(QLatin1Char('\n'));
        // Runs even when a text failed to read; that block is then left out while the other one is
        // still computed.
        auto outcome = brevant::calculateWithDetails(*variant_, entries_, options);
        if (auto* results = std::get_if<brevant::DetailedResults>(&outcome))
            computed_ = std::move(*results);
    }
    emit changed();
}
