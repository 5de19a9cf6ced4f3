// The key filters of the entry fields, driven with real key events: which
// keys each field takes or refuses with a beep, how results on show leave the
// screen when an entry changes (by a key or by any other edit), the keys that
// type no character, and the character limits against pastes and drops.
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>

#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "KeyFilters.h"
#include "MenuBar1.h"
#include "Module1.h"
#include "TabPage.h"

namespace {
RecordingFeedback*& feedback = testFeedback();

const char* const kClearButtons[] = {"ClearBtn",  "ClearBtn1", "ClearBtn2",
                                     "ClearBtn3", "ClearBtn4", "ClearBtn5"};
const char* const kCalcButtons[] = {"CalcBtn",  "CalcBtn1", "CalcBtn2",
                                    "CalcBtn3", "CalcBtn4", "CalcBtn5"};
// The result column of each page: df, statistic, p fields, then their captions.
// clang-format off
const char* const kResults[6][6] = {
    {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail"},
    {"dffld1", "tfld1", "pfld1", "dftext1", "ttext1", "dtail1"},
    {"dffld2", "tfld2", "pfld2", "dftext2", "ttext2", "dtail2"},
    {"dffld3", "tfld3", "pfld3", "dftext3", "ttext3", "dtail3"},
    {"dffld4", "tfld4", "pfld4", "dftext4", "ttext4", "dtail4"},
    {"dffld5", "tfld5", "pfld5", "dftext5", "ttext5", "dtail5"},
};
// clang-format on

// The entries of a worked example (WorkedExamples.h), field by field.
QList<std::pair<std::string_view, QString>> entriesOf(const worked::Example& example) {
    QList<std::pair<std::string_view, QString>> entries;
    for (const auto& [field, text] : detailtest::fieldTextsOf(example))
        entries.append({field, qText(text)});
    return entries;
}

// Entries that every page calculates without a refusal (the AUCs page, on
// Independent, with the r of its Related example beside).
// clang-format off
const QList<std::pair<std::string_view, QString>> kEntries[6] = {
    entriesOf(worked::kMeansIndependent),
    entriesOf(worked::kVariancesIndependent),
    {{fld::correlations::r1, ".5"}, {fld::correlations::n1, "20"},
     {fld::correlations::r2, ".3"}, {fld::correlations::n2, "20"}},
    entriesOf(worked::kProportionsIndependent),
    {{fld::alphas::a1, ".8"}, {fld::alphas::n1, "20"}, {fld::alphas::a2, ".7"},
     {fld::alphas::n2, "20"}},
    entriesOf(worked::kAucsRelated),
};
// clang-format on

// The fields as the design lays them out, page by page: the filter each
// has (d decimal, w whole number, s signed decimal, n N-or-r) and whether a
// change of it after a Calculate hides the results or only empties them.
// Written out here, not read from the program's own table.
struct Expected {
    std::string_view field;
    int page;
    char kind;
    bool hides;
};
// clang-format off
const Expected kDesign[] = {
    {fld::means::m1, 0, 'd', true},           {fld::means::sd1, 0, 'd', true},
    {fld::means::n1, 0, 'w', true},           {fld::means::m2, 0, 'd', true},
    {fld::means::sd2, 0, 'd', true},          {fld::means::n2, 0, 'n', true},
    {fld::variances::var1, 1, 'd', false},    {fld::variances::n1, 1, 'w', true},
    {fld::variances::var2, 1, 'd', false},    {fld::variances::n2, 1, 'n', true},
    {fld::correlations::r1, 2, 's', false},   {fld::correlations::n1, 2, 'w', true},
    {fld::correlations::r2, 2, 's', false},   {fld::correlations::n2, 2, 'n', true},
    {fld::proportions::p1, 3, 's', false},    {fld::proportions::n1, 3, 'w', true},
    {fld::proportions::p2, 3, 's', false},    {fld::proportions::n2, 3, 'd', true},
    {fld::alphas::a1, 4, 'd', false},         {fld::alphas::n1, 4, 'w', true},
    {fld::alphas::a2, 4, 'd', false},         {fld::alphas::n2, 4, 'n', true},
    {fld::aucs::auc1, 5, 'd', true},          {fld::aucs::se1, 5, 'd', true},
    {fld::aucs::auc2, 5, 'd', false},         {fld::aucs::se2, 5, 'd', true},
    {fld::aucs::r, 5, 's', true},
};
// clang-format on

QLineEdit* field(const QString& name) { return control<QLineEdit>(name.toStdString()); }
QString text(std::string_view name) { return control<QLineEdit>(name)->text(); }
bool shown(std::string_view name) { return !control(name)->isHidden(); }

// Selects a page (which clears it) and clears it again if it was selected.
void openPage(int page) {
    mainWindowOn(page);
    control<QPushButton>(kClearButtons[page])->click();
}

void chooseVariants(const QStringList& radios) {
    for (const QString& radio : radios) control<QRadioButton>(radio.toStdString())->click();
}

// One key press in a field, with the caret at the end of its text.
void press(QLineEdit* edit, QChar key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, key.toLatin1(), modifiers);
}
void press(QLineEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    edit->setFocus();
    QTest::keyClick(edit, key, modifiers);
}

// Fills the page with entries that calculate, presses Calculate and checks
// that the results are on show.
void calculate(int page) {
    for (const auto& [name, value] : kEntries[page]) control<QLineEdit>(name)->setText(value);
    control<QPushButton>(kCalcButtons[page])->click();
    QVERIFY(feedback->messages.isEmpty());
    QVERIFY(!text(kResults[page][1]).isEmpty());
    QVERIFY(shown(kResults[page][1]) && shown(kResults[page][4]) && shown(kResults[page][5]));
    QCOMPARE(Module1::dirty, QStringLiteral("y"));
}
#define CALCULATE(page)                         \
    do {                                        \
        calculate(page);                        \
        if (QTest::currentTestFailed()) return; \
    } while (false)

void verifyHidden(int page) {
    for (int i = 0; i < 3; ++i) QVERIFY2(text(kResults[page][i]).isEmpty(), kResults[page][i]);
    for (const char* name : kResults[page]) QVERIFY2(!shown(name), name);
}

// Returns which result controls are on show, to compare before and after.
QList<bool> visibility(int page) {
    QList<bool> on;
    for (const char* name : kResults[page]) on << shown(name);
    return on;
}

// Records the key presses that reach the main window itself.
class WindowKeys : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == ControlWnd::instance() && event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(event)->key();
        return false;
    }
    QList<int> keys;
};
}  // namespace

class KeyFiltersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyEntryFieldHasItsHandler();
    void keys_data();
    void keys();
    void typingKeepsEveryAcceptedKey();
    void staleResults_data();
    void staleResults();
    void refusedKeyStillTakesResultsAway();
    void tabHidesResultsAndMovesFocus();
    void noResultTouchedWithoutResultsOnShow();
    void keysWithoutCharacterEditAndNavigate();
    void returnAndEscapeGoToTheWindow();
    void editsThatAreNotKeysTakeResultsAway_data();
    void editsThatAreNotKeysTakeResultsAway();
    void pasteOrDropThatDoesNotFitIsRefused_data();
    void pasteOrDropThatDoesNotFitIsRefused();
};

void KeyFiltersTest::init() {
    mainWindowOn(0);
    feedback->reset();
}

// Each page holds the entry fields of the design, in layout order, and each
// of them has its handler.
void KeyFiltersTest::everyEntryFieldHasItsHandler() {
    ControlWnd* w = ControlWnd::instance();
    for (int page = 0; page < w->TabPanel1->count(); ++page) {
        QStringList expected;
        for (const Expected& e : kDesign)
            if (e.page == page) expected << qName(e.field);
        QStringList fields;
        for (QLineEdit* edit : w->page(page)->entryFields()) {
            fields << edit->objectName();
            const auto handlers = edit->findChildren<KeyFilter*>(edit->objectName() + "_KeyDown",
                                                                 Qt::FindDirectChildrenOnly);
            QVERIFY2(handlers.size() == 1, qPrintable(edit->objectName()));
        }
        QCOMPARE(fields, expected);
    }
}

