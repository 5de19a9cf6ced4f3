#include "PoolState.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

#include "NumberText.h"

namespace pool = brevant::pool;

namespace {

// The row of the CSV file that holds the study at this place of the table.
std::size_t fileRow(std::size_t index) { return index + 2; }

}  // namespace

PoolState::PoolState(QObject* parent) : QObject(parent) {
    watcher_ = new QFutureWatcher<Answer>(this);
    connect(watcher_, &QFutureWatcher<Answer>::finished, this, &PoolState::finished);
}

PoolState::~PoolState() = default;

const pool::Measure* PoolState::measure() const {
    if (!variant_) return nullptr;
    return options_.measure ? options_.measure : &pool::measuresOf(*variant_).front();
}

QString PoolState::add(const brevant::Variant& variant, const brevant::Entries& entries) {
    if (variant_ && !rows_.empty() && &variant != variant_)
        return QStringLiteral("The pool holds %1 %2; this page is %3 %4.")
            .arg(QString::fromUtf8(variant_->test.data(), qsizetype(variant_->test.size())),
                 QString::fromUtf8(variant_->variant.data(), qsizetype(variant_->variant.size())),
                 QString::fromUtf8(variant.test.data(), qsizetype(variant.test.size())),
                 QString::fromUtf8(variant.variant.data(), qsizetype(variant.variant.size())));
    if (&variant != variant_) {
        variant_ = &variant;
        options_.measure = nullptr;
        emit optionsChanged();
    }
    Row row;
    for (int n = 1;; ++n) {
        row.label = "Study " + std::to_string(n);
        if (std::none_of(rows_.begin(), rows_.end(),
                         [&](const Row& r) { return r.label == row.label; }))
            break;
    }
    for (const brevant::Field& field : variant.options)
        row.texts.emplace_back(entries.text(field.field));
    rows_.push_back(std::move(row));
    emit rowsChanged();
    recompute();
    return {};
}

void PoolState::setText(int row, int column, const std::string& text) {
    if (row < 0 || row >= int(rows_.size()) || column < 0) return;
    Row& r = rows_[std::size_t(row)];
    if (column > int(r.texts.size())) return;
    std::string& target = column == 0 ? r.label : r.texts[std::size_t(column - 1)];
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
    emit optionsChanged();
    recompute();
}

void PoolState::setKnapp(bool knapp) {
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
    Query q{variant_, options_, rows_};
    q.options.measure = measure();
    return q;
}

PoolState::Answer PoolState::compute(const Query& q) {
    Answer a;
    if (!q.variant || q.rows.empty()) {
        a.hint = QStringLiteral("Add studies: calculate a result on a page, then press Add this "
                                "result.");
        return a;
    }
    const brevant::Variant& variant = *q.variant;
    const pool::Measure& measure = q.options.measure ? *q.options.measure
                                                     : pool::measuresOf(variant).front();
    std::vector<pool::Study> studies;
    std::vector<std::size_t> rows;
    std::vector<std::pair<std::string, std::size_t>> labels;
    for (std::size_t i = 0; i < q.rows.size(); ++i) {
        const Row& row = q.rows[i];
        const auto refuse = [&](std::string message, std::string field) {
            std::string where = "row " + std::to_string(fileRow(i));
            if (!row.label.empty()) where += " (" + row.label + ")";
            if (!field.empty()) where += ", " + field;
            a.refusal = RowRefusal{int(i), field, message,
                                   QString::fromStdString(where + ": " + message)};
            return a;
        };
        if (auto why = pool::labelRefusal(row.label, labels); !why.empty())
            return refuse(std::move(why), {});
        pool::StudyText text;
        text.label = row.label;
        for (std::size_t f = 0; f < variant.options.size() && f < row.texts.size(); ++f) {
            const brevant::Field& field = variant.options[f];
            if (!brevant::isFieldText(row.texts[f]))
                return refuse("column " + std::string(field.name) + " " +
                                  brevant::notFieldText(row.texts[f]),
                              std::string(field.name));
            text.entries.set(field.field, row.texts[f]);
        }
        auto read = pool::readStudy(variant, measure, text);
        if (const auto* refusal = std::get_if<brevant::Refusal>(&read))
            return refuse(refusal->message,
                          refusal->field.empty()
                              ? std::string()
                              : std::string(variant.optionNameFor(refusal->field)));
        studies.push_back(std::move(std::get<pool::Study>(read)));
        rows.push_back(fileRow(i));
        labels.emplace_back(row.label, fileRow(i));
    }
    if (studies.size() < 2) {
        a.hint = QStringLiteral("A pool needs at least 2 studies; add another.");
        return a;
    }
    pool::Options options = q.options;
    options.measure = &measure;
    a.result = pool::pool(variant, measure, options, std::move(studies), std::move(rows));
    // The very text that brevant-calc pool prints: the lines, then the report.
    a.lines = QString::fromStdString(pool::poolText(*a.result)).split(u'\n', Qt::SkipEmptyParts);
    a.report = a.lines.takeLast();
    return a;
}

void PoolState::recompute() {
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
    running_ = true;
    pending_.reset();
    watcher_->setFuture(QtConcurrent::run([q = std::move(q)] { return compute(q); }));
}

void PoolState::finished() {
    running_ = false;
    // An answer to inputs that have changed since is dropped.
    if (runningGeneration_ == generation_) {
        answer_ = watcher_->result();
        emit answered();
    }
    startPending();
}

bool PoolState::busy() const { return running_ || pending_.has_value(); }
