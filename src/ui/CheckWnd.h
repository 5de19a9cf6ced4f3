// The Check Text window: a text pasted or opened from a file, every test
// and mean it reports found and judged as brevant-calc check judges them,
// each highlighted in place (a colour and an underline style a verdict, so
// that the verdict never rests on colour alone) and listed in a table with
// the summary line under it. Moving through the table selects the result in
// the text; putting the cursor into a highlighted result selects its row.
// Editing the text takes the highlights away and greys the table until Check
// is pressed again.
//
// The window renders a CheckState, which checks off the GUI thread. Closing
// the window (Esc, Close, or the title bar) only hides it: it keeps its text.
#pragma once

#include <QWidget>
#include <cstdint>

class CheckState;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSyntaxHighlighter;
class QAbstractTableModel;
class QTableView;

class CheckWnd : public QWidget {
    Q_OBJECT
public:
    explicit CheckWnd(CheckState* state = nullptr, QWidget* parent = nullptr);

    CheckState* state() const { return state_; }
    QPlainTextEdit* editor() const { return editor_; }
    QTableView* table() const { return table_; }
    QString summaryText() const;

    // Check: the editor's text, with the means when asked for.
    void checkText();
    // Open Text File...: the file chosen through the Open dialog's seam, read
    // by the command line's rules; a file that is not text is refused in a
    // message box with the command line's words.
    void openTextFile();
    // Reads a file into the editor and checks it; false (and the message
    // given) when it cannot be read or is not text.
    bool openFile(const QString& path);
    // Copy as CSV: the records onto the clipboard.
    void copyCsv();

    // Before the first show: beside the main window where it fits.
    void placeBeside(const QWidget& mainWindow);

private:
    void showAnswer();
    void textEdited();
    void rowChosen();
    void cursorMoved();

    CheckState* state_;
    QPlainTextEdit* editor_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* open_ = nullptr;
    QCheckBox* means_ = nullptr;
    QSpinBox* items_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* close_ = nullptr;
    QTableView* table_ = nullptr;
    QAbstractTableModel* model_ = nullptr;
    QSyntaxHighlighter* highlighter_ = nullptr;
    QLabel* summary_ = nullptr;
    // Bytes of the file opened that were not UTF-8, while its text is unedited.
    std::uint64_t fileNotUtf8_ = 0;
    bool settingText_ = false;  // the window changes the text or the cursor itself
    bool placed_ = false;
};