void KeyFiltersTest::keys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");              // the selected page
    QTest::addColumn<QStringList>("variants");  // radio buttons pressed in turn
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");

    struct Row {
        std::string_view field;
        int page;
        QStringList variants;
        const char* keys;
        bool accepted;
    };
    // clang-format off
    const Row rows[] = {
        // whole-number filter
        {fld::variances::n1, 1, {}, "0129\b\t", true},
        {fld::variances::n1, 1, {}, ".- a", false},
        {fld::means::n1, 0, {}, "5", true},
        {fld::means::n1, 0, {}, ".-", false},
        {fld::correlations::n1, 2, {}, "x.", false},
        {fld::proportions::n1, 3, {}, ".-", false},
        {fld::alphas::n1, 4, {}, "4", true},
        // decimal filter
        {fld::variances::var1, 1, {}, "1.5\b\t", true},
        {fld::variances::var1, 1, {}, "-a+e,", false},
        {fld::means::m1, 0, {}, ".9", true},
        {fld::means::m1, 0, {}, "-", false},
        {fld::means::sd2, 0, {}, "-", false},
        {fld::alphas::a1, 4, {}, ".", true},
        {fld::alphas::a2, 4, {}, "-", false},
        {fld::aucs::auc1, 5, {}, ".", true},
        {fld::aucs::se2, 5, {}, "-", false},
        // n3fld2 takes a point but not a minus sign
        {fld::proportions::n2, 3, {}, ".7", true},
        {fld::proportions::n2, 3, {}, "-", false},
        // signed decimal filter
        {fld::correlations::r1, 2, {}, "-.3\b\t", true},
        {fld::correlations::r2, 2, {}, "x e", false},
        {fld::proportions::p1, 3, {}, "-.", true},
        {fld::proportions::p2, 3, {"RBtn3"}, "-", true},
        {fld::aucs::r, 5, {"RBtn5"}, "-.", true},
        {fld::aucs::r, 5, {"RBtn5"}, "a", false},
        // N-or-r filter: an N in the first variant, an r in the second
        {fld::variances::n2, 1, {}, "4\b\t", true},
        {fld::variances::n2, 1, {}, "-.", false},
        {fld::variances::n2, 1, {"RBtn1"}, "-.4\b\t", true},
        {fld::variances::n2, 1, {"RBtn1"}, "a ", false},
        {fld::variances::n2, 1, {"RBtn1", "IBtn1"}, "-.", false},
        {fld::variances::n2, 1, {"RBtn1", "IBtn1"}, "4", true},
        {fld::means::n2, 0, {}, "7", true},
        {fld::means::n2, 0, {}, ".-", false},
        {fld::means::n2, 0, {"RBtn"}, ".-", true},
        {fld::means::n2, 0, {"SBtn"}, "5", false},
        {fld::correlations::n2, 2, {}, "-", false},
        {fld::correlations::n2, 2, {"RBtn2"}, "-", true},
        {fld::alphas::n2, 4, {}, ".", false},
        {fld::alphas::n2, 4, {"RBtn4"}, ".-2", true},
        // on a page that is not selected an N-or-r field takes nothing,
        // whatever the variant of the selected page
        {fld::variances::n2, 0, {}, "4", false},
        {fld::variances::n2, 0, {"RBtn"}, "-", false},
        {fld::correlations::n2, 1, {"RBtn1"}, "-", false},
    };
    // clang-format on
    for (const Row& row : rows)
        for (const char* key = row.keys; *key; ++key) {
            const QString keyName = *key == '\b'   ? "backspace"
                                    : *key == '\t' ? "tab"
                                    : *key == ' '  ? "space"
                                                   : QString(QChar(*key));
            const QString name = QStringLiteral("%1 %2 %3 on page %4 %5")
                                     .arg(qName(row.field), keyName, row.variants.join('+'))
                                     .arg(row.page)
                                     .arg(row.accepted ? "accepted" : "refused");
            QTest::newRow(qPrintable(name))
                << qName(row.field) << row.page << row.variants << QChar(*key) << row.accepted;
        }
}

