// The Details window: beside the result that the current page shows, its
// details from the calculation core (brevant::calculateWithDetails): the
// exact p, two-sided and one-sided in each direction, each effect size and
// alternative method as a small table, and the report line with a Copy
// button. For the alphas it has two small fields for the optional numbers of
// items, which the intervals of a1 and a2 use; editing them recomputes at once.
// A row above the blocks sets the equivalence bounds (raw, or d on the means)
// and the Bayes factor with its prior scale (means and proportions); they
// add their blocks and the report's clauses, and recompute at once too.
//
// The window does not look at the pages itself, nor compute anything: it
// renders a DetailsState, which its owner (the main window) keeps up to date
// with what the current page shows. A window made without a state keeps one
// of its own, which showResult() and showNoResult() fill. Closing the window
// (Esc, or the title bar) only hides it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

#include "Variants.h"

class DetailsPictures;
class DetailsState;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QScrollArea;

class DetailsWnd : public QWidget {
    Q_OBJECT
public:
    explicit DetailsWnd(QWidget* parent = nullptr);
    // A window that renders the given state (not owned), or one of its own.
    explicit DetailsWnd(DetailsState* state, QWidget* parent = nullptr);

    DetailsState* state() const { return state_; }

    // The current page shows a result computed from these entries; a
    // refused input has no details and shows as no result.
    void showResult(const brevant::Variant& variant, const brevant::Entries& entries);

    // The current page shows no result: one line says how to get one.
    void showNoResult();

    // The report line shown, empty when there is none.
    QString reportText() const;
    // Without a report: the line shown in its place ("No report: ...").
    QString reportReason() const;

    // The line shown when there is no result.
    static QString noResultText();

    // Before the first show: places the window beside the main window, to
    // its right or else to its left, where it fits on that screen there;
    // otherwise (and on later shows) it is left where it is.
    // Clear of the visible windows in `others` while the screen has room.
    void placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others = {});

protected:
    void changeEvent(QEvent* event) override;

private:
    // Shows what the state holds, or the no-result line.
    void render(bool keepScroll);
    void renderNoResult(QVBoxLayout* layout);
    void addPageResult(QVBoxLayout* layout, const brevant::Variant& variant,
                       const brevant::Results& results, std::vector<QWidget*>& focusChain);
    void addExactP(QVBoxLayout* layout, const brevant::Variant& variant,
                   const brevant::Details& details, std::vector<QWidget*>& focusChain);
    void addBlocks(QVBoxLayout* layout, const brevant::Variant& variant,
                   const brevant::Details& details, std::vector<QWidget*>& focusChain);
    void showReport(const brevant::Details& details);
    // The row as the variant on show takes it, from what the state holds.
    void renderEvidenceRow(const brevant::Variant* variant);
    void evidenceEdited();
    void copyReport();

    DetailsState* state_;

    QLabel* heading_ = nullptr;
    QLabel* inputs_ = nullptr;
    QWidget* itemsRow_ = nullptr;
    QLineEdit* items1_ = nullptr;
    QLineEdit* items2_ = nullptr;
    QWidget* evidenceRow_ = nullptr;
    QLineEdit* low_ = nullptr;
    QLineEdit* high_ = nullptr;
    QComboBox* boundsKind_ = nullptr;
    QCheckBox* bayes_ = nullptr;
    QComboBox* priorScale_ = nullptr;
    QLabel* evidenceMessage_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* report_ = nullptr;
    QString reportShown_;
    QPushButton* copy_ = nullptr;
    bool placed_ = false;
    DetailsPictures* pictures_ = nullptr;
};
