/*
 * Builds the Plan window once, then follows its PlanState through two signals. formChanged
 * rebuilds the heading, the checked mode, the alternative row and the whole form of fields.
 * answered fills the refusal labels, hint, result lines, approximate note and curve. Edits go
 * straight to the state (setMode, setAlternative, setText), whose answers come back through those
 * signals, so the widgets compute nothing. The maps fields_, editors_ and refusals_ are keyed by
 * option name and refilled on each rebuild. The accessors read back only what is shown, giving
 * empty text for hidden labels.
 */
#include "PlanWnd.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CharacterLimit.h"
#include "WindowPlacement.h"
#include "Feedback.h"
#include "FieldKeys.h"
#include "FigurePictures.h"
#include "NumberText.h"
#include "PlanState.h"

using namespace brevant::plan;

namespace {

// A string_view need not end in a null character, so its size is passed along with its data.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Counts and numbers of items are whole numbers: their fields take digits only.
bool isCount(const PlanOption& o) { return o.kind == TextKind::Count || o.kind == TextKind::Items; }

}  // namespace

PlanWnd::PlanWnd(PlanState* state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state ? state : new PlanState(this)) {
    windows::setUpSecondary(*this, QStringLiteral("PlanWnd"), QStringLiteral("Brevant Plan"));

    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("headingLabel"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);

    auto* modeBox = new QGroupBox(QStringLiteral("Solve for"), this);
    modeBox->setObjectName(QStringLiteral("modeBox"));
    auto* modeRow = new QHBoxLayout(modeBox);
    modes_ = new QButtonGroup(this);
    // Each button's id is its Mode as an int, so idToggled maps straight back to a mode. The "&"
    // letters give Alt+S, Alt+P and Alt+E.
    const struct {
        Mode mode;
        const char* name;
        const char* caption;
    } modes[] = {{Mode::N, "modeN", "&Sample size"},
                 {Mode::Power, "modePower", "&Power"},
                 {Mode::Effect, "modeEffect", "Smallest &effect"}};
    for (const auto& m : modes) {
        auto* radio = new QRadioButton(QString::fromLatin1(m.caption), modeBox);
        radio->setObjectName(QLatin1String(m.name));
        modes_->addButton(radio, static_cast<int>(m.mode));
        modeRow->addWidget(radio);
    }
    // Checked before the connect below, so this first check sends nothing to the state.
    modes_->button(static_cast<int>(state_->mode()))->setChecked(true);
    connect(modes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A switch toggles two buttons; only the one turned on sets the mode.
        if (on) state_->setMode(static_cast<Mode>(id));
    });
    layout->addWidget(modeBox);

    alternativeRow_ = new QWidget(this);
    alternativeRow_->setObjectName(QStringLiteral("alternativeRow"));
    auto* altRow = new QHBoxLayout(alternativeRow_);
    altRow->setContentsMargins(0, 0, 0, 0);
    auto* altGroup = new QButtonGroup(alternativeRow_);
    alternative1_ = new QRadioButton(alternativeRow_);
    alternative1_->setObjectName(QStringLiteral("alternative1"));
    alternative2_ = new QRadioButton(alternativeRow_);
    alternative2_->setObjectName(QStringLiteral("alternative2"));
    // Ids 1 and 2 are PlanState's alternative numbers, passed on unchanged.
    altGroup->addButton(alternative1_, 1);
    altGroup->addButton(alternative2_, 2);
    auto* altCaption = new QLabel(QStringLiteral("Effect given as:"), alternativeRow_);
    altRow->addWidget(altCaption);
    altRow->addWidget(alternative1_);
    altRow->addWidget(alternative2_);
    altRow->addStretch();
    connect(altGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) state_->setAlternative(id);
    });
    layout->addWidget(alternativeRow_);

    // The rebuilt form goes here each time, keeping its place between the alternative row and the
    // hint.
    formHolder_ = new QVBoxLayout;
    layout->addLayout(formHolder_);

    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("hintLabel"));
    hint_->setWordWrap(true);
    layout->addWidget(hint_);

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("resultLabel"));
    result_->setAccessibleName(QStringLiteral("Plan result"));
    result_->setTextFormat(Qt::PlainText);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result_->setFocusPolicy(Qt::StrongFocus);
    result_->setWordWrap(true);
    layout->addWidget(result_);

    approximate_ = new QLabel(this);
    approximate_->setObjectName(QStringLiteral("approximateLabel"));
    approximate_->setWordWrap(true);
    layout->addWidget(approximate_);

    picture_ = new PowerCurvePicture(this);
    layout->addWidget(picture_, 1);

    connect(state_, &PlanState::formChanged, this, &PlanWnd::rebuildForm);
    connect(state_, &PlanState::answered, this, &PlanWnd::showAnswer);
    rebuildForm();
    showAnswer();
}

