// The character limit of an entry field ("at most 4 characters").
//
// Qt's own maximum length cuts whatever goes in down to the limit, so that
// "10000" pasted into an N field would become "1000", a valid N computed
// without a word. This limit works as the field's validator instead: an
// edit that would leave the text longer than the limit is refused whole and
// the field stays as it was, with its caret and its undo history. A paste or
// a drop refused so beeps; a key typed into a full field is dropped quietly
// by the key filter (KeyFilter), as at any field's limit.
//
// A text already longer than a new, smaller limit (an r of six characters
// kept in a field that holds an N of four once the variant changes) is kept
// as it is. It may be edited in place and shortened, never lengthened; the
// limit closes in again as it gets shorter. Changing the limit neither
// touches the text nor moves the caret nor ends the undo history.
//
// Texts that the program sets itself (setText) are never refused; nor are
// the steps of Undo and Redo, which only go back to texts the field held.
//
// A field that holds a count only (setDigitsOnly) refuses, the same way, an
// edit that would put anything but digits into it.
#pragma once

#include <QValidator>

class QLineEdit;

class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    // Becomes the field's validator (and a child of the field). The field's
    // own maximum length is left at Qt's default, far above any limit.
    CharacterLimit(QLineEdit* field, int limit);

    // The limit of a field, or nullptr if it has none.
    static CharacterLimit* of(const QLineEdit* field);

    int limit() const { return limit_; }
    void setLimit(int limit);
    void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }

    // Whether a text of this length may stand in the field now.
    bool fits(qsizetype length) const { return length <= allowed_; }

    State validate(QString& input, int& pos) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);

    QLineEdit* field_;
    int limit_;
    qsizetype allowed_;  // the limit, or the length of a longer text kept
    bool digitsOnly_ = false;
};
