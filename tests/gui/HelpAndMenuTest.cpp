// The help windows opened from the help canvases, and the menu bar.
#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "AboutWnd.h"
#include "GuiTestSupport.h"
#include "HelpTexts.h"
#include "HelpWnd.h"
#include "MenuBar1.h"

namespace {
const char* const kCanvases[] = {"helpBtn",  "helpBtn1", "helpBtn2",
                                 "helpBtn3", "helpBtn4", "helpBtn5"};
const char* const kClasses[] = {"helpWnd",  "helpWnd1", "helpWnd2",
                                "helpWnd3", "helpWnd4", "helpWnd5"};

HelpWindow* pressHelp(int page) {
    mainWindowOn(page);
    QTest::mousePress(control(kCanvases[page]), Qt::LeftButton);
    QTest::mouseRelease(control(kCanvases[page]), Qt::LeftButton);
    return HelpWindow::existing(page);
}

// Chooses an Edit item as a user does: opening the menu brings the items
// up to date first.
void choose(QAction* item) {
    MenuBar1::instance()->updateEditItems();
    item->trigger();
}

// Clipboard data that counts the questions put to it. On X11 each question
// to data of another program goes to that program and waits for its answer
// (for seconds, when the program has stopped); a count of 0 is a window that
// no such program can freeze.
class CountingMimeData : public QMimeData {
public:
    mutable int questions = 0;
    bool hasFormat(const QString& format) const override {
        ++questions;
        return QMimeData::hasFormat(format);
    }
    QStringList formats() const override {
        ++questions;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++questions;
        return QMimeData::retrieveData(format, type);
    }
};

// The Alt key of a caption's mnemonic ("&Results": Alt+R), empty for none.
QString mnemonicOf(const QString& caption) { return QKeySequence::mnemonic(caption).toString(); }

int openHelpWindows(const char* className) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(className) && w->isVisible()) ++n;
    return n;
}
}  // namespace

class HelpAndMenuTest : public QObject {
    Q_OBJECT
private slots:
    void eachCanvasOpensItsOwnWindow();
    void secondPressKeepsEditsClosingDiscardsThem();
    void secondPressRestoresAMinimisedWindow();
    void helpTextColoursAndTheirCache();
    void menuStructure();
    void aboutItemShowsOneAboutWindow();
    void editItemsActOnTheFocusedField();
    void focusChangesNeverAskTheClipboard();
    void mnemonicsAreUnique();
    void bringToFrontRestoresAMinimisedMainWindow();
    void exitEndsTheProgram();
};

void HelpAndMenuTest::eachCanvasOpensItsOwnWindow() {
    for (int page = 0; page < 6; ++page) {
        HelpWindow* w = pressHelp(page);
        QVERIFY(w);
        QCOMPARE(w->objectName(), QLatin1String(kClasses[page]));
        QCOMPARE(w->windowTitle(), QStringLiteral("Brevant Info"));
        QCOMPARE(w->size(), QSize(550, 500));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!w->isModal());
        const QString first = w->EditField1->toPlainText().section('\n', 0, 0);
        const std::string_view text = brevant::helpText(page);
        QCOMPARE(first, QString::fromUtf8(text.substr(0, text.find('\n')).data(),
                                          static_cast<qsizetype>(text.find('\n'))));
    }
    // All six side by side, and the main window still takes input.
    for (const char* name : kClasses) QCOMPARE(openHelpWindows(name), 1);
    mainWindowOn(0);
    typeInto(fld::means::m1, "5");
    QCOMPARE(control<QLineEdit>(fld::means::m1)->text(), QStringLiteral("5"));
}

void HelpAndMenuTest::secondPressKeepsEditsClosingDiscardsThem() {
    HelpWindow* first = pressHelp(0);
    first->EditField1->setPlainText(QStringLiteral("my notes"));
    HelpWindow* again = pressHelp(0);
    QCOMPARE(again, first);
    QCOMPARE(openHelpWindows("helpWnd"), 1);
    QCOMPARE(again->EditField1->toPlainText(), QStringLiteral("my notes"));

    first->close();
    QTRY_VERIFY(!HelpWindow::existing(0));
    HelpWindow* fresh = pressHelp(0);
    QVERIFY(fresh->EditField1->toPlainText().startsWith(QStringLiteral("Brevant -- Means")));
}

