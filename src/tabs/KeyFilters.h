// The key filters of the entry fields. Every editable entry field of the six
// pages has a KeyDown handler, named after the field ("m1fld_KeyDown"), that
// sees each key press before the field does:
//
//  1. while results are on show (Module1::dirty is "y") it takes them off the
//     field's own page, by emptying or hiding the result column;
//  2. it lets through only the characters that the field's quantity can
//     contain, plus backspace and tab, and refuses any other character with
//     a beep.
//
// Which field gets which filter comes from the variants' records
// (Variants.h): a field belongs to the page of the variants that read it and
// takes the characters of what they read into it (Field::characters). Which
// way of taking results away a field has is a short list of the pages' own
// in KeyFilters.cpp: the fields that only empty them. The rules are
// fieldRules(); the handlers themselves are all alike. Each page gives its
// own fields their handlers as it builds them (TabPage::addEntry).
//
// Step 1 runs as well for every other edit of the field's text by the user
// (QLineEdit::textEdited): a paste, a cut or a delete through the Edit menu
// or the field's context menu, Undo and Redo, a drop, a middle-click paste.
// So no result stays on show beside entries that did not produce it,
// however they changed.
//
// Keys that would type no character into the field (arrows, Home, End,
// Delete, Return, Escape, function keys, shortcuts with Ctrl such as copy
// and paste) take stale results away like any other key, but are not judged
// by the character filter: they never beep and keep their usual meaning, in
// the field or, where the field has no use for them, in the window. A lone
// modifier (Shift, Ctrl, Alt, ...) is not a key press of its own here and is
// left alone entirely. A character that the filter accepts but that would
// go beyond the field's character limit (CharacterLimit) is dropped quietly.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "Calculations.h"
#include "Variants.h"

class QLineEdit;
class ResultColumn;

namespace keyfilters {

// How a key press takes results on show away from the field's page.
enum class StaleAction {
    Empty,  // empties the df, statistic and p fields; they stay on show
    Hide,   // empties and hides the three fields and hides their captions
};

struct FieldRule {
    std::string_view field;  // the entry field's name (brevant::fields)
    brevant::Test page;      // the page that holds it
    // The characters it takes (FieldKeys::takes). Absent for a field that
    // the page's variants read as different quantities (an N in one, an r
    // in another): on its own page it takes the characters of what the
    // chosen variant reads into it; nothing when that reads nothing there or
    // when the page is not selected.
    std::optional<brevant::Characters> characters;
    StaleAction stale;
};

// One rule for every entry field that a variant reads, page by page in tab
// order, each page's fields in the order its variants first read them.
std::span<const FieldRule> fieldRules();

// The rule of one field, if it has one.
std::optional<FieldRule> ruleFor(std::string_view field);

// Backspace and tab, the two accepted codes that are not characters.
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kTab = 9;

}  // namespace keyfilters

// The KeyDown handler of one entry field, installed as the field's event
// filter (and owned by the field).
class KeyFilter : public QObject {
    Q_OBJECT
public:
    // results: the result column of the field's page; selected: whether
    // that page is the one on show.
    KeyFilter(const keyfilters::FieldRule& rule, ResultColumn& results,
              std::function<bool()> selected, QLineEdit* field);

    // Judges one key by the code of the first character of its text: runs
    // the stale-result action first if results are on show, then returns
    // false for an accepted key, or beeps and returns true for a refused one.
    bool KeyDown(const QString& key);

    const keyfilters::FieldRule& rule() const { return rule_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeStaleResults();
    bool accepts(char16_t code) const;
    bool fits(const QString& typed) const;

    keyfilters::FieldRule rule_;
    ResultColumn& results_;
    std::function<bool()> selected_;
    QLineEdit* field_;
};
