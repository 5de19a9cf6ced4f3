/*
 * Holds the Pool window's variant, rows and options, and turns each edit or option change into a
 * recompute. A recompute snapshots everything into a Query and pools it with the static compute,
 * either at once when synchronous or on a QtConcurrent thread watched by a QFutureWatcher.
 * generation_ counts changes; only one computation runs at a time, and a newer Query replaces any
 * one still waiting in pending_. finished keeps a result only if its generation is still current,
 * then starts whatever waits. Loading and saving go through the pooling core's study-file
 * functions, so the table reads rows the same way a file does.
 */
#include "PoolState.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

#include "NumberText.h"
#include "StudyFile.h"

namespace pool = brevant::pool;

namespace {

// The place in the table of the study in this row of the CSV file.
int tableIndex(std::size_t fileRow) { return int(fileRow) - 2; }

// Copies labels and texts into StudyRows in table order; the variant pointer is only passed along,
// not owned.
pool::StudyRows studyRowsOf(const brevant::Variant* variant,
                            const std::vector<PoolState::Row>& rows) {
    pool::StudyRows out;
    out.variant = variant;
    for (const PoolState::Row& row : rows) {
        out.labels.push_back(row.label);
        out.texts.push_back(row.texts);
    }
    return out;
}

}  // namespace

PoolState::PoolState(QObject* parent) : QObject(parent) {
    // The watcher is parented to this object, so it goes with it, and its finished signal drives
    // finished().
    watcher_ = new QFutureWatcher<Answer>(this);
    connect(watcher_, &QFutureWatcher<Answer>::finished, this, &PoolState::finished);
}

PoolState::~PoolState() = default;

const pool::Measure* PoolState::measure() const {
    if (!variant_) return nullptr;
    // With no measure chosen, the variant's first measure is the default.
    return options_.measure ? options_.measure : &pool::measuresOf(*variant_).front();
}

QString PoolState::add(const brevant::Variant& variant, const brevant::Entries& entries) {
    // Variants are compared by address, and a different variant is refused only while rows exist.
    // With an empty table, any variant is taken, and setVariant resets the columns and the
    // measure.
    if (variant_ && !rows_.empty() && &variant != variant_)
        return QStringLiteral("The pool holds %1 %2; this page is %3 %4.")
            .arg(QString::fromUtf8(variant_->test.data(), qsizetype(variant_->test.size())),
                 QString::fromUtf8(variant_->variant.data(), qsizetype(variant_->variant.size())),
                 QString::fromUtf8(variant.test.data(), qsizetype(variant.test.size())),
                 QString::fromUtf8(variant.variant.data(), qsizetype(variant.variant.size())));
    setVariant(&variant);
    Row row;
    // Takes the first unused number. For example, with "Study 1" and "Study 3" taken, the new row
    // is "Study 2".
    for (int n = 1;; ++n) {
        row.label = "Study " + std::to_string(n);
        if (std::none_of(rows_.begin(), rows_.end(),
                         [&](const Row& r) { return r.label == row.label; }))
            break;
    }
    // The page's fields; the counts and the items, which no page has, stay empty.
    for (const std::string_view name : columns_) {
        const brevant::Field* field = variant.option(name);
        // A column with no matching option on the variant gets an empty text; the view returned by
        // entries is copied into the row's string.
        row.texts.emplace_back(field ? entries.text(field->field) : std::string_view());
    }
    rows_.push_back(std::move(row));
    emit rowsChanged();
    recompute();
    return {};
}

void PoolState::setText(int row, int column, const std::string& text) {
    if (row < 0 || row >= int(rows_.size()) || column < 0) return;
    Row& r = rows_[std::size_t(row)];
    // A column equal to the number of texts is the last text; anything larger is ignored.
    if (column > int(r.texts.size())) return;
    std::string& target = column == 0 ? r.label : r.texts[std::size_t(column - 1)];
    // An unchanged text triggers no recompute; an edit emits no rowsChanged.
    if (target == text) return;
    target = text;
    recompute();
}

void PoolState::removeRow(int row) {
    if (row < 0 || row >= int(rows_.size())) return;
    rows_.erase(rows_.begin() + row);
    emit rowsChanged();
    recompute();
}

bool PoolState::moveRow(int row, int by) {
    const int to = row + by;
    // Swaps with the row `by` places away; both places must be inside the table.
    if (row < 0 || row >= int(rows_.size()) || to < 0 || to >= int(rows_.size())) return false;
    std::swap(rows_[std::size_t(row)], rows_[std::size_t(to)]);
    emit rowsChanged();
    recompute();
    return true;
}

void PoolState::clear() {
    rows_.clear();
    emit rowsChanged();
    recompute();
}

void PoolState::setVariant(const brevant::Variant* variant) {
    // A new variant rebuilds the columns and returns the measure to its default. The rows are left
    // as they are; add calls this only with a matching variant or an empty table, and load
    // replaces the rows right after.
    if (variant == variant_) return;
    variant_ = variant;
    columns_ = variant ? pool::studyColumnNames(*variant) : std::vector<std::string_view>();
    options_.measure = nullptr;
    emit optionsChanged();
}

