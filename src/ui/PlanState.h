// What the Plan window shows, held apart from the window: the variant that
// the current page has chosen, the mode, the texts of the planning inputs
// (prefilled from the page's entries, then as typed) and the answer of the
// planning core for them: the result lines, a refusal, or a hint of what is
// missing, and the power curve.
//
// The answer is computed off the GUI thread (answer() of the alphas with
// numbers of items takes a noticeable time), one computation at a
// time: while one runs, only the latest inputs wait, and an answer to inputs
// that have changed since is dropped. setSynchronous(true) computes on the
// spot instead, for tests.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Figures.h"
#include "Plan.h"
#include "PlanForm.h"
#include "Variants.h"

template <typename T>
class QFutureWatcher;

class PlanState : public QObject {
    Q_OBJECT
public:
    explicit PlanState(QObject* parent = nullptr);
    ~PlanState() override;

    struct Answer {
        std::optional<brevant::plan::PlanResult> result;
        std::optional<brevant::plan::PlanRefusal> refusal;  // names its option
        QString hint;                                       // "Enter ...", or a usage error
        std::optional<brevant::PowerCurveFigure> curve;
    };

    // The current page has this variant chosen, with these entries. The
    // effect and size inputs are filled anew from the entries when either
    // differs from the last call; the settings are kept.
    void follow(const brevant::Variant& variant, const brevant::Entries& entries);

    const brevant::Variant* variant() const { return variant_; }

    brevant::plan::Mode mode() const { return mode_; }
    void setMode(brevant::plan::Mode mode);

    // For variants whose effect is given one of two ways (d, or the means
    // and SD): 1 or 2; 0 for the others.
    int alternative() const { return alternative_; }
    void setAlternative(int alternative);
    bool hasAlternatives() const;

    // The options the window shows: those of the mode, without the
    // alternative not chosen.
    std::vector<brevant::plan::PlanOption> shownOptions() const;

    QString text(std::string_view option) const;
    void setText(std::string_view option, const QString& text);

    // The query for the shown options (empty texts are not given).
    brevant::plan::PlanQuery query() const;

    const Answer& answer() const { return answer_; }
    // Whether a computation is running or waiting.
    bool busy() const;

    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }

    // The words of an option for a label: a setting's short name ("Alpha"),
    // else its meaning, capitalised.
    static QString label(const brevant::plan::PlanOption& option);
    // The answer to a query, as computed off the GUI thread.
    static Answer compute(const brevant::plan::PlanQuery& query);

signals:
    // The variant, the mode or the alternative changed: the fields change.
    void formChanged();
    // A new answer.
    void answered();

private:
    void recompute();
    void startPending();
    void finished();

    const brevant::Variant* variant_ = nullptr;
    brevant::plan::OptionTexts pageTexts_;
    brevant::plan::Mode mode_ = brevant::plan::Mode::N;
    int alternative_ = 0;
    brevant::plan::OptionTexts texts_;
    Answer answer_;
    bool synchronous_ = false;

    unsigned generation_ = 0;
    unsigned runningGeneration_ = 0;
    std::optional<brevant::plan::PlanQuery> pending_;
    unsigned pendingGeneration_ = 0;
    QFutureWatcher<Answer>* watcher_ = nullptr;
    // From a start until its finished() is handled: the watcher stops
    // running before its finished signal arrives, and a query started in
    // between would take the watcher from the answer on its way.
    bool running_ = false;
};