void KeyFiltersTest::keys() {
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(QStringList, variants);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);

    openPage(page);
    chooseVariants(variants);
    QLineEdit* edit = ::field(field);
    edit->setText("7");
    feedback->reset();

    press(edit, key);

    QCOMPARE(feedback->beeps, accepted ? 0 : 1);
    QVERIFY(feedback->messages.isEmpty());
    if (!accepted)
        QCOMPARE(edit->text(), QStringLiteral("7"));
    else if (key == u'\b')
        QVERIFY(edit->text().isEmpty());
    else if (key == u'\t') {
        QCOMPARE(edit->text(), QStringLiteral("7"));
        QVERIFY(!edit->hasFocus());
    } else
        QCOMPARE(edit->text(), QStringLiteral("7") + key);
}

void KeyFiltersTest::typingKeepsEveryAcceptedKey() {
    openPage(1);
    typeInto(fld::variances::var1, "1.5");
    QCOMPARE(text(fld::variances::var1), QStringLiteral("1.5"));
    QCOMPARE(feedback->beeps, 0);
    typeInto(fld::variances::var1, "-");
    QCOMPARE(text(fld::variances::var1), QStringLiteral("1.5"));
    QCOMPARE(feedback->beeps, 1);

    // Each key is judged on its own, whatever the field holds already.
    openPage(2);
    feedback->reset();
    typeInto(fld::correlations::r1, "-.3-");
    QCOMPARE(text(fld::correlations::r1), QStringLiteral("-.3-"));
    typeInto(fld::correlations::n1, "12.-a 3");
    QCOMPARE(text(fld::correlations::n1), QStringLiteral("123"));
    QCOMPARE(feedback->beeps, 4);
}

void KeyFiltersTest::staleResults_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<bool>("hides");  // else it only empties

    for (const Expected& e : kDesign) {
        const bool related = e.field == fld::aucs::r;  // shown in Related only
        QTest::newRow(e.field.data())
            << qName(e.field) << e.page << (related ? QStringList{"RBtn5"} : QStringList{})
            << e.hides;
    }
}

void KeyFiltersTest::staleResults() {
    QFETCH(QString, field);
    QFETCH(int, page);
    QFETCH(QStringList, variants);
    QFETCH(bool, hides);

    openPage(page);
    chooseVariants(variants);
    CALCULATE(page);
    const QList<bool> before = visibility(page);

    press(::field(field), QChar(u'5'));

    QCOMPARE(feedback->beeps, 0);
    QCOMPARE(Module1::dirty, QStringLiteral("y"));
    if (hides) {
        verifyHidden(page);
    } else {
        for (int i = 0; i < 3; ++i) QVERIFY(text(kResults[page][i]).isEmpty());
        QCOMPARE(visibility(page), before);  // empty, but still on show
        QVERIFY(shown(kResults[page][1]) && shown(kResults[page][4]));
    }

    // Further keys repeat the action on what is already gone.
    press(::field(field), QChar(u'5'));
    for (int i = 0; i < 3; ++i) QVERIFY(text(kResults[page][i]).isEmpty());
    if (hides) verifyHidden(page);
}