void PlanWnd::rebuildForm() {
    const brevant::Variant* variant = state_->variant();
    heading_->setText(variant ? QString::fromStdString(variant->heading())
                              : QStringLiteral("No variant chosen"));
    // Checking the button fires idToggled and so setMode() with the mode it already has, which
    // returns at once.
    if (auto* b = modes_->button(static_cast<int>(state_->mode())); b && !b->isChecked())
        b->setChecked(true);

    // The alternative ways of giving the effect: the first option's name
    // ("d"), or the names of the others ("m1, m2 and sd").
    // (Mode effect solves the effect and takes none of them.)
    bool alternatives = false;
    if (variant)
        for (const PlanOption& o : planOptions(*variant, state_->mode()))
            alternatives |= o.alternative != 0;
    alternativeRow_->setVisible(alternatives);
    if (alternatives) {
        QStringList first;
        std::vector<std::string> second;
        // The captions come from the sample-size options. A leading "&" makes each caption's first
        // letter its Alt shortcut.
        for (const PlanOption& o : planOptions(*variant, Mode::N)) {
            if (o.alternative == 1) first << qs(o.name);
            if (o.alternative == 2) second.emplace_back(o.name);
        }
        const QString secondWords = QString::fromStdString(brevant::joinedWithAnd(second));
        alternative1_->setText(QStringLiteral("&") + first.join(QStringLiteral(", ")));
        alternative2_->setText(QStringLiteral("&") + secondWords);
        alternative1_->setAccessibleName(QStringLiteral("Effect given as ") + first.join(", "));
        alternative2_->setAccessibleName(QStringLiteral("Effect given as ") + secondWords);
        QRadioButton* chosen = state_->alternative() == 2 ? alternative2_ : alternative1_;
        // As with the mode, a check here comes back to setAlternative() with an unchanged value
        // and stops there.
        if (!chosen->isChecked()) chosen->setChecked(true);
    }

    // The fields anew.
    if (form_) {
        form_->hide();
        // Hidden at once, deleted once control returns to the event loop.
        form_->deleteLater();
    }
    // The maps are emptied so nothing points into the old form.
    fields_.clear();
    editors_.clear();
    refusals_.clear();
    form_ = new QWidget(this);
    form_->setObjectName(QStringLiteral("planForm"));
    auto* form = new QFormLayout(form_);
    form->setContentsMargins(0, 0, 0, 0);
    // The tab order goes on from the last control above the form: the second alternative, or
    // without that row the "Smallest effect" button.
    QWidget* previous = alternatives ? static_cast<QWidget*>(alternative2_)
                                     : modes_->button(static_cast<int>(Mode::Effect));
    for (const PlanOption& o : state_->shownOptions()) {
        const std::string name(o.name);
        const QString words = PlanState::label(o);
        QWidget* editor = nullptr;
        if (o.kind == TextKind::Choice) {
            auto* box = new QComboBox(form_);
            for (const Choice& c : o.choices) box->addItem(qs(c.words), qs(c.word));
            // findData gives -1 when the stored text is no choice word; std::max then shows the
            // first item.
            box->setCurrentIndex(std::max(0, box->findData(state_->text(o.name))));
            connect(box, &QComboBox::currentIndexChanged, this,
                    [this, box, name] { state_->setText(name, box->currentData().toString()); });
            editor = box;
        } else {
            auto* edit = new QLineEdit(form_);
            edit->setText(state_->text(o.name));
            const bool count = isCount(o);
            auto* limit =
                new CharacterLimit(edit, count ? (o.role == OptionRole::Size ? 7 : 4) : 10);
            limit->setDigitsOnly(count);
            new FieldKeys(edit,
                          count ? brevant::Characters::Digits : brevant::Characters::SignedDecimal);
            // textEdited fires only on typing, so the setText() above sends nothing back to the
            // state.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, name](const QString& text) { state_->setText(name, text); });
            fields_[name] = edit;
            editor = edit;
        }
        // Option "alpha" gives "alphaField" here and "alphaRefusal" below; the accessors and tests
        // find widgets by these names.
        editor->setObjectName(QString::fromStdString(name) + QStringLiteral("Field"));
        editor->setAccessibleName(words);
        const QString meaning = qs(o.meaning);
        editor->setAccessibleDescription(meaning);
        editor->setToolTip(meaning);
        editors_[name] = editor;
        // The caption beside its field (a screen reader finds a list's
        // label among its siblings), the refusal on a row of its own under it.
        auto* caption = new QLabel(words + QStringLiteral(":"), form_);
        caption->setBuddy(editor);
        caption->setToolTip(meaning);
        form->addRow(caption, editor);
        auto* refusal = new QLabel(form_);
        refusal->setObjectName(QString::fromStdString(name) + QStringLiteral("Refusal"));
        refusal->setWordWrap(true);
        // Shown by showAnswer() only while this option is refused.
        refusal->hide();
        form->addRow(refusal);
        refusals_[name] = refusal;
        setTabOrder(previous, editor);
        previous = editor;
    }
    // After the fields come the result and the curve. The result takes focus so its lines can be
    // reached and selected by keyboard.
    setTabOrder(previous, result_);
    setTabOrder(result_, picture_);
    formHolder_->addWidget(form_);
    // The new rows are empty until now; this puts the current answer's refusal under its field.
    showAnswer();
}

