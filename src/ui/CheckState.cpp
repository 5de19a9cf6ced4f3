/*
 * Runs the checking core over a text, turns each record's line and column places into a span of
 * UTF-16 positions, and keeps one answer for the window to read. check either computes on the spot
 * or queues its request; startPending hands the request to a worker thread, and finished takes the
 * result only if no later check or edit has raised the generation since, then starts whatever is
 * waiting. textEdited raises the generation and drops the waiting request, so rowAt answers -1
 * until the next check. The summary and CSV texts are made from the stored answer.
 */
#include "CheckState.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <string>

using namespace brevant::check;

namespace {

// The length is passed with the data, so the view needs no terminating NUL.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Walks a text forward by the checking core's count of places: LF, CR LF and
// CR each end a line, a column is a character (a surrogate pair is one), and
// a byte order mark at the very start is no column at all.
class Walker {
public:
    explicit Walker(const QString& text) : text_(text) { reset(); }
    void reset() {
        index_ = !text_.isEmpty() && text_[0] == QChar(0xFEFF) ? 1 : 0;
        line_ = column_ = 1;
    }
    // The position of a place; quickest for places in the order of the text.
    qsizetype to(const Place& p) {
        // A place behind the walker restarts it from the top: places out of text order still come
        // out right, at the cost of a rescan.
        if (p.line < line_ || (p.line == line_ && p.column < column_)) reset();
        while (index_ < text_.size() &&
               (line_ < p.line || (line_ == p.line && column_ < p.column))) {
            const QChar c = text_[index_];
            if (c == u'\n' || c == u'\r') {
                // CR LF is one line end, so the line count rises once for the pair.
                const bool crLf =
                    c == u'\r' && index_ + 1 < text_.size() && text_[index_ + 1] == u'\n';
                index_ += crLf ? 2 : 1;
                ++line_;
                column_ = 1;
                continue;
            }
            // A surrogate pair moves two units but counts as one column.
            index_ += width(index_);
            ++column_;
        }
        // A place past the end of the text gives the text's size.
        return index_;
    }
    // The units of the character at a position.
    qsizetype width(qsizetype at) const {
        // Past the end the width is 0, so a span ending there ends at the text's size.
        if (at >= text_.size()) return 0;
        const bool pair =
            text_[at].isHighSurrogate() && at + 1 < text_.size() && text_[at + 1].isLowSurrogate();
        return pair ? 2 : 1;
    }

private:
    const QString& text_;  // outlives the walker
    qsizetype index_ = 0;
    std::uint64_t line_ = 1, column_ = 1;
};

}  // namespace

CheckState::CheckState(QObject* parent) : QObject(parent) {
    watcher_ = new QFutureWatcher<Answer>(this);
    // finished runs on this object's thread, where it may safely replace answer_.
    connect(watcher_, &QFutureWatcher<Answer>::finished, this, &CheckState::finished);
}

CheckState::~CheckState() {
    // The running check holds only its own copies; wait for it so that no
    // thread outlives the program's objects.
    watcher_->waitForFinished();
}

