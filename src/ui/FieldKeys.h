// The key filter of the entry fields outside the pages (the numbers of
// items and the equivalence bounds of the Details window, the fields of the
// Plan window): the same character rule as the pages' fields.
//
// A key types a character when a text field would insert its text: a first
// character that is printable, the first half of a surrogate pair (a
// character beyond the basic plane, such as an emoji), a format character (a
// joiner, a direction mark) or a private-use one, and no Ctrl shortcut (Ctrl
// with Alt is AltGr on some systems, and does type). The pages' key filters
// (KeyFilters.h) judge by the same rule and the same characters. A typed character that the field does not
// take beeps (through Feedback) and is dropped; a character it takes but
// that would go beyond its character limit (CharacterLimit) is dropped
// quietly, as at any field's limit. Keys that type nothing (editing,
// navigation, shortcuts) pass untouched.
#pragma once

#include <QObject>
#include <QString>

#include "Variants.h"

class QKeyEvent;
class QLineEdit;

class FieldKeys final : public QObject {
    Q_OBJECT
public:
    // Installs itself on the field (and is owned by it).
    FieldKeys(QLineEdit* field, brevant::Characters characters);

    // The text a key press would type into a text field, or an empty text
    // for a key that types nothing.
    static QString typedText(const QKeyEvent& key);
    // Whether a character is one that fields of these characters take.
    static bool takes(brevant::Characters characters, QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    brevant::Characters characters_;
};
