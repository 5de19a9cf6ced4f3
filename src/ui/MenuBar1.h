// The menu bar of the main window: File (Exit), Edit (the standard edit
// commands on the focused text field) and the About item.
#pragma once

#include <QMenuBar>
#include <QPointer>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // The one menu bar, built on first use.
    static MenuBar1* instance();

    QMenu* FileMenu;
    QAction* FileQuit;
    QMenu* EditMenu;
    QAction* EditUndo;
    QAction* UntitledMenu1;
    QAction* EditCut;
    QAction* EditCopy;
    QAction* EditPaste;
    QAction* EditClear;
    QAction* UntitledMenu0;
    QAction* EditSelectAll;
    QMenu* AboutMenu;
    QAction* AboutBrevant;

    // Enables each Edit item only where it can act on the text field that
    // has (or last had) the keyboard focus.
    void updateEditItems();

signals:
    // The About item was chosen; the main window shows the About window.
    void aboutRequested();

private:
    MenuBar1();
    QWidget* editTarget() const;
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
    QAction* addSeparator(QMenu* menu, const char* name);

    QPointer<QWidget> lastTextField_;
};
