// What the Details window shows, held apart from the window: the variant and
// the entries of the result on the current page, the numbers of items typed
// for the alphas, and the details computed from them. The details are
// computed once for each result the page puts on show (and again when the
// items or the evidence settings change); the window only renders them, and Copy Report takes the
// report from here, with or without a window.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "Variants.h"

class DetailsState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The current page shows a result of this variant computed from these
    // entries. A refused input has no details and counts as no result.
    void show(const brevant::Variant& variant, const brevant::Entries& entries);
    // The current page shows no result.
    void clear();

    // The numbers of items of the two tests as typed (alphas only): the
    // details are computed again when they change.
    void setItems(const QString& items1, const QString& items2);
    const QString& items1() const { return items1_; }
    const QString& items2() const { return items2_; }

    // The equivalence bounds and the Bayes factor as set in the window's row:
    // the two bound texts (both empty: no equivalence test; one empty: the
    // other is a single D), raw or d bounds, the check box and the prior
    // scale text (empty: medium). They are kept across results, read for the
    // variant on show by the same rule as brevant-calc's options; what is
    // unreadable gives no block and a message instead.
    void setEvidence(const QString& low, const QString& high, bool standardized, bool bayes,
                     const QString& scale);
    const QString& low() const { return low_; }
    const QString& high() const { return high_; }
    bool standardized() const { return standardized_; }
    bool bayes() const { return bayes_; }
    const QString& scale() const { return scale_; }
    // Why a text of the row could not be read (a line each), empty when all read.
    const QString& evidenceMessage() const { return evidenceMessage_; }

    // The variant on show, or nullptr without a result.
    const brevant::Variant* variant() const { return computed_ ? variant_ : nullptr; }
    // The page's result with its details, or nullptr without a result.
    const brevant::DetailedResults* computed() const { return computed_ ? &*computed_ : nullptr; }
    // The report line, empty without a result or when it cannot be given.
    QString report() const;

signals:
    void changed();

private:
    void compute();

    const brevant::Variant* variant_ = nullptr;
    brevant::Entries entries_;
    QString items1_, items2_;
    QString low_, high_, scale_;
    bool standardized_ = false;
    bool bayes_ = false;
    QString evidenceMessage_;
    std::optional<brevant::DetailedResults> computed_;
};
