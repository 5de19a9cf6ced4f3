#include "KeyFilters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <array>

#include "CharacterLimit.h"
#include "Feedback.h"
#include "Fields.h"
#include "Module1.h"
#include "TabPage.h"

namespace keyfilters {

namespace {

namespace f = brevant::fields;
constexpr Kind D = Kind::Decimal;
constexpr Kind W = Kind::WholeNumber;
constexpr Kind S = Kind::SignedDecimal;
constexpr Kind NR = Kind::NOrR;
constexpr StaleAction Empty = StaleAction::Empty;
constexpr StaleAction Hide = StaleAction::Hide;

// The rules differ inside a page on purpose: n3fld2 takes a point while
// n3fld1 does not, m5fld2 only empties the results while the other AUC
// fields hide them, and on Variances, Correlations, Proportions and Alphas
// the fields of the first row only empty the results.
constexpr std::array<FieldRule, 27> kRules{{
    // Means
    {f::means::m1, 0, D, Hide},
    {f::means::sd1, 0, D, Hide},
    {f::means::n1, 0, W, Hide},
    {f::means::m2, 0, D, Hide},
    {f::means::sd2, 0, D, Hide},
    {f::means::n2, 0, NR, Hide},
    // Variances
    {f::variances::var1, 1, D, Empty},
    {f::variances::n1, 1, W, Hide},
    {f::variances::var2, 1, D, Empty},
    {f::variances::n2, 1, NR, Hide},
    // Correlations
    {f::correlations::r1, 2, S, Empty},
    {f::correlations::n1, 2, W, Hide},
    {f::correlations::r2, 2, S, Empty},
    {f::correlations::n2, 2, NR, Hide},
    // Proportions
    {f::proportions::p1, 3, S, Empty},
    {f::proportions::n1, 3, W, Hide},
    {f::proportions::p2, 3, S, Empty},
    {f::proportions::n2, 3, D, Hide},
    // Alphas
    {f::alphas::a1, 4, D, Empty},
    {f::alphas::n1, 4, W, Hide},
    {f::alphas::a2, 4, D, Empty},
    {f::alphas::n2, 4, NR, Hide},
    // AUCs
    {f::aucs::auc1, 5, D, Hide},
    {f::aucs::se1, 5, D, Hide},
    {f::aucs::auc2, 5, D, Empty},
    {f::aucs::se2, 5, D, Hide},
    {f::aucs::r, 5, S, Hide},
}};

bool isDigit(char16_t code) { return code >= u'0' && code <= u'9'; }

bool acceptedBy(Kind kind, char16_t code) {
    if (isDigit(code) || code == kBackspace || code == kTab) return true;
    switch (kind) {
    case Kind::WholeNumber: return false;
    case Kind::Decimal: return code == u'.';
    case Kind::SignedDecimal: return code == u'.' || code == u'-';
    case Kind::NOrR: return false;  // decided by the variant, see KeyFilter::accepts
    }
    return false;
}

// What a key press is to the filter.
enum class Role {
    Modifier,   // Shift, Ctrl, Alt and the like on their own: left alone
    Command,    // types no character: editing, navigation, Return, Escape, shortcuts
    Character,  // types a character, or is backspace or tab: judged
};

struct Judged {
    Role role;
    QString text;  // for a character: the text to judge
};

bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

Judged judge(const QKeyEvent& event) {
    const int key = event.key();
    if (isModifierKey(key)) return {Role::Modifier, {}};
    if (key == Qt::Key_Backspace) return {Role::Character, QString(QChar(kBackspace))};
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Plain tab and Shift+tab move the focus; with Ctrl or Alt the key
        // belongs to the window (Ctrl+Tab turns the pages).
        if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {Role::Command, {}};
        return {Role::Character, QString(QChar(kTab))};
    }
    // A key types a character when a text field would insert its text: a
    // printable first character, and no Ctrl shortcut (Ctrl with Alt is
    // AltGr on some systems and does type).
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {Role::Command, {}};
    const QString text = event.text();
    if (text.isEmpty()) return {Role::Command, {}};
    const QChar first = text.front();
    if (first.isPrint() || first.isHighSurrogate() || first.category() == QChar::Other_Format ||
        first.category() == QChar::Other_PrivateUse)
        return {Role::Character, text};
    return {Role::Command, {}};
}

}  // namespace

std::span<const FieldRule> fieldRules() { return kRules; }

std::optional<FieldRule> ruleFor(std::string_view field) {
    for (const FieldRule& rule : kRules)
        if (rule.field == field) return rule;
    return std::nullopt;
}

}  // namespace keyfilters

using namespace keyfilters;

KeyFilter::KeyFilter(const FieldRule& rule, TabPage* page, QLineEdit* field)
    : QObject(field), rule_(rule), page_(page), field_(field) {
    setObjectName(QLatin1String(rule.field.data(), static_cast<qsizetype>(rule.field.size())) +
                  QLatin1String("_KeyDown"));
    field->installEventFilter(this);
    // Any edit by the user, not only a key press, makes results on show stale.
    connect(field, &QLineEdit::textEdited, this, &KeyFilter::takeStaleResults);
}

bool KeyFilter::KeyDown(const QString& key) {
    takeStaleResults();
    const char16_t code = key.isEmpty() ? char16_t(0) : key.front().unicode();
    if (accepts(code)) return false;
    Feedback::current().beep();
    return true;
}

bool KeyFilter::accepts(char16_t code) const {
    if (rule_.kind != Kind::NOrR) return acceptedBy(rule_.kind, code);
    if (!page_->isSelected()) return false;
    if (Module1::btn == 1) return acceptedBy(Kind::WholeNumber, code);
    if (Module1::btn == 2) return acceptedBy(Kind::SignedDecimal, code);
    return false;
}

// Whether a typed text leaves the field within its character limit.
bool KeyFilter::fits(const QString& typed) const {
    const CharacterLimit* limit = CharacterLimit::of(field_);
    if (!limit || typed.isEmpty() || typed.front() == QChar(kBackspace) ||
        typed.front() == QChar(kTab))
        return true;
    return limit->fits(field_->text().size() - field_->selectedText().size() + typed.size());
}

void KeyFilter::takeStaleResults() {
    if (Module1::dirty != QLatin1String("y")) return;
    if (rule_.stale == StaleAction::Hide)
        page_->results().hide();
    else
        page_->results().empty();
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const Judged key = judge(*static_cast<QKeyEvent*>(event));
    switch (key.role) {
    case Role::Modifier:
        return false;
    case Role::Command:
        takeStaleResults();
        return false;
    case Role::Character:
        if (KeyDown(key.text)) return true;
        // A full field takes no more characters, without a beep.
        return !fits(key.text);
    }
    return false;
}