void KeyFiltersTest::refusedKeyStillTakesResultsAway() {
    openPage(2);
    CALCULATE(2);
    press(control<QLineEdit>(fld::correlations::n1), QChar(u'x'));
    QCOMPARE(feedback->beeps, 1);
    QCOMPARE(text(fld::correlations::n1), QStringLiteral("20"));
    verifyHidden(2);

    openPage(1);
    feedback->reset();
    CALCULATE(1);
    press(control<QLineEdit>(fld::variances::var1), QChar(u'-'));
    QCOMPARE(feedback->beeps, 1);
    QCOMPARE(text(fld::variances::var1), qText(worked::kVariancesIndependent.text("var1")));
    QVERIFY(text("tfld1").isEmpty() && shown("tfld1") && shown("ttext1"));
}

void KeyFiltersTest::tabHidesResultsAndMovesFocus() {
    openPage(2);
    CALCULATE(2);
    QLineEdit* n12fld = control<QLineEdit>(fld::correlations::n1);
    press(n12fld, QChar(u'\t'));
    QCOMPARE(feedback->beeps, 0);
    QVERIFY(!n12fld->hasFocus());
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(text(fld::correlations::n1), QStringLiteral("20"));
    verifyHidden(2);
}

void KeyFiltersTest::noResultTouchedWithoutResultsOnShow() {
    // Before any Calculate on the page (Module1::dirty is "n"), and after a
    // Calculate and Clear, keys leave the result column alone: a text put
    // there stays, and so does its visibility.
    for (bool calculatedFirst : {false, true}) {
        openPage(1);
        if (calculatedFirst) {
            CALCULATE(1);
            control<QPushButton>("ClearBtn1")->click();
        }
        QCOMPARE(Module1::dirty, QStringLiteral("n"));
        auto* df = control<QLineEdit>("dffld1");
        auto* statistic = control<QLineEdit>("tfld1");
        df->setText("40,30");
        df->show();
        statistic->setText("+3.595");
        for (std::string_view name :
             {fld::variances::n2, fld::variances::var1, fld::variances::n1}) {
            press(control<QLineEdit>(name), QChar(u'5'));
            press(control<QLineEdit>(name), QChar(u'x'));
            press(control<QLineEdit>(name), QChar(u'\t'));
        }
        QCOMPARE(df->text(), QStringLiteral("40,30"));
        QVERIFY(shown("dffld1"));
        QCOMPARE(statistic->text(), QStringLiteral("+3.595"));
        QVERIFY(!shown("tfld1") && !shown("ttext1"));
        QCOMPARE(feedback->beeps, 3);
        feedback->reset();
    }
    control<QPushButton>("ClearBtn1")->click();
}

void KeyFiltersTest::keysWithoutCharacterEditAndNavigate() {
    openPage(0);
    QLineEdit* m1 = control<QLineEdit>(fld::means::m1);
    QLineEdit* m2 = control<QLineEdit>(fld::means::m2);
    typeInto(fld::means::m1, "12.5");

    press(m1, Qt::Key_Home);
    press(m1, Qt::Key_Delete);
    QCOMPARE(m1->text(), QStringLiteral("2.5"));
    press(m1, Qt::Key_Right);
    press(m1, Qt::Key_Right);
    press(m1, Qt::Key_Backspace);
    QCOMPARE(m1->text(), QStringLiteral("25"));
    press(m1, Qt::Key_Left);
    press(m1, Qt::Key_Left);
    press(m1, Qt::Key_Right);
    QTest::keyClick(m1, '0');
    QCOMPARE(m1->text(), QStringLiteral("205"));
    press(m1, Qt::Key_End);
    QTest::keyClick(m1, '.');
    QCOMPARE(m1->text(), QStringLiteral("205."));
    press(m1, Qt::Key_Left, Qt::ShiftModifier);
    press(m1, Qt::Key_Delete);
    QCOMPARE(m1->text(), QStringLiteral("205"));

    // Copy and paste between fields with the usual shortcuts; the lone
    // Ctrl and Shift presses that come with them do not beep either.
    press(m1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m1->selectedText(), QStringLiteral("205"));
    press(m1, Qt::Key_C, Qt::ControlModifier);
    press(m2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m2->text(), QStringLiteral("205"));
    press(m2, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m2->text().isEmpty());
    press(m2, Qt::Key_Shift);
    press(m2, Qt::Key_Control);
    press(m2, Qt::Key_PageUp);
    press(m2, Qt::Key_F2);
    QCOMPARE(feedback->beeps, 0);

    // After a Calculate they take the results away like any other key.
    control<QPushButton>("ClearBtn")->click();
    CALCULATE(0);
    press(control<QLineEdit>(fld::means::sd1), Qt::Key_Left);
    verifyHidden(0);
    QCOMPARE(feedback->beeps, 0);
}

