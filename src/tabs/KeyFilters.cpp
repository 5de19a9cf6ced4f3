#include "KeyFilters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "CharacterLimit.h"
#include "Feedback.h"
#include "FieldKeys.h"
#include "Fields.h"
#include "Module1.h"
#include "ResultColumn.h"
#include "Variants.h"

namespace keyfilters {

namespace {

namespace f = brevant::fields;

// A key press in most fields hides the results on show; in these it only
// empties them. The two ways differ inside a page on purpose: on Variances,
// Correlations, Proportions and Alphas the fields of the first row only
// empty the results, and on AUCs the second AUC alone does.
// clang-format off
constexpr std::string_view kOnlyEmptying[] = {
    f::variances::var1, f::variances::var2, f::correlations::r1, f::correlations::r2,
    f::proportions::p1, f::proportions::p2, f::alphas::a1,       f::alphas::a2,
    f::aucs::auc2,
};
// clang-format on

StaleAction staleActionOf(std::string_view field) {
    return std::find(std::begin(kOnlyEmptying), std::end(kOnlyEmptying), field) !=
                   std::end(kOnlyEmptying)
               ? StaleAction::Empty
               : StaleAction::Hide;
}

// The rules from the variants' records: a field that the variants of its
// page read alike takes those characters whichever variant is chosen (also
// one that the chosen variant leaves unread, such as the second standard
// deviation of Sample/Population); a field that they read differently takes
// the characters of the chosen variant's reading.
std::vector<FieldRule> rulesOfTheVariants() {
    std::vector<FieldRule> rules;
    for (const brevant::Variant& variant : brevant::allVariants())
        for (const brevant::Field& field : variant.options) {
            const brevant::Characters characters = field.characters();
            const auto known = std::find_if(rules.begin(), rules.end(), [&](const FieldRule& r) {
                return r.field == field.field;
            });
            if (known == rules.end())
                rules.push_back(
                    {field.field, variant.page, characters, staleActionOf(field.field)});
            else if (known->characters != characters)
                known->characters.reset();  // by the chosen variant
        }
    return rules;
}

const std::vector<FieldRule>& rules() {
    static const std::vector<FieldRule> all = rulesOfTheVariants();
    return all;
}

bool acceptedBy(brevant::Characters characters, char16_t code) {
    return code == kBackspace || code == kTab || FieldKeys::takes(characters, QChar(code));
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
    case Qt::Key_Mode_switch: return true;
    default: return false;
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
    // The fields' one rule of what types a character (FieldKeys.h).
    const QString text = FieldKeys::typedText(event);
    if (text.isEmpty()) return {Role::Command, {}};
    return {Role::Character, text};
}

}  // namespace

std::span<const FieldRule> fieldRules() { return rules(); }

std::optional<FieldRule> ruleFor(std::string_view field) {
    for (const FieldRule& rule : rules())
        if (rule.field == field) return rule;
    return std::nullopt;
}

}  // namespace keyfilters

using namespace keyfilters;

KeyFilter::KeyFilter(const FieldRule& rule, ResultColumn& results, std::function<bool()> selected,
                     QLineEdit* field)
    : QObject(field),
      rule_(rule),
      results_(results),
      selected_(std::move(selected)),
      field_(field) {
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
    if (rule_.characters) return acceptedBy(*rule_.characters, code);
    if (!selected_()) return false;
    for (const brevant::Variant& variant : brevant::variantsOf(rule_.page))
        if (variant.number == Module1::btn) {
            const brevant::Field* field = variant.optionForField(rule_.field);
            return field && acceptedBy(field->characters(), code);
        }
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
        results_.hide();
    else
        results_.empty();
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const Judged key = judge(*static_cast<QKeyEvent*>(event));
    switch (key.role) {
    case Role::Modifier: return false;
    case Role::Command: takeStaleResults(); return false;
    case Role::Character:
        if (KeyDown(key.text)) return true;
        // A full field takes no more characters, without a beep.
        return !fits(key.text);
    }
    return false;
}
