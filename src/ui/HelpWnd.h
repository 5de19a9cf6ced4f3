// The help windows, one class a page: a window of its own with the page's
// help text in an editable text area. Each class has at most one window at a
// time; closing it discards the window with any changes to its text.
#pragma once

#include <QTextEdit>
#include <QWidget>

// The text area of a help window: a QTextEdit with the help texts' colours.
class HelpText final : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the help window of a page (0 Means ... 5 AUCs), creating it if
    // there is none, and brings it to the front.
    static HelpWindow* open(int page);
    // The help window of a page if one is open, else nullptr.
    static HelpWindow* existing(int page);

    QTextEdit* EditField1;

protected:
    HelpWindow(int page, const char* name);
};

// One class a page, so every page has its own window.
class helpWnd final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd() : HelpWindow(0, "helpWnd") {}
};
class helpWnd1 final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd1() : HelpWindow(1, "helpWnd1") {}
};
class helpWnd2 final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd2() : HelpWindow(2, "helpWnd2") {}
};
class helpWnd3 final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd3() : HelpWindow(3, "helpWnd3") {}
};
class helpWnd4 final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd4() : HelpWindow(4, "helpWnd4") {}
};
class helpWnd5 final : public HelpWindow {
    Q_OBJECT
public:
    helpWnd5() : HelpWindow(5, "helpWnd5") {}
};
