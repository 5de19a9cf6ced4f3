#include "PlanState.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <string>
#include <vector>

#include "NumberText.h"

using namespace brevant::plan;

namespace {

bool isFieldText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

bool isWord(std::string_view name) { return name == "tails" || name == "direction"; }

QString joined(const QStringList& names) {
    std::vector<std::string> words;
    for (const QString& name : names) words.push_back(name.toStdString());
    return QString::fromStdString(brevant::joinedWithAnd(words));
}

}  // namespace

PlanState::PlanState(QObject* parent) : QObject(parent) {
    watcher_ = new QFutureWatcher<Answer>(this);
    connect(watcher_, &QFutureWatcher<Answer>::finished, this, &PlanState::finished);
    texts_ = {{"alpha", "0.05"}, {"power", "0.80"}, {"tails", "two"},
              {"ratio", "1"},    {"direction", "greater"}, {"neg-per-pos", "1"}};
}

PlanState::~PlanState() = default;

QString PlanState::label(const PlanOption& option) {
    // The settings by short names; their meanings go to the tool tips.
    static const std::pair<std::string_view, const char*> kSettings[] = {
        {"alpha", "Alpha"},
        {"power", "Power"},
        {"tails", "Tails"},
        {"ratio", "Ratio n2/n1"},
        {"direction", "Direction"},
        {"neg-per-pos", "Negatives per positive"},
        {"items1", "Items of test 1"},
        {"items2", "Items of test 2"},
    };
    for (const auto& [name, words] : kSettings)
        if (option.name == name) return QString::fromLatin1(words);
    QString words = QString::fromUtf8(option.meaning.data(), static_cast<qsizetype>(option.meaning.size()));
    if (!words.isEmpty()) words[0] = words[0].toUpper();
    return words;
}

void PlanState::follow(const brevant::Variant& variant, const brevant::Entries& entries) {
    OptionTexts page;
    for (const brevant::Field& field : variant.options)
        page.emplace(std::string(field.name), std::string(entries.text(field.field)));
    if (&variant == variant_ && page == pageTexts_) return;
    variant_ = &variant;
    planVariant_ = findPlanVariant(variant.test, variant.variant);
    pageTexts_ = page;
    // The effect and sizes anew; the settings stay as typed.
    for (auto it = texts_.begin(); it != texts_.end();) {
        const bool setting = it->first == "alpha" || it->first == "power" ||
                             it->first == "tails" || it->first == "ratio" ||
                             it->first == "direction" || it->first == "neg-per-pos";
        it = setting ? std::next(it) : texts_.erase(it);
    }
    alternative_ = 0;
    if (planVariant_) {
        bool second = false;
        for (const Mode m : {Mode::N, Mode::Power, Mode::Effect}) {
            for (auto& [name, text] : prefill(*planVariant_, m, page)) texts_[name] = text;
        }
        for (const PlanOption& o : planOptions(*planVariant_, Mode::N))
            if (o.alternative == 2 && texts_.count(std::string(o.name))) second = true;
        alternative_ = hasAlternatives() ? (second ? 2 : 1) : 0;
    }
    emit formChanged();
    recompute();
}

bool PlanState::hasAlternatives() const {
    if (!planVariant_) return false;
    for (const PlanOption& o : planOptions(*planVariant_, Mode::N))
        if (o.alternative) return true;
    return false;
}

void PlanState::setMode(Mode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    emit formChanged();
    recompute();
}

void PlanState::setAlternative(int alternative) {
    if (alternative == alternative_ || !hasAlternatives()) return;
    alternative_ = alternative;
    emit formChanged();
    recompute();
}

std::vector<PlanOption> PlanState::shownOptions() const {
    std::vector<PlanOption> shown;
    if (!planVariant_) return shown;
    for (const PlanOption& o : planOptions(*planVariant_, mode_))
        if (!o.alternative || o.alternative == alternative_) shown.push_back(o);
    return shown;
}

QString PlanState::text(std::string_view option) const {
    const auto it = texts_.find(option);
    return it == texts_.end() ? QString() : QString::fromStdString(it->second);
}

void PlanState::setText(std::string_view option, const QString& text) {
    const std::string value = text.toStdString();
    const auto it = texts_.find(option);
    if (it != texts_.end() && it->second == value) return;
    texts_[std::string(option)] = value;
    recompute();
}

PlanQuery PlanState::query() const {
    PlanQuery q;
    if (!planVariant_) return q;
    q.test = std::string(planVariant_->test);
    q.variant = std::string(planVariant_->variant);
    q.mode = mode_;
    for (const PlanOption& o : shownOptions()) {
        const auto it = texts_.find(o.name);
        if (it != texts_.end() && !it->second.empty()) q.options.emplace_back(o.name, it->second);
    }
    return q;
}

PlanState::Answer PlanState::compute(const PlanQuery& query) {
    Answer a;
    const PlanOutcome outcome = solve(query);
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) {
        a.refusal = *refusal;
        return a;
    }
    if (const auto* usage = std::get_if<PlanUsageError>(&outcome)) {
        a.hint = QString::fromStdString(usage->message);
        return a;
    }
    a.result = std::get<PlanResult>(outcome);
    const auto curve = powerCurve(query);
    if (const auto* c = std::get_if<PowerCurve>(&curve)) a.curve = curveFigure(*c, query.mode);
    return a;
}

void PlanState::recompute() {
    ++generation_;
    if (!planVariant_) {
        answer_ = {};
        emit answered();
        return;
    }
    // What needs no computation: a text that is no field text, and the
    // inputs still missing.
    const auto shown = shownOptions();
    for (const PlanOption& o : shown) {
        const auto it = texts_.find(o.name);
        if (it == texts_.end() || isWord(o.name) || isFieldText(it->second)) continue;
        answer_ = {};
        answer_.refusal = PlanRefusal{"only digits, \".\" and \"-\" may be entered here",
                                      std::string(o.name)};
        emit answered();
        return;
    }
    QStringList missing;
    for (const PlanOption& o : shown) {
        if (!o.required && !o.alternative) continue;
        const auto it = texts_.find(o.name);
        if (it == texts_.end() || it->second.empty())
            missing << QString::fromUtf8(o.meaning.data(), static_cast<qsizetype>(o.meaning.size()));
    }
    if (!missing.isEmpty()) {
        answer_ = {};
        answer_.hint = QStringLiteral("Enter ") + joined(missing) + QStringLiteral(".");
        emit answered();
        return;
    }
    const PlanQuery q = query();
    if (synchronous_) {
        answer_ = compute(q);
        emit answered();
        return;
    }
    pending_ = q;
    pendingGeneration_ = generation_;
    if (!watcher_->isRunning()) startPending();
}

void PlanState::startPending() {
    if (!pending_) return;
    const PlanQuery q = *pending_;
    runningGeneration_ = pendingGeneration_;
    pending_.reset();
    watcher_->setFuture(QtConcurrent::run([q] { return compute(q); }));
}

void PlanState::finished() {
    if (runningGeneration_ == generation_) {
        answer_ = watcher_->result();
        emit answered();
    }
    startPending();
}

bool PlanState::busy() const { return watcher_->isRunning() || pending_.has_value(); }
