#include "FieldKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "CharacterLimit.h"
#include "Feedback.h"

FieldKeys::FieldKeys(QLineEdit* field, Allowed allowed)
    : QObject(field), field_(field), allowed_(allowed) {
    field->installEventFilter(this);
}

QString FieldKeys::typedText(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()) return {};
    return text;
}

bool FieldKeys::takes(Allowed allowed, QChar c) {
    if (c >= u'0' && c <= u'9') return true;
    return allowed == Allowed::SignedDecimal && (c == u'.' || c == u'-');
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress) return false;
    const QString text = typedText(*static_cast<QKeyEvent*>(event));
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (takes(allowed_, c)) continue;
        Feedback::current().beep();
        return true;
    }
    const CharacterLimit* limit = CharacterLimit::of(field_);
    return limit &&
           !limit->fits(field_->text().size() - field_->selectedText().size() + text.size());
}
