// What the Check Text window shows, held apart from the window: the records
// of the last text checked (the same records, in the same order, as
// brevant-calc check gives for it), where each one stands in that text, the
// texts of the table's cells and of the summary line, and whether the text
// has been edited since.
//
// A check runs off the GUI thread, one at a time: while one runs, only the
// latest text waits, and an answer to a text that has been checked again or
// edited since is dropped. setSynchronous(true) checks on the spot instead,
// for tests.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "CheckText.h"

template <typename T>
class QFutureWatcher;

class CheckState : public QObject {
    Q_OBJECT
public:
    explicit CheckState(QObject* parent = nullptr);
    ~CheckState() override;

    // Where a record stands in the text checked: from begin to before end,
    // in the text's UTF-16 units (the editor's positions).
    struct Span {
        qsizetype begin = 0, end = 0;
    };
    struct Answer {
        QString text;  // the text checked
        std::vector<brevant::check::Record> records;
        std::vector<Span> spans;  // one a record
        brevant::check::Summary summary;
    };

    // Checks a text with these options (alpha stays at .05, as the command
    // line has it by default). notUtf8Bytes: bytes of the file the text was
    // read from that were not UTF-8, each now a U+FFFD of the text, for the
    // summary to count as brevant-calc check counts them.
    void check(const QString& text, bool means, int items, std::uint64_t notUtf8Bytes = 0);
    // The text has been edited: the answer shown no longer fits it, and an
    // answer still to come is dropped.
    void textEdited();

    const Answer& answer() const { return answer_; }
    // Whether the text has been edited since the answer (or the check
    // still running) was asked for.
    bool stale() const { return stale_; }
    // Whether a check is running or waiting.
    bool busy() const;
    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }

    // The row of the record whose text holds the position, or -1.
    int rowAt(qsizetype position) const;
    // The cells of a record's row: where (line:column), found, test,
    // reported p, recomputed p, range, verdict, notes.
    static QStringList cells(const brevant::check::Record& record);
    // The verdict's word: consistent, ..., possible, impossible.
    static QString verdictOf(const brevant::check::Record& record);
    // The summary line as brevant-calc check prints it; empty before a check.
    QString summaryText() const;
    // The records as CSV, with the header.
    QString csv() const;

    // The answer for a text, as computed off the GUI thread.
    static Answer compute(const QString& text, brevant::check::CheckOptions options);

signals:
    // A new answer.
    void answered();

private:
    struct Request {
        QString text;
        brevant::check::CheckOptions options;
        std::uint64_t notUtf8Bytes = 0;
    };
    void startPending();
    void finished();

    Answer answer_;
    bool answeredOnce_ = false;
    bool stale_ = false;
    bool synchronous_ = false;
    unsigned generation_ = 0;
    // A check has been started and its answer not yet taken. (The watcher
    // stops running before its finished() arrives, so it cannot tell.)
    bool running_ = false;
    unsigned runningGeneration_ = 0;
    std::optional<Request> pending_;
    unsigned pendingGeneration_ = 0;
    QFutureWatcher<Answer>* watcher_ = nullptr;
};