// Reads nothing of any CheckState, so a worker thread can run it while the GUI goes on.
CheckState::Answer CheckState::compute(const QString& text, CheckOptions options) {
    Answer a;
    a.text = text;
    const QByteArray utf8 = text.toUtf8();
    // The callback gathers every record into the answer; it refers to a, which outlives check
    // here.
    TextCheck check(options, [&a](const Record& r) { a.records.push_back(r); });
    check.feed(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    check.finish();
    a.summary = check.summary();
    // Records come in the order of the text.
    Walker walker(a.text);
    for (const Record& r : a.records) {
        Place start, end;
        if (const auto* t = std::get_if<TestRecord>(&r)) {
            start = t->found.start;
            end = t->found.end;
        } else {
            const auto& m = std::get<MeanRecord>(r);
            // A mean record with no start takes a default Place, and one with no end ends where it
            // starts.
            start = m.start.value_or(Place{});
            end = m.end.value_or(start);
        }
        Span s;
        s.begin = walker.to(start);
        const qsizetype last = walker.to(end);
        // The span runs one character past the last place: a record from 1:1 to 1:3 in "abcd"
        // gives begin 0, last 2, end 3, covering "abc".
        s.end = last + walker.width(last);
        a.spans.push_back(s);
    }
    return a;
}

void CheckState::check(const QString& text, bool means, int items, std::uint64_t notUtf8Bytes) {
    CheckOptions options;
    options.means = means;
    // Kept to the same 1 to 1000 as the window's spin box.
    options.items = std::clamp(items, 1, 1000);
    // Raising the generation makes finished drop the answer of any check already running.
    ++generation_;
    stale_ = false;
    if (synchronous_) {
        answer_ = compute(text, options);
        answer_.summary.notUtf8Bytes += notUtf8Bytes;
        answeredOnce_ = true;
        emit answered();
        return;
    }
    // Only the latest request waits: one that was already waiting is replaced.
    pending_ = Request{text, options, notUtf8Bytes};
    pendingGeneration_ = generation_;
    // While a check runs, finished starts this request when that check is done.
    if (!running_) startPending();
}

void CheckState::textEdited() {
    ++generation_;
    // The waiting request is for the text before this edit, so it is not run at all.
    pending_.reset();
    stale_ = true;
}

void CheckState::startPending() {
    if (!pending_) return;
    // The worker gets its own copy of the request, so later requests cannot touch it.
    Request r = std::move(*pending_);
    runningGeneration_ = pendingGeneration_;
    // Set before the worker starts, so busy() is true from here until finished.
    running_ = true;
    pending_.reset();
    watcher_->setFuture(QtConcurrent::run([r] {
        Answer a = compute(r.text, r.options);
        a.summary.notUtf8Bytes += r.notUtf8Bytes;
        return a;
    }));
}

void CheckState::finished() {
    running_ = false;
    // A result whose generation is behind was asked for before a later check or edit, and is
    // dropped.
    if (runningGeneration_ == generation_) {
        answer_ = watcher_->result();
        answeredOnce_ = true;
        emit answered();
    }
    // Whatever request came in while this one ran starts now.
    startPending();
}

bool CheckState::busy() const { return running_ || pending_.has_value(); }

int CheckState::rowAt(qsizetype position) const {
    if (stale_) return -1;
    const auto& spans = answer_.spans;
    // The last record that begins at or before the position.
    const auto it = std::upper_bound(spans.begin(), spans.end(), position,
                                     [](qsizetype p, const Span& s) { return p < s.begin; });
    // The position lies before the first span.
    if (it == spans.begin()) return -1;
    const auto& s = *std::prev(it);
    // With spans [0,3) and [5,8), position 4 finds the first span but lies past its end, so the
    // answer is -1.
    return position < s.end ? static_cast<int>(std::prev(it) - spans.begin()) : -1;
}

QString CheckState::verdictOf(const Record& record) {
    if (const auto* t = std::get_if<TestRecord>(&record)) return qs(verdictText(t->verdict));
    return std::get<MeanRecord>(record).check.possible ? QStringLiteral("possible")
                                                       : QStringLiteral("impossible");
}

QStringList CheckState::cells(const Record& record) {
    const auto where = [](const std::optional<Place>& p) {
        // A missing place gives an empty cell.
        return p ? QString::number(p->line) + u':' + QString::number(p->column) : QString();
    };
    if (const auto* t = std::get_if<TestRecord>(&record)) {
        const FoundTest& f = t->found;
        QString reported = qs(comparisonText(f.pComparison));
        // An Ns comparison carries no p; otherwise an exponent of -3 appends "e-3".
        if (f.pComparison != Comparison::Ns) {
            reported += u' ' + qs(f.p.text);
            if (f.p.exponent != 0) reported += u'e' + QString::number(f.p.exponent);
        }
        QStringList notes;
        for (const std::string& n : t->notes) notes << qs(n);
        return {where(f.start),
                qs(f.text),
                qs(f.label),
                reported,
                qs(pText(t->p)) + (t->tail == Tail::One ? QStringLiteral(" one-sided") : QString()),
                qs(pText(t->pMin)) + QStringLiteral(" to ") + qs(pText(t->pMax)),
                verdictOf(record),
                notes.join(QStringLiteral("; "))};
    }
    const auto& m = std::get<MeanRecord>(record);
    // A mean record with no place shows its option text in the Where column.
    return {m.start ? where(m.start) : qs(m.option),
            qs(m.text),
            m.sd ? QStringLiteral("GRIMMER") : QStringLiteral("GRIM"),
            QString(),
            QString(),
            QString(),
            verdictOf(record),
            qs(meanDetail(m))};
}

QString CheckState::summaryText() const {
    // Empty until the first answer has been taken.
    return answeredOnce_ ? qs(plainSummary(answer_.summary)) : QString();
}

QString CheckState::csv() const {
    // The header comes first and every line ends in a newline.
    std::string out = csvHeader() + "\n";
    for (const Record& r : answer_.records) out += csvRow(r) + "\n";
    return qs(out);
}
