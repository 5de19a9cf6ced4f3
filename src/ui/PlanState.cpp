/*
 * Keeps the Plan window's inputs and answer apart from its widgets. follow() takes the page's
 * variant and entries and refills the effect and size texts, keeping the settings. Each change of
 * mode, alternative or text runs recompute(). recompute() answers on the spot when a text has a
 * wrong character or an input is missing. Otherwise it builds a query and either computes it at
 * once (synchronous) or hands it to a worker through startPending() and finished(). A generation
 * counter, raised on every recompute, tells whether a finished answer still matches the inputs.
 */
#include "PlanState.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <string>
#include <vector>

#include "NumberText.h"

using namespace brevant::plan;

namespace {

// Only the characters are checked, not their order, so "1-.2" passes and is left to the planning
// core. An empty text passes too; emptiness is the missing-input check's business.
bool isFieldText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; });
}

// A setting with a default (alpha, power, tails, ratio, direction,
// neg-per-pos) keeps its text from variant to variant.
bool kept(const PlanOption& o) { return o.role == OptionRole::Setting && !o.defaultText.empty(); }

// The defaults of those settings, from the options of every variant.
OptionTexts defaultSettings() {
    // When options of several variants or modes share a name, emplace keeps the first default met
    // and ignores the later ones.
    OptionTexts texts;
    for (const brevant::Variant& v : brevant::allVariants())
        for (const Mode m : {Mode::N, Mode::Power, Mode::Effect})
            for (const PlanOption& o : planOptions(v, m))
                if (kept(o)) texts.emplace(std::string(o.name), std::string(o.defaultText));
    return texts;
}

// The names go through brevant::joinedWithAnd, so a hint lists them the same way the window's
// alternative captions do.
QString joined(const QStringList& names) {
    std::vector<std::string> words;
    for (const QString& name : names) words.push_back(name.toStdString());
    return QString::fromStdString(brevant::joinedWithAnd(words));
}

}  // namespace

// The watcher is a child of this object and goes with it. Its finished signal leads to finished().
// The texts start as the settings' defaults, so the fields have them before any follow().
PlanState::PlanState(QObject* parent) : QObject(parent) {
    watcher_ = new QFutureWatcher<Answer>(this);
    connect(watcher_, &QFutureWatcher<Answer>::finished, this, &PlanState::finished);
    texts_ = defaultSettings();
}

PlanState::~PlanState() = default;