void KeyFiltersTest::returnAndEscapeGoToTheWindow() {
    openPage(3);
    WindowKeys windowKeys;
    ControlWnd::instance()->installEventFilter(&windowKeys);
    QLineEdit* p1 = control<QLineEdit>(fld::proportions::p1);
    p1->setText(".5");
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) press(p1, key);
    ControlWnd::instance()->removeEventFilter(&windowKeys);

    QCOMPARE(p1->text(), QStringLiteral(".5"));
    QCOMPARE(feedback->beeps, 0);
    QCOMPARE(windowKeys.keys, (QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}));
    QVERIFY(feedback->messages.isEmpty());  // Return does not calculate
    QVERIFY(!shown("tfld3"));
}

namespace {
// The ways other than a typed key in which a user changes a field's text.
enum class Edit {
    MenuPaste,
    MenuCut,
    MenuDelete,
    MenuUndo,
    ContextPaste,
    ContextDelete,
    Drop,
    MiddleClick
};

// The item of a field's own context menu with this caption.
QAction* contextAction(QMenu* menu, const char* caption) {
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String(caption))
            return action;
    qFatal("no context menu item %s", caption);
}

// Drops a text onto a field, as a drag from elsewhere ends.
void dropOnto(QLineEdit* field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint centre(field->width() / 2, field->height() / 2);
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}

// Does one edit on a field; the clipboard holds `text` for the pastes and
// the drop. Cut and Delete act on the whole text.
void edit(QLineEdit* field, Edit how, const QString& text) {
    MenuBar1* bar = MenuBar1::instance();
    QApplication::clipboard()->setText(text);
    field->setFocus();
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    switch (how) {
    case Edit::MenuPaste:
        bar->updateEditItems();
        bar->EditPaste->trigger();
        break;
    case Edit::MenuCut:
        field->selectAll();
        bar->updateEditItems();
        bar->EditCut->trigger();
        break;
    case Edit::MenuDelete:
        field->selectAll();
        bar->updateEditItems();
        bar->EditClear->trigger();
        break;
    case Edit::MenuUndo:
        bar->updateEditItems();
        bar->EditUndo->trigger();
        break;
    case Edit::ContextPaste: contextAction(menu.get(), "&Paste")->trigger(); break;
    case Edit::ContextDelete:
        field->selectAll();
        menu.reset(field->createStandardContextMenu());
        contextAction(menu.get(), "Delete")->trigger();
        break;
    case Edit::Drop: dropOnto(field, text); break;
    case Edit::MiddleClick:
        QApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton);
        break;
    }
}

void addEditRows() {
    QTest::addColumn<int>("how");
    // clang-format off
    const std::pair<const char*, Edit> edits[] = {
        {"Edit menu Paste", Edit::MenuPaste},       {"Edit menu Cut", Edit::MenuCut},
        {"Edit menu Delete", Edit::MenuDelete},     {"Edit menu Undo", Edit::MenuUndo},
        {"context menu Paste", Edit::ContextPaste}, {"context menu Delete", Edit::ContextDelete},
        {"drop", Edit::Drop},                       {"middle-click paste", Edit::MiddleClick},
    };
    // clang-format on
    for (const auto& [name, how] : edits) QTest::newRow(name) << static_cast<int>(how);
}
}  // namespace

