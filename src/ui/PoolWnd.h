// The Pool window: pooling several studies of one test variant. A table of
// studies (a label and the page's entries, one column a field), filled by
// Add this result from the result on show and edited in place with the
// characters of the page's fields; the options of the pool; the lines and
// the report exactly as brevant-calc pool prints them for the same rows; a
// refused row named and its cell selected; the forest and funnel plots.
// Copy Report copies the report. Load... and Save... read and write the
// study file of brevant-calc pool (a refused file is named in its words,
// and its refused cell selected where the table holds its rows). A
// Proportions row gives either the proportions or the counts (the events
// columns), as a row of the file does; a study whose table has a zero cell
// is corrected as the pool corrects it, marked in its label cell and listed
// under the table.
//
// The window renders a PoolState; a window made without a state keeps one
// of its own. Add this result asks the owner (the main window) for the result
// on show through a source. Closing the window (Esc, or the title bar) only
// hides it.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "Calculations.h"
#include "Variants.h"

class ForestPicture;
class FunnelPicture;
class PoolState;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class PoolWnd : public QWidget {
    Q_OBJECT
public:
    explicit PoolWnd(PoolState* state = nullptr, QWidget* parent = nullptr);

    PoolState* state() const { return state_; }

    // The result on show of the current page: its variant and entries, or
    // nothing when no result is on show.
    struct PageResult {
        const brevant::Variant* variant = nullptr;
        brevant::Entries entries;
    };
    using ResultSource = std::function<std::optional<PageResult>()>;
    void setResultSource(ResultSource source) { source_ = std::move(source); }

    // Add this result: the result on show as a new row.
    void addThisResult();

    QTableWidget* table() const { return table_; }
    ForestPicture* forest() const { return forest_; }
    FunnelPicture* funnel() const { return funnel_; }
    // The lines shown, the report last; empty while there is none.
    QStringList resultLines() const;
    // The refusal or the hint shown.
    QString messageText() const;

    // Before the first show: beside the main window where it fits.
    void placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others = {});

private:
    void rebuildTable();
    void rebuildOptions();
    void showAnswer();
    void removeCurrentRow();
    void moveCurrentRow(int by);
    void copyReport();
    void markCorrected();
    void loadStudies();
    void saveStudies();

    PoolState* state_;
    ResultSource source_;
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QComboBox* measure_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* ci_ = nullptr;
    QCheckBox* bias_ = nullptr;
    QCheckBox* leaveOneOut_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* correction_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    ForestPicture* forest_ = nullptr;
    FunnelPicture* funnel_ = nullptr;
    bool filling_ = false;
    bool placed_ = false;
};