// "?" pressed again on a help window that the user minimised brings it back
// and in front, with its text as the user left it.
void HelpAndMenuTest::secondPressRestoresAMinimisedWindow() {
    HelpWindow* help = pressHelp(2);
    help->EditField1->setPlainText(QStringLiteral("my notes"));
    help->showMinimized();
    QVERIFY(help->isMinimized());
    mainWindowOn(2);
    QVERIFY(QTest::qWaitForWindowActive(ControlWnd::instance()));

    QCOMPARE(pressHelp(2), help);
    QVERIFY(!help->isMinimized());
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(help->EditField1->toPlainText(), QStringLiteral("my notes"));
    help->close();
}

// Black on white, and no selection shown without focus (the selection is
// then drawn in the inactive colours). The scroll bars of every help window
// share one palette: the style files the pictures it draws of them under
// the palette's key, so one of their own for each new window would leave
// its pictures behind in Qt's pixmap cache when the window closed.
void HelpAndMenuTest::helpTextColoursAndTheirCache() {
    HelpWindow* first = pressHelp(1);
    const QPalette palette = first->EditField1->palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::white));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));
    QVERIFY(palette.color(QPalette::Active, QPalette::Highlight) != QColor(Qt::white));
    const qint64 key = first->EditField1->verticalScrollBar()->palette().cacheKey();

    first->close();
    QTRY_VERIFY(!HelpWindow::existing(1));
    HelpWindow* again = pressHelp(1);
    QCOMPARE(again->EditField1->verticalScrollBar()->palette().cacheKey(), key);
    QCOMPARE(pressHelp(4)->EditField1->verticalScrollBar()->palette().cacheKey(), key);
}

void HelpAndMenuTest::menuStructure() {
    ControlWnd* w = mainWindowOn(0);
    MenuBar1* bar = MenuBar1::instance();
    QCOMPARE(w->menuBar(), bar);
    QStringList menus;
    for (QAction* a : bar->actions()) menus << a->text();
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Results", "Label"}));
    QStringList edit;
    for (QAction* a : bar->EditMenu->actions())
        edit << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text() + "|" + a->shortcut().toString());
    QCOMPARE(edit, (QStringList{"&Undo|Ctrl+Z", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C", "&Paste|Ctrl+V",
                                "&Delete|", "-", "Select &All|Ctrl+A"}));
    QStringList results;
    for (QAction* a : bar->ResultsMenu->actions())
        results << a->text() + "|" + a->shortcut().toString();
    QCOMPARE(results, (QStringList{"&Details...|Ctrl+D", "Copy &Report|Ctrl+Shift+C",
                                   "&Plan...|Ctrl+Shift+P", "Check &Text...|Ctrl+Shift+K",
                                   "P&ool...|Ctrl+Shift+M"}));
    QCOMPARE(bar->FileQuit->text(), QStringLiteral("E&xit"));
    QCOMPARE(bar->AboutBrevant->text(), QStringLiteral(" Brevant"));
    QCOMPARE(w->centralWidget()->size(), QSize(550, 500));  // the menu bar lies outside
}

void HelpAndMenuTest::aboutItemShowsOneAboutWindow() {
    mainWindowOn(0);
    MenuBar1::instance()->AboutBrevant->trigger();
    MenuBar1::instance()->AboutBrevant->trigger();
    int abouts = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AboutWnd*>(w) && w->isVisible()) ++abouts;
    QCOMPARE(abouts, 1);
    AboutWnd* about = AboutWnd::existing();
    QVERIFY(QTest::qWaitForWindowActive(about));  // in front
    QTest::keyClick(about, Qt::Key_Space);
    QVERIFY(!about->isVisible());
}