void PlanWnd::showAnswer() {
    const PlanState::Answer& a = state_->answer();
    for (auto& [name, label] : refusals_) {
        label->clear();
        // Every refusal is cleared first, so one from an earlier answer never stays.
        label->hide();
    }
    // A field's description is what it means, or while it is refused, why.
    for (auto& [name, editor] : editors_) editor->setAccessibleDescription(editor->toolTip());
    QString hint = a.hint;
    if (a.refusal) {
        const auto it = refusals_.find(a.refusal->option);
        const QString message = QString::fromStdString(a.refusal->message);
        if (it != refusals_.end()) {
            it->second->setText(message);
            it->second->show();
            editors_.at(a.refusal->option)->setAccessibleDescription(message);
        } else {
            hint = message;
        }
    }
    hint_->setText(hint);
    hint_->setVisible(!hint.isEmpty());
    QStringList lines;
    if (a.result)
        for (const std::string& line : planLines(*a.result)) lines << QString::fromStdString(line);
    // Plain text, one line each; resultLines() splits at '\n' again.
    result_->setText(lines.join(QLatin1Char('\n')));
    // Its name is "Plan result": the lines are read as its description.
    result_->setAccessibleDescription(lines.join(QStringLiteral("; ")));
    result_->setVisible(!lines.isEmpty());
    // Needs the flag and a plan as well, since the note is read from the plan.
    const bool approximate = a.result && a.result->approximate && a.result->plan;
    approximate_->setText(approximate ? QStringLiteral("approximate: ") + qs(a.result->plan->note)
                                      : QString());
    approximate_->setVisible(approximate);
    if (a.curve) {
        picture_->setFigure(*a.curve);
    } else {
        brevant::PowerCurveFigure none;
        // The reason follows the answer: a refusal first, then a result without a curve, else
        // inputs still missing.
        none.reason = a.refusal  ? "no curve for a refused input"
                      : a.result ? "power cannot be computed over this range"
                                 : "no curve until the inputs are complete";
        picture_->setFigure(none);
    }
}

QLineEdit* PlanWnd::field(const std::string& option) const {
    const auto it = fields_.find(option);
    return it == fields_.end() ? nullptr : it->second;
}

QString PlanWnd::refusalText(const std::string& option) const {
    const auto it = refusals_.find(option);
    return it == refusals_.end() || it->second->isHidden() ? QString() : it->second->text();
}

QString PlanWnd::hintText() const { return hint_->isHidden() ? QString() : hint_->text(); }

QStringList PlanWnd::resultLines() const {
    return result_->text().isEmpty() ? QStringList() : result_->text().split(QLatin1Char('\n'));
}

QString PlanWnd::approximateText() const {
    return approximate_->isHidden() ? QString() : approximate_->text();
}

void PlanWnd::placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others) {
    // Placed once only; later calls leave where the user moved the window.
    if (placed_) return;
    placed_ = true;
    placement::placeBeside(*this, sizeHint(), mainWindow, others);
}
