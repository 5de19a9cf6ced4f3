#include "FieldKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "CharacterLimit.h"
#include "Feedback.h"

FieldKeys::FieldKeys(QLineEdit* field, brevant::Characters characters)
    : QObject(field), field_(field), characters_(characters) {
    field->installEventFilter(this);
}

QString FieldKeys::typedText(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    const QString text = key.text();
    if (text.isEmpty()) return {};
    const QChar first = text.front();
    if (first.isPrint() || first.isHighSurrogate() || first.category() == QChar::Other_Format ||
        first.category() == QChar::Other_PrivateUse)
        return text;
    return {};
}

bool FieldKeys::takes(brevant::Characters characters, QChar c) {
    if (c >= u'0' && c <= u'9') return true;
    switch (characters) {
    case brevant::Characters::Digits: return false;
    case brevant::Characters::Decimal: return c == u'.';
    case brevant::Characters::SignedDecimal: return c == u'.' || c == u'-';
    }
    return false;
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress) return false;
    const QString text = typedText(*static_cast<QKeyEvent*>(event));
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (takes(characters_, c)) continue;
        Feedback::current().beep();
        return true;
    }
    const CharacterLimit* limit = CharacterLimit::of(field_);
    return limit &&
           !limit->fits(field_->text().size() - field_->selectedText().size() + text.size());
}
