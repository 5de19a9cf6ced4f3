// The main window: the banner with its by-line and the tab panel with the
// six test pages. It keeps the program's one Details window, which shows the
// details of the result on the current page, and enables the Results items
// of the menu bar while there is one; and its one Plan window, which plans
// for the variant chosen on the current page; and its one Check Text window.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>

class AlphasPage;
class AucsPage;
class Canvas;
class CheckWnd;
class CorrelationsPage;
class DetailsState;
class DetailsWnd;
class PlanState;
class PlanWnd;
class PoolWnd;
class MeansPage;
class ProportionsPage;
class QLabel;
class QTabWidget;
class TabPage;
class VariancesPage;

class ControlWnd : public QMainWindow {
    Q_OBJECT
public:
    // The one main window, created (and shown) on the first call.
    static ControlWnd* instance();
    // The main window if it exists, else nullptr.
    static ControlWnd* existing();

    // Shows the window and brings it to the front.
    void bringToFront();

    ~ControlWnd() override;

    // The page at the index, built on first use: only the page on show is
    // built with the window, each other one when it is first shown or read.
    TabPage* page(int index) const;
    TabPage* currentPage() const;

    // The Details window if it has been made, else nullptr.
    DetailsWnd* detailsWindow() const;
    // The Plan window if it has been made, else nullptr.
    PlanWnd* planWindow() const;
    // The Check Text window if it has been made, else nullptr.
    CheckWnd* checkTextWindow() const;
    // What the Plan window shows (it exists before the window).
    PlanState* planState() const { return planState_; }
    // The Pool window if it has been made, else nullptr.
    PoolWnd* poolWindow() const;

    Canvas* Canvas1;
    QLabel* Label1;
    QTabWidget* TabPanel1;
    // The pages once built (nullptr before: page() builds them).
    MeansPage* means = nullptr;
    VariancesPage* variances = nullptr;
    CorrelationsPage* correlations = nullptr;
    ProportionsPage* proportions = nullptr;
    AlphasPage* alphas = nullptr;
    AucsPage* aucs = nullptr;

public slots:
    void Event_Open();
    void TabPanel1_Change(int index);
    bool Event_KeyDown();
    bool Event_MouseDown();
    // The About item of the menu bar: shows the About window.
    bool AboutBrevant_Action();
    // Results > Details...: shows the one Details window, made on first use,
    // brought forward (and restored if minimised) after that.
    void ResultsDetails_Action();
    // Results > Copy Report: the report line of the page's result goes onto
    // the clipboard as plain text.
    void ResultsCopyReport_Action();
    // Results > Plan...: shows the one Plan window, made on first use, for
    // the variant chosen on the current page, prefilled from its entries.
    void ResultsPlan_Action();
    // Results > Check Text...: shows the one Check Text window, made on
    // first use; it keeps its text while the program runs.
    void ResultsCheckText_Action();
    // Results > Pool...: shows the one Pool window, made on first use; its
    // Add this result takes the result on show of the current page.
    void ResultsPool_Action();

signals:
    // A press on the help canvas of a page.
    void helpRequested(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ControlWnd();
    void placePageControls();
    void AddMenuHandlers();
    // Brings the Results items and the Details window up to date with what
    // the current page shows.
    void followCurrentPage();
    DetailsWnd* ensureDetailsWindow();
    // The Plan window's state follows the current page's variant and entries.
    void followPlan();

    void buildPage(std::size_t index);

    // The tab panel holds an empty host for each page; a page goes into
    // its host when built.
    std::array<QWidget*, 6> hosts_{};
    std::array<TabPage*, 6> pages_{};
    bool trimmed_ = false;                  // the heap trimmed after the first show
    DetailsState* detailsState_ = nullptr;  // what the Details window shows
    QPointer<DetailsWnd> details_;
    PlanState* planState_ = nullptr;
    QPointer<PlanWnd> plan_;
    QPointer<CheckWnd> checkText_;
    QPointer<PoolWnd> pool_;
};