void HelpAndMenuTest::editItemsActOnTheFocusedField() {
    mainWindowOn(0);
    control<QPushButton>("ClearBtn")->click();
    MenuBar1* bar = MenuBar1::instance();
    auto* m1 = control<QLineEdit>(fld::means::m1);
    m1->setFocus();
    bar->updateEditItems();
    QVERIFY(!bar->EditSelectAll->isEnabled());  // nothing to select
    QVERIFY(!bar->EditCopy->isEnabled());

    m1->setText(QStringLiteral("12.5"));
    bar->updateEditItems();
    QVERIFY(bar->EditSelectAll->isEnabled());
    choose(bar->EditSelectAll);
    QCOMPARE(m1->selectedText(), QStringLiteral("12.5"));
    bar->updateEditItems();
    QVERIFY(bar->EditCut->isEnabled() && bar->EditCopy->isEnabled() && bar->EditClear->isEnabled());
    choose(bar->EditCut);
    QVERIFY(m1->text().isEmpty());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));

    auto* m2 = control<QLineEdit>(fld::means::m2);
    m2->setFocus();
    bar->updateEditItems();
    QVERIFY(bar->EditPaste->isEnabled());
    choose(bar->EditPaste);
    QCOMPARE(m2->text(), QStringLiteral("12.5"));
    choose(bar->EditSelectAll);
    choose(bar->EditClear);
    QVERIFY(m2->text().isEmpty());
    bar->updateEditItems();
    QVERIFY(bar->EditUndo->isEnabled());
    choose(bar->EditUndo);
    QCOMPARE(m2->text(), QStringLiteral("12.5"));

    // The help text is a text field too.
    HelpWindow* help = pressHelp(3);
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->EditField1->setFocus();
    choose(bar->EditSelectAll);
    choose(bar->EditCopy);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("Brevant -- Proportions")));
}

// Moving the focus (setFocus, Tab, a click on a radio button) and opening
// the Edit menu keep Paste up to date without asking the clipboard; a paste
// that the user chooses does ask it.
void HelpAndMenuTest::focusChangesNeverAskTheClipboard() {
    ControlWnd* w = mainWindowOn(0);
    control<QPushButton>("ClearBtn")->click();
    MenuBar1* bar = MenuBar1::instance();
    auto* data = new CountingMimeData;
    data->setText(QStringLiteral("12.5"));
    QApplication::clipboard()->setMimeData(data);  // the clipboard owns it from here
    data->questions = 0;

    auto* m1 = control<QLineEdit>(fld::means::m1);
    auto* m2 = control<QLineEdit>(fld::means::m2);
    m1->setFocus();
    QCOMPARE(QApplication::focusWidget(), m1);
    QTest::keyClick(m1, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != m1);
    const auto radios = w->TabPanel1->currentWidget()->findChildren<QAbstractButton*>();
    for (QAbstractButton* radio : radios) {
        if (!radio->isCheckable() || !radio->isVisible()) continue;
        QTest::mouseClick(radio, Qt::LeftButton);
        break;
    }
    m2->setFocus();
    QCOMPARE(QApplication::focusWidget(), m2);
    emit bar->EditMenu->aboutToShow();
    QCOMPARE(data->questions, 0);

    QVERIFY(bar->EditPaste->isEnabled());
    bar->EditPaste->trigger();
    QCOMPARE(m2->text(), QStringLiteral("12.5"));
}

// Within the main window, each Alt key opens one menu or reaches one
// control; within each menu, each key chooses one item.
void HelpAndMenuTest::mnemonicsAreUnique() {
    ControlWnd* w = mainWindowOn(0);
    MenuBar1* bar = MenuBar1::instance();
    QStringList keys;
    for (QAction* menu : bar->actions()) keys << mnemonicOf(menu->text());
    QCOMPARE(keys.mid(0, 3), (QStringList{"Alt+F", "Alt+E", "Alt+R"}));
    for (QWidget* child : w->findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QAbstractButton*>(child))
            keys << mnemonicOf(button->text());
        if (auto* label = qobject_cast<QLabel*>(child)) keys << mnemonicOf(label->text());
        if (auto* tabs = qobject_cast<QTabBar*>(child))
            for (int i = 0; i < tabs->count(); ++i) keys << mnemonicOf(tabs->tabText(i));
    }
    keys.removeAll(QString());
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

    for (QMenu* menu : {bar->FileMenu, bar->EditMenu, bar->ResultsMenu}) {
        QStringList items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator()) items << mnemonicOf(item->text());
        QVERIFY2(!items.contains(QString()), qPrintable(menu->title()));
        QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), items.size());
    }
}

void HelpAndMenuTest::bringToFrontRestoresAMinimisedMainWindow() {
    ControlWnd* w = mainWindowOn(0);
    w->showMinimized();
    QCoreApplication::processEvents();  // the platform's word that it is minimised
    QVERIFY(w->isMinimized());
    w->bringToFront();
    QVERIFY(!w->isMinimized());
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void HelpAndMenuTest::exitEndsTheProgram() {
    QTimer::singleShot(0, MenuBar1::instance()->FileQuit, &QAction::trigger);
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // safety net
    QCOMPARE(QApplication::exec(), 0);
}

BREVANT_GUI_TEST_MAIN(HelpAndMenuTest)

#include "HelpAndMenuTest.moc"
