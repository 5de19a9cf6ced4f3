// What the Pool window shows, held apart from the window: the studies of one
// test variant (each a label and the texts of the page's entry fields), the
// options of the pool (measure, tau^2 method, Wald or Knapp-Hartung, the
// small-study checks, leave-one-out) and the answer of the pooling core for
// them: the lines and the report exactly as brevant-calc pool prints them
// for the same rows, or the refusal of one row, or a hint of what is missing.
//
// The rows are numbered as in the CSV file that Save... would write (the
// header is row 1, the first study row 2), so that the lines and refusals
// read the same as the command line's for that file.
//
// The answer is computed off the GUI thread, one computation at a time:
// while one runs, only the latest inputs wait, and an answer to inputs that
// have changed since is dropped. setSynchronous(true) computes on the spot
// instead, for tests.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Pool.h"
#include "Variants.h"

template <typename T>
class QFutureWatcher;

class PoolState : public QObject {
    Q_OBJECT
public:
    explicit PoolState(QObject* parent = nullptr);
    ~PoolState() override;

    struct Row {
        std::string label;
        std::vector<std::string> texts;  // one a column of columns(), in its order
        bool operator==(const Row&) const = default;
    };

    // A row that the pool refuses: its place in the table (0-based), the
    // field named (an option name such as "n1", or empty) and the message.
    struct RowRefusal {
        int index = -1;
        std::string field;
        std::string message;
        QString text;  // "row 3 (Study 2), n1: ..." as the command line words it
    };

    struct Answer {
        std::optional<brevant::pool::PoolResult> result;
        QStringList lines;  // the lines without the report
        QString report;     // "report ..."
        std::optional<RowRefusal> refusal;
        QString hint;
    };

    // The inputs of one computation.
    struct Query {
        const brevant::Variant* variant = nullptr;
        brevant::pool::Options options;
        std::vector<Row> rows;
    };

    const brevant::Variant* variant() const { return variant_; }
    // The columns of the rows after the label: the variant's fields, with the
    // counts form's events beside the proportions and the numbers of items
    // of Alphas Independent (pool::studyColumnNames).
    const std::vector<std::string_view>& columns() const { return columns_; }
    const std::vector<Row>& rows() const { return rows_; }
    // The variant's measure in use (its default until one is chosen).
    const brevant::pool::Measure* measure() const;
    const brevant::pool::Options& options() const { return options_; }

    // Adds a study of these entries, labelled "Study N" (N the first number
    // not yet a label). The first row fixes the variant: a study of another
    // variant is not added, and the message says why.
    QString add(const brevant::Variant& variant, const brevant::Entries& entries);
    // Column 0 is the label, column c > 0 the text of columns()[c - 1].
    void setText(int row, int column, const std::string& text);
    void removeRow(int row);
    // Moves a row one place up (-1) or down (+1); false where it cannot.
    bool moveRow(int row, int by);
    void clear();

    // Load...: the rows of a study file's text in place of the table's. A
    // file that pools, or whose every row the table can hold (one variant,
    // no text in a column it does not read), replaces the rows even when a
    // row is refused, so that the refused cell can be mended; any other is
    // not taken, and the table stays as it was.
    struct Loaded {
        bool replaced = false;
        // Why the file does not pool, as brevant-calc pool words it after
        // the file's name ("row 4 (Lee 2019), n1: ..."); empty when it pools.
        std::string message;
        int index = -1;     // the refused row's place in the table, where it is there
        std::string field;  // the column the refusal names, or empty
    };
    Loaded load(std::string_view text);
    // Save...: the study file of the rows (pool::studyFileText); empty when
    // there are none.
    std::string fileText() const;

    void setMeasure(const brevant::pool::Measure* measure);
    void setMethod(brevant::pool::Method method);
    void setKnapp(bool knapp);
    void setBias(bool bias);
    void setLeaveOneOut(bool leaveOneOut);

    Query query() const;
    const Answer& answer() const { return answer_; }
    // Whether a computation is running or waiting.
    bool busy() const;
    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }

    // The answer to a query, as computed off the GUI thread.
    static Answer compute(const Query& query);

signals:
    // Rows were added, removed, moved or cleared (not a text edited).
    void rowsChanged();
    // The options changed (the measure list follows the variant).
    void optionsChanged();
    // A new answer.
    void answered();

private:
    void recompute();
    void startPending();
    void finished();

    void setVariant(const brevant::Variant* variant);

    const brevant::Variant* variant_ = nullptr;
    std::vector<std::string_view> columns_;
    std::vector<Row> rows_;
    brevant::pool::Options options_;
    Answer answer_;
    bool synchronous_ = false;

    unsigned generation_ = 0;
    unsigned runningGeneration_ = 0;
    bool running_ = false;  // until its answer is taken in, not only until it is computed
    std::optional<Query> pending_;
    unsigned pendingGeneration_ = 0;
    QFutureWatcher<Answer>* watcher_ = nullptr;
};
