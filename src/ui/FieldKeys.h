// The key filter of the entry fields outside the pages (the numbers of
// items and the equivalence bounds of the Details window, the fields of the
// Plan window): the same character rule as the pages' fields.
//
// A key types a character when a text field would insert its text: a
// printable first character and no Ctrl shortcut (Ctrl with Alt is AltGr on
// some systems, and does type). A typed character that the field does not
// take beeps (through Feedback) and is dropped; a character it takes but
// that would go beyond its character limit (CharacterLimit) is dropped
// quietly, as at any field's limit. Keys that type nothing (editing,
// navigation, shortcuts) pass untouched.
#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;

class FieldKeys final : public QObject {
    Q_OBJECT
public:
    enum class Allowed {
        Digits,         // a count
        SignedDecimal,  // digits, "." and "-"
    };

    // Installs itself on the field (and is owned by it).
    FieldKeys(QLineEdit* field, Allowed allowed);

    // The text a key press would type into a text field, or an empty text
    // for a key that types nothing.
    static QString typedText(const QKeyEvent& key);
    // Whether a character is one the fields of this kind take.
    static bool takes(Allowed allowed, QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
    Allowed allowed_;
};
