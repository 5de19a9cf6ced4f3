// The Details window: beside the result that the current page shows, its
// details from the calculation core (brevant::calculateWithDetails): the
// exact p, two-sided and one-sided in each direction, each effect size and
// alternative method as a small table, and the report line with a Copy
// button. For the alphas it has two small fields for the optional numbers of
// items, which the intervals of a1 and a2 use; editing them recomputes at once.
//
// The window does not look at the pages itself: its owner (the main window)
// keeps the one window of the program and tells it what the current page
// shows, through showResult() and showNoResult(). Closing the window (Esc, or
// the title bar) only hides it.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "Calculations.h"

class DetailsPictures;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

class DetailsWnd : public QWidget {
    Q_OBJECT
public:
    explicit DetailsWnd(QWidget* parent = nullptr);

    // The current page shows a result computed from these entries: computes
    // the details (with the numbers of items typed here, on alphas) and shows
    // them. A refused input has no details and shows as no result.
    void showResult(brevant::Test test, int variant, const brevant::Entries& entries);

    // The current page shows no result: one line says how to get one.
    void showNoResult();

    // The report line shown, empty when there is none.
    QString reportText() const;

    // The line shown when there is no result.
    static QString noResultText();

protected:
    void changeEvent(QEvent* event) override;

private:
    void recompute();
    // Computes what shown_ holds (on alphas with the items typed here) and
    // shows it, or the no-result line.
    void rebuild(bool keepScroll);
    void copyReport();
    void updateItemsRow();

    // What the current page shows, when it shows a result.
    struct Shown {
        brevant::Test test;
        int variant;
        brevant::Entries entries;
    };
    std::optional<Shown> shown_;

    QLabel* heading_ = nullptr;
    QLabel* inputs_ = nullptr;
    QWidget* itemsRow_ = nullptr;
    QLineEdit* items1_ = nullptr;
    QLineEdit* items2_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLineEdit* report_ = nullptr;
    QPushButton* copy_ = nullptr;
    DetailsPictures* pictures_ = nullptr;
};
