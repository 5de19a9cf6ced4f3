// The menu bar of the main window: File (Exit), Edit (the standard edit
// commands on the focused text field), Results (the Details window and the
// report line of the page's result, the Plan and Check Text windows) and the About item.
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
    QMenu* ResultsMenu;
    QAction* ResultsDetails;
    QAction* ResultsCopyReport;
    QAction* ResultsPlan;
    QAction* ResultsCheckText;
    QAction* ResultsPool;
    QMenu* AboutMenu;
    QAction* AboutBrevant;

    // Enables each Edit item only where it can act on the text field that
    // has (or last had) the keyboard focus.
    void updateEditItems();

    // Enables the Results items of a result: only while the current page
    // shows one. Plan..., Check Text... and Pool... need no result and stay enabled.
    void setResultItemsEnabled(bool enabled);

signals:
    // The About item was chosen; the main window shows the About window.
    void aboutRequested();
    // Results > Details...: the main window shows its Details window.
    void detailsRequested();
    // Results > Copy Report: the main window copies the report line.
    void copyReportRequested();
    // Results > Plan...: the main window shows its Plan window.
    void planRequested();
    // Results > Check Text...: the main window shows its Check Text window.
    void checkTextRequested();
    // Results > Pool...: the main window shows its Pool window.
    void poolRequested();

private:
    MenuBar1();
    QWidget* editTarget() const;
    void clipboardChanged();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortcut = {});
    QAction* addSeparator(QMenu* menu, const char* name);

    QPointer<QWidget> lastTextField_;
    // Whether the clipboard may hold text, as it last announced (see
    // clipboardChanged()); until it announces anything, it may.
    bool clipboardMayHoldText_ = true;
};