// Only the first character is upper-cased: a label "alpha" gives "Alpha". With no label the
// meaning is used.
QString PlanState::label(const PlanOption& option) {
    // The settings by short names; their meanings go to the tool tips.
    const std::string_view words = option.label.empty() ? option.meaning : option.label;
    QString text = QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// The variant is compared by address, and the page by the texts of its own option fields.
void PlanState::follow(const brevant::Variant& variant, const brevant::Entries& entries) {
    OptionTexts page;
    for (const brevant::Field& field : variant.options)
        page.emplace(std::string(field.name), std::string(entries.text(field.field)));
    // An unchanged page returns here, so effect and size texts typed in this window survive the
    // main window calling follow() again.
    if (&variant == variant_ && page == pageTexts_) return;
    variant_ = &variant;
    pageTexts_ = page;
    // The effect and sizes anew; the settings stay as typed.
    static const OptionTexts settings = defaultSettings();
    // Every text whose name is not a kept setting is dropped, so the previous variant's effect and
    // size texts never reach a query for this one.
    for (auto it = texts_.begin(); it != texts_.end();)
        it = settings.count(it->first) ? std::next(it) : texts_.erase(it);
    // After the erase only settings and prefilled texts remain. An alternative-2 option holding a
    // text means the page gave that way of the effect, so the form opens on it.
    bool second = false;
    for (const Mode m : {Mode::N, Mode::Power, Mode::Effect})
        for (auto& [name, text] : prefill(variant, m, page)) texts_[name] = text;
    for (const PlanOption& o : planOptions(variant, Mode::N))
        if (o.alternative == 2 && texts_.count(std::string(o.name))) second = true;
    // 0 for a variant without alternatives, else 2 when prefilled that way, else 1.
    alternative_ = hasAlternatives() ? (second ? 2 : 1) : 0;
    // The form is rebuilt before recompute() answers, so a refusal finds its field's label already
    // there.
    emit formChanged();
    recompute();
}

bool PlanState::hasAlternatives() const {
    if (!variant_) return false;
    for (const PlanOption& o : planOptions(*variant_, Mode::N))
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
    // A variant without alternatives keeps alternative_ at 0 whatever is asked.
    if (alternative == alternative_ || !hasAlternatives()) return;
    alternative_ = alternative;
    emit formChanged();
    recompute();
}

std::vector<PlanOption> PlanState::shownOptions() const {
    std::vector<PlanOption> shown;
    if (!variant_) return shown;
    for (const PlanOption& o : planOptions(*variant_, mode_))
        if (!o.alternative || o.alternative == alternative_) shown.push_back(o);
    return shown;
}

QString PlanState::text(std::string_view option) const {
    const auto it = texts_.find(option);
    // An unknown option reads as an empty text.
    return it == texts_.end() ? QString() : QString::fromStdString(it->second);
}

void PlanState::setText(std::string_view option, const QString& text) {
    const std::string value = text.toStdString();
    const auto it = texts_.find(option);
    // An unchanged text starts no computation, so a widget sending its own text back costs
    // nothing.
    if (it != texts_.end() && it->second == value) return;
    texts_[std::string(option)] = value;
    recompute();
}

PlanQuery PlanState::query() const {
    PlanQuery q;
    if (!variant_) return q;
    q.test = std::string(variant_->test);
    q.variant = std::string(variant_->variant);
    q.mode = mode_;
    for (const PlanOption& o : shownOptions()) {
        const auto it = texts_.find(o.name);
        // Empty texts are left out, so the core sees the option as not given rather than as an
        // empty string.
        if (it != texts_.end() && !it->second.empty()) q.options.emplace_back(o.name, it->second);
    }
    return q;
}

PlanState::Answer PlanState::compute(const PlanQuery& query) {
    Answer a;
    PlanAnswer planned = brevant::plan::answer(query);
    // The outcome is one of three: a refusal, a usage error (shown as the hint), or a result with
    // a curve when the core drew one.
    if (const auto* refusal = std::get_if<PlanRefusal>(&planned.outcome)) {
        a.refusal = *refusal;
        return a;
    }
    if (const auto* usage = std::get_if<PlanUsageError>(&planned.outcome)) {
        a.hint = QString::fromStdString(usage->message);
        return a;
    }
    a.result = std::move(std::get<PlanResult>(planned.outcome));
    if (planned.curve) a.curve = curveFigure(*planned.curve, query.mode);
    return a;
}

void PlanState::recompute() {
    // Raised before the early answers too. Otherwise a computation already running would, on
    // finishing, overwrite a refusal or hint given since. The same holds for a query left waiting.
    ++generation_;
    if (!variant_) {
        answer_ = {};
        emit answered();
        return;
    }
    // What needs no computation: a text that is no field text, and the
    // inputs still missing.
    const auto shown = shownOptions();
    // Wrong characters are reported before missing inputs, even while other fields are still
    // empty. Choice texts are choice words and are not checked.
    for (const PlanOption& o : shown) {
        const auto it = texts_.find(o.name);
        if (it == texts_.end() || o.kind == TextKind::Choice || isFieldText(it->second)) continue;
        answer_ = {};
        answer_.refusal =
            PlanRefusal{"only digits, \".\" and \"-\" may be entered here", std::string(o.name)};
        emit answered();
        return;
    }
    QStringList missing;
    for (const PlanOption& o : shown) {
        // An option of the chosen alternative counts as needed even when not marked required.
        if (!o.required && !o.alternative) continue;
        const auto it = texts_.find(o.name);
        if (it == texts_.end() || it->second.empty())
            missing << QString::fromUtf8(o.meaning.data(),
                                         static_cast<qsizetype>(o.meaning.size()));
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
    // A newer query replaces any waiting one, so at most one waits.
    pending_ = q;
    pendingGeneration_ = generation_;
    // While one runs, finished() starts the waiting query.
    if (!running_) startPending();
}

void PlanState::startPending() {
    if (!pending_) return;
    const PlanQuery q = *pending_;
    runningGeneration_ = pendingGeneration_;
    running_ = true;
    pending_.reset();
    // The lambda holds its own copy of the query. compute() is static and reads only that copy.
    watcher_->setFuture(QtConcurrent::run([q] { return compute(q); }));
}

void PlanState::finished() {
    running_ = false;
    // An answer is kept only when no recompute() has happened since it started.
    if (runningGeneration_ == generation_) {
        answer_ = watcher_->result();
        emit answered();
    }
    // Started even when the answer was dropped, so the latest inputs still get answered.
    startPending();
}

bool PlanState::busy() const { return running_ || pending_.has_value(); }
