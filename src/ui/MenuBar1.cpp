#include "MenuBar1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTextEdit>

namespace {

QPointer<MenuBar1> theMenuBar;

bool isTextField(QWidget* w) { return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w); }

}  // namespace

MenuBar1* MenuBar1::instance() {
    if (!theMenuBar) theMenuBar = new MenuBar1;
    return theMenuBar;
}

MenuBar1::MenuBar1() {
    setObjectName(QStringLiteral("MenuBar1"));

    FileMenu = addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    FileQuit = addItem(FileMenu, "FileQuit", QStringLiteral("E&xit"));
    FileQuit->setMenuRole(QAction::QuitRole);
    connect(FileQuit, &QAction::triggered, qApp, &QCoreApplication::quit);

    EditMenu = addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditUndo = addItem(EditMenu, "EditUndo", QStringLiteral("&Undo"), QKeySequence::Undo);
    UntitledMenu1 = addSeparator(EditMenu, "UntitledMenu1");
    EditCut = addItem(EditMenu, "EditCut", QStringLiteral("Cu&t"), QKeySequence::Cut);
    EditCopy = addItem(EditMenu, "EditCopy", QStringLiteral("&Copy"), QKeySequence::Copy);
    EditPaste = addItem(EditMenu, "EditPaste", QStringLiteral("&Paste"), QKeySequence::Paste);
    EditClear = addItem(EditMenu, "EditClear", QStringLiteral("&Delete"));
    UntitledMenu0 = addSeparator(EditMenu, "UntitledMenu0");
    EditSelectAll =
        addItem(EditMenu, "EditSelectAll", QStringLiteral("Select &All"), QKeySequence::SelectAll);

    ResultsMenu = addMenu(QStringLiteral("&Results"));
    ResultsMenu->setObjectName(QStringLiteral("ResultsMenu"));
    ResultsDetails = addItem(ResultsMenu, "ResultsDetails", QStringLiteral("&Details..."),
                             QKeySequence(Qt::CTRL | Qt::Key_D));
    ResultsCopyReport = addItem(ResultsMenu, "ResultsCopyReport", QStringLiteral("Copy &Report"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Not Ctrl+P, which people know as Print.
    ResultsPlan = addItem(ResultsMenu, "ResultsPlan", QStringLiteral("&Plan..."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // Not Ctrl+K, which text editors take for deleting to the end of the line.
    ResultsCheckText = addItem(ResultsMenu, "ResultsCheckText", QStringLiteral("Check &Text..."),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    ResultsPool = addItem(ResultsMenu, "ResultsPool", QStringLiteral("P&ool..."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    // No key is one that a text field takes for itself, so they act
    // anywhere in the main window (the window's shortcut context), also
    // while an entry field has the focus.
    for (QAction* item :
         {ResultsDetails, ResultsCopyReport, ResultsPlan, ResultsCheckText, ResultsPool})
        item->setShortcutContext(Qt::WindowShortcut);
    connect(ResultsDetails, &QAction::triggered, this, &MenuBar1::detailsRequested);
    connect(ResultsCopyReport, &QAction::triggered, this, &MenuBar1::copyReportRequested);
    connect(ResultsPlan, &QAction::triggered, this, &MenuBar1::planRequested);
    connect(ResultsCheckText, &QAction::triggered, this, &MenuBar1::checkTextRequested);
    connect(ResultsPool, &QAction::triggered, this, &MenuBar1::poolRequested);
    setResultItemsEnabled(false);

    AboutMenu = addMenu(QStringLiteral("Label"));
    AboutMenu->setObjectName(QStringLiteral("AboutMenu"));
    AboutBrevant = addItem(AboutMenu, "AboutBrevant", QStringLiteral(" Brevant"));
    connect(AboutBrevant, &QAction::triggered, this, &MenuBar1::aboutRequested);

    // The text fields answer these shortcuts themselves while they have the
    // focus; the items only show them, so no key press is ever ambiguous.
    for (QAction* item : {EditUndo, EditCut, EditCopy, EditPaste, EditSelectAll})
        item->setShortcutContext(Qt::WidgetShortcut);

    connect(EditUndo, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->undo();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->undo();
    });
    connect(EditCut, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->cut();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->cut();
    });
    connect(EditCopy, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->copy();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->copy();
    });
    connect(EditPaste, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->paste();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->paste();
    });
    connect(EditClear, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->del();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->textCursor().removeSelectedText();
    });
    connect(EditSelectAll, &QAction::triggered, this, [this] {
        QWidget* w = editTarget();
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->selectAll();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->selectAll();
    });

    // Paste is offered from what the clipboard last announced, never by
    // asking it on a focus change or when the menu opens: on X11 each
    // question goes to the program that holds the clipboard, and one that
    // does not answer would hold the window for seconds each time.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &MenuBar1::clipboardChanged);
    connect(EditMenu, &QMenu::aboutToShow, this, &MenuBar1::updateEditItems);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isTextField(now)) lastTextField_ = now;
        updateEditItems();
    });
    updateEditItems();
}

void MenuBar1::clipboardChanged() {
    // Our own data is looked at in this process. Another program's is
    // taken to be text: asking it which formats it holds may wait on that
    // program, and pasting what is no text inserts nothing.
    const QClipboard* clipboard = QApplication::clipboard();
    if (clipboard->ownsClipboard()) {
        const QMimeData* data = clipboard->mimeData();
        clipboardMayHoldText_ = data && data->hasText();
    } else {
        clipboardMayHoldText_ = true;
    }
    updateEditItems();
}

void MenuBar1::setResultItemsEnabled(bool enabled) {
    ResultsDetails->setEnabled(enabled);
    ResultsCopyReport->setEnabled(enabled);
}

QAction* MenuBar1::addItem(QMenu* menu, const char* name, const QString& caption,
                           const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    return item;
}

QAction* MenuBar1::addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

QWidget* MenuBar1::editTarget() const {
    // While the menu is open the field keeps the focus; fall back to the
    // field that had it last.
    QWidget* focus = QApplication::focusWidget();
    if (isTextField(focus)) return focus;
    return lastTextField_ && lastTextField_->isVisible() ? lastTextField_.data() : nullptr;
}

void MenuBar1::updateEditItems() {
    bool undo = false, cut = false, copy = false, paste = false, erase = false, selectAll = false;
    QWidget* w = editTarget();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const bool editable = !line->isReadOnly() && line->isEnabled();
        undo = editable && line->isUndoAvailable();
        copy = line->hasSelectedText();
        cut = erase = editable && line->hasSelectedText();
        paste = editable && clipboardMayHoldText_;
        selectAll = !line->text().isEmpty();
    } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
        const bool editable = !text->isReadOnly() && text->isEnabled();
        const bool selection = text->textCursor().hasSelection();
        undo = editable && text->document()->isUndoAvailable();
        copy = selection;
        cut = erase = editable && selection;
        paste = editable && clipboardMayHoldText_;
        selectAll = !text->document()->isEmpty();
    }
    EditUndo->setEnabled(undo);
    EditCut->setEnabled(cut);
    EditCopy->setEnabled(copy);
    EditPaste->setEnabled(paste);
    EditClear->setEnabled(erase);
    EditSelectAll->setEnabled(selectAll);
}
