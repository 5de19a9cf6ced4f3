#include "CharacterLimit.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>

#include "Feedback.h"

CharacterLimit::CharacterLimit(QLineEdit* field, int limit)
    : QValidator(field), field_(field), limit_(limit), allowed_(limit) {
    setObjectName(QStringLiteral("characterLimit"));
    field->setValidator(this);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &CharacterLimit::textChanged);
    textChanged(field->text());
}

CharacterLimit* CharacterLimit::of(const QLineEdit* field) {
    return field ? field->findChild<CharacterLimit*>(QStringLiteral("characterLimit"),
                                                     Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void CharacterLimit::setLimit(int limit) {
    limit_ = limit;
    textChanged(field_->text());
}

// Every text that reaches the field passed validate(), so the text on show
// is always allowed: a longer one only while it is kept.
void CharacterLimit::textChanged(const QString& text) {
    allowed_ = std::max<qsizetype>(limit_, text.size());
}

namespace {
bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

QValidator::State CharacterLimit::validate(QString& input, int&) const {
    if (fits(input.size()) && (!digitsOnly_ || allDigits(input))) return Acceptable;
    // A text set by the program starts a new undo history; an Undo leaves a
    // step to redo. Neither is an edit to refuse.
    if (!field_->isUndoAvailable() || field_->isRedoAvailable()) return Acceptable;
    // Qt takes the edit back to the text before it, caret and history too.
    Feedback::current().beep();
    return Invalid;
}

// A drop that does not fit is refused before the field takes it, so that a
// text dragged away from another field stays there.
bool CharacterLimit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    if (!data || !data->hasText() || field_->isReadOnly()) return false;
    // Moved within the field, the text keeps its length; otherwise the
    // dropped text is inserted at the drop point, nothing replaced.
    if (drop->source() == field_ && drop->dropAction() == Qt::MoveAction) return false;
    if (fits(field_->text().size() + data->text().size()) &&
        (!digitsOnly_ || allDigits(data->text())))
        return false;
    Feedback::current().beep();
    drop->ignore();
    return true;
}
