// One page of the main window's tab panel. It builds its controls at the
// window coordinates of the layout (every page shares the same pattern:
// group boxes with the entry fields, the variant box, the result column,
// Calculate, the help canvas and Clear) and runs a Calculate press through
// the calculation core.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "Variants.h"
#include "ResultColumn.h"

class Canvas;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TabPage : public QWidget {
    Q_OBJECT
public:
    TabPage(int index, brevant::Test test, QWidget* parent = nullptr);

    int index() const { return index_; }

    // Whether the page is the one selected in its tab panel.
    bool isSelected() const;

    // Moves every control to its window coordinates, given where the page's
    // own top-left corner lies in the window.
    void placeControls(QPoint pageOrigin);

    // The controls the main window needs from every page.
    virtual QPushButton* clearButton() const = 0;
    virtual QLineEdit* firstField() const = 0;

    // The entry fields of the page, in layout order.
    const QList<QLineEdit*>& entryFields() const { return entryFields_; }
    ResultColumn& results() { return results_; }

    // The texts of all entry fields, by field name.
    brevant::Entries entries() const;

    // The result that the page shows: what Calculate read to produce it.
    // Empty before Calculate, after a refusal, and once the results were
    // taken away (a stale-result action, a variant change, Clear).
    struct ShownResult {
        const brevant::Variant* variant;
        brevant::Entries entries;
    };
    const std::optional<ShownResult>& shownResult() const { return shown_; }

signals:
    // A press on the page's help canvas.
    void helpRequested(int index);

    // Calculate put a result on show, computed from these entries.
    void resultShown(const brevant::Variant* variant, const brevant::Entries& entries);
    // The result on show was taken away, or Calculate refused the entries:
    // the page shows no result now.
    void resultCleared();

protected:
    // Sets the page's own order of the keyboard focus. Run each time the
    // page is put into a window: Qt orders a widget that has no window yet
    // as if its focus chain were a ring.
    virtual void setTabOrders() {}
    bool event(QEvent* event) override;

    // Runs the page's calculation for the chosen variant: a refusal shows
    // its message and puts the focus into its field; results are shown.
    void runCalculation();

    // Control builders. Rectangles are window coordinates; a control lies
    // on the page unless another parent is given.
    QGroupBox* addGroupBox(const char* name, const QString& caption, QRect rect,
                           QWidget* parent = nullptr);
    QRadioButton* addRadio(const char* name, const QString& text, QRect rect, QButtonGroup* group,
                           QWidget* parent = nullptr);
    // An entry field, named after its quantity (brevant::fields), with its
    // character limit and its key filter.
    QLineEdit* addEntry(std::string_view name, QRect rect, int characterLimit,
                        const QString& accessibleName, QWidget* parent = nullptr);
    QLabel* addCaption(const char* name, const QString& text, QRect rect, bool bold = false,
                       QWidget* parent = nullptr);
    QFrame* addSeparator(const char* name, QRect rect, QWidget* parent = nullptr);
    QPushButton* addButton(const char* name, const QString& text, QRect rect,
                           const QString& accessibleName);
    Canvas* addHelpCanvas(const char* name, const QString& accessibleName);

    // The result column, hidden, empty and disabled. The df and statistic
    // captions are bold at 12, the p caption bold at 11 (and italic if asked).
    struct ResultLayout {
        const char* df;
        const char* statistic;
        const char* p;
        const char* dfCaption;
        const char* statisticCaption;
        const char* pCaption;
        QString statisticText;
        QRect pRect;
        QRect pCaptionRect;
        bool italicP = false;
    };
    void addResultColumn(const ResultLayout& layout);

    // Sets the character limit of an entry field (CharacterLimit): a longer
    // text that the field already holds (typed under another variant's
    // limit) is kept as it is, with its caret and undo history.
    static void setCharacterLimit(QLineEdit* field, int limit);

public:
    // The character limit of an entry field, 0 for a field without one.
    static int characterLimit(const QLineEdit* field);

protected:
    // The font of the entry fields: the system font on Means, Courier elsewhere.
    bool courierEntries_ = true;

private:
    QWidget* origin(QWidget* parent) const;
    void forgetResult();
    void place(QWidget* widget, QRect rect);

    int index_;
    brevant::Test test_;
    QList<QLineEdit*> entryFields_;
    ResultColumn results_;
    std::optional<ShownResult> shown_;
};