void KeyFiltersTest::editsThatAreNotKeysTakeResultsAway_data() { addEditRows(); }

// A paste, cut, delete or undo, from the Edit menu or the field's own
// context menu, a drop and a middle-click paste take results away as a key
// does: hiding them from an N field, emptying them from a variance field.
// A text set by the program is no edit: Calculate's refusals rely on that.
void KeyFiltersTest::editsThatAreNotKeysTakeResultsAway() {
    QFETCH(int, how);
    const Edit edit = static_cast<Edit>(how);
    if (edit == Edit::MiddleClick && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");

    for (const auto& [name, hides] :
         {std::pair{fld::variances::n1, true}, {fld::variances::var1, false}}) {
        openPage(1);
        for (const auto& [entry, value] : kEntries[1]) control<QLineEdit>(entry)->setText(value);
        QLineEdit* field = control<QLineEdit>(name);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, '3');  // something for Undo to take back
        control<QPushButton>("CalcBtn1")->click();
        QVERIFY(!text("tfld1").isEmpty());
        control<QLineEdit>(fld::variances::var2)->setText(QStringLiteral("35.27"));
        QVERIFY(!text("tfld1").isEmpty());  // a text set by the program leaves them

        const QString before = field->text();
        ::edit(field, edit, QStringLiteral("5"));
        QVERIFY2(field->text() != before, qPrintable(field->text()));
        for (int i = 0; i < 3; ++i) QVERIFY2(text(kResults[1][i]).isEmpty(), kResults[1][i]);
        QCOMPARE(shown("tfld1"), !hides);
        QCOMPARE(shown("ttext1"), !hides);
        QCOMPARE(feedback->beeps, 0);
    }
}

void KeyFiltersTest::pasteOrDropThatDoesNotFitIsRefused_data() { addEditRows(); }

// "10000" put into an N field, whose limit is 4, is refused whole with a
// beep, not cut down to "1000" (a valid N); the field keeps its text, caret
// and undo history, and results on show stay. A paste that fits once it
// replaces the selection goes in.
void KeyFiltersTest::pasteOrDropThatDoesNotFitIsRefused() {
    QFETCH(int, how);
    const Edit edit = static_cast<Edit>(how);
    if (edit != Edit::MenuPaste && edit != Edit::ContextPaste && edit != Edit::Drop &&
        edit != Edit::MiddleClick)
        QSKIP("adds no text");
    if (edit == Edit::MiddleClick && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection to paste with the middle button");

    openPage(1);
    CALCULATE(1);
    QLineEdit* n1 = control<QLineEdit>(fld::variances::n1);
    n1->setText(QString());
    typeInto(fld::variances::n1, "12");
    n1->setCursorPosition(1);
    // Typing took the results away; show them again to see that they stay.
    control<QPushButton>("CalcBtn1")->click();
    feedback->reset();

    ::edit(n1, edit, QStringLiteral("10000"));
    QCOMPARE(n1->text(), QStringLiteral("12"));
    QCOMPARE(feedback->beeps, 1);
    if (edit != Edit::Drop && edit != Edit::MiddleClick) QCOMPARE(n1->cursorPosition(), 1);
    QVERIFY(!text("tfld1").isEmpty() && shown("tfld1"));
    QTest::keyClick(n1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(n1->text(), QString());  // Undo still knows the typing before

    if (edit == Edit::MenuPaste || edit == Edit::ContextPaste) {
        n1->selectAll();
        feedback->reset();
        ::edit(n1, edit, QStringLiteral("9999"));
        QCOMPARE(n1->text(), QStringLiteral("9999"));
        QCOMPARE(feedback->beeps, 0);
    }
}

BREVANT_GUI_TEST_MAIN(KeyFiltersTest)

#include "KeyFiltersTest.moc"