PoolState::Loaded PoolState::load(std::string_view text) {
    Loaded loaded;
    auto records = pool::readRecords(text);
    if (const auto* error = std::get_if<std::string>(&records)) {
        loaded.message = *error;
        return loaded;
    }
    const pool::Records& file = std::get<pool::Records>(records);
    const std::optional<pool::StudyRows> rows = pool::studyRows(file);
    // The file is read with the measure in use when it holds the same
    // variant, as the table then reads it.
    std::optional<std::string_view> measure;
    // A chosen measure is passed on only when the file holds the current variant; otherwise the
    // file is read with its own or its default measure.
    if (rows && rows->variant == variant_ && options_.measure) measure = options_.measure->code;
    const auto read = pool::readStudyFile(file, measure);
    if (const auto* refusal = std::get_if<pool::FileRefusal>(&read)) {
        loaded.message = pool::refusalText(*refusal);
        if (refusal->row) {
            // File row 2, the first study, is table index 0, so file row 5 is index 3; with no row
            // named, the index stays -1.
            loaded.index = tableIndex(refusal->row);
            loaded.field = refusal->field;
        }
    }
    // When the rows can't be held, the row place is cleared so nothing points into a table that
    // was not replaced, and the table stays as it was.
    if (!rows || !rows->variant) {
        loaded.index = -1;
        loaded.field.clear();
        return loaded;
    }
    setVariant(rows->variant);
    rows_.clear();
    // The rows are replaced even when a row was refused, so the refused cell can be mended in the
    // table.
    for (std::size_t i = 0; i < rows->labels.size(); ++i)
        rows_.push_back(Row{rows->labels[i], rows->texts[i]});
    loaded.replaced = true;
    emit rowsChanged();
    recompute();
    return loaded;
}

std::string PoolState::fileText() const {
    if (!variant_ || rows_.empty()) return {};
    return pool::studyFileText(studyRowsOf(variant_, rows_));
}

void PoolState::setMeasure(const pool::Measure* measure) {
    if (measure == options_.measure) return;
    options_.measure = measure;
    recompute();
}

void PoolState::setMethod(pool::Method method) {
    if (method == options_.method) return;
    options_.method = method;
    // Knapp-Hartung goes with a random-effects method only.
    if (method == pool::Method::FE) options_.knapp = false;
    // optionsChanged is emitted because choosing FE may also have switched Knapp-Hartung off.
    emit optionsChanged();
    recompute();
}

void PoolState::setKnapp(bool knapp) {
    // Switching Knapp-Hartung on is ignored while the method is FE.
    if (knapp == options_.knapp || (knapp && options_.method == pool::Method::FE)) return;
    options_.knapp = knapp;
    recompute();
}

void PoolState::setBias(bool bias) {
    if (bias == options_.bias) return;
    options_.bias = bias;
    recompute();
}

void PoolState::setLeaveOneOut(bool leaveOneOut) {
    if (leaveOneOut == options_.leaveOneOut) return;
    options_.leaveOneOut = leaveOneOut;
    recompute();
}

PoolState::Query PoolState::query() const {
    // Copies the rows and options by value, so the worker thread never reads the live rows_; the
    // measure is resolved to the default when none is chosen.
    Query q{variant_, options_, rows_};
    q.options.measure = measure();
    return q;
}

// Static and reading only its Query, so it can run on any thread.
PoolState::Answer PoolState::compute(const Query& q) {
    Answer a;
    if (!q.variant || q.rows.empty()) {
        a.hint = QStringLiteral(
            "Add studies: calculate a result on a page, then press Add this "
            "result.");
        return a;
    }
    // The rows are read as brevant-calc pool reads the file that Save...
    // writes of them: by the same function, row by row.
    const pool::Measure& measure =
        q.options.measure ? *q.options.measure : pool::measuresOf(*q.variant).front();
    auto read =
        pool::readStudyFile(pool::studyRecords(studyRowsOf(q.variant, q.rows)), measure.code);
    if (const auto* refusal = std::get_if<pool::FileRefusal>(&read)) {
        // A refusal of the whole pool becomes a hint; any other refusal names the row, with -1
        // when no row is given.
        if (refusal->kind == pool::FileRefusal::Kind::Pool) {
            a.hint = QStringLiteral("A pool needs at least 2 studies; add another.");
            return a;
        }
        a.refusal =
            RowRefusal{refusal->row ? tableIndex(refusal->row) : -1, refusal->field,
                       refusal->message, QString::fromStdString(pool::refusalText(*refusal))};
        return a;
    }
    auto& file = std::get<pool::StudyFile>(read);
    pool::Options options = q.options;
    // The measure the file reader settled on replaces the query's measure for pooling.
    options.measure = file.measure;
    a.result = pool::pool(*file.variant, *file.measure, options, std::move(file.studies),
                          std::move(file.rows));
    // The very text that brevant-calc pool prints: the lines, then the report.
    a.lines = QString::fromStdString(pool::poolText(*a.result)).split(u'\n', Qt::SkipEmptyParts);
    a.report = a.lines.takeLast();
    return a;
}

void PoolState::recompute() {
    // The generation is bumped first, so an answer still running is marked stale. For example,
    // with edits A, B and C while A runs: C replaces B in pending_, A's answer is dropped, then C
    // runs and is shown, and B is never computed.
    ++generation_;
    const Query q = query();
    if (synchronous_) {
        answer_ = compute(q);
        emit answered();
        return;
    }
    pending_ = q;
    pendingGeneration_ = generation_;
    if (!running_) startPending();
}

void PoolState::startPending() {
    if (!pending_) return;
    Query q = std::move(*pending_);
    runningGeneration_ = pendingGeneration_;
    // running_ is set before the future starts, so recompute during the run only queues.
    running_ = true;
    pending_.reset();
    watcher_->setFuture(QtConcurrent::run([q = std::move(q)] { return compute(q); }));
}

void PoolState::finished() {
    // running_ is cleared before startPending, which sets it again when a query is waiting, so
    // busy stays true across the handover.
    running_ = false;
    // An answer to inputs that have changed since is dropped.
    if (runningGeneration_ == generation_) {
        answer_ = watcher_->result();
        emit answered();
    }
    startPending();
}

bool PoolState::busy() const { return running_ || pending_.has_value(); }
