// What the Details window shows, held apart from the window: the variant and
// the entries of the result on the current page, the numbers of items typed
// for the alphas, and the details computed from them. The details are
// computed once for each result the page puts on show (and again when the
// items change); the window only renders them, and Copy Report takes the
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
    std::optional<brevant::DetailedResults> computed_;
};
