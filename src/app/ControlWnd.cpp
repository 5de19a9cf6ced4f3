#include "ControlWnd.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "AboutWnd.h"
#include "AlphasPage.h"
#include "AucsPage.h"
#include "Canvas.h"
#include "CheckWnd.h"
#include "CorrelationsPage.h"
#include "DetailsState.h"
#include "DetailsWnd.h"
#include "Feedback.h"
#include "MeansPage.h"
#include "HelpWnd.h"
#include "MenuBar1.h"
#include "Module1.h"
#include "PlanState.h"
#include "PlanWnd.h"
#include "PoolWnd.h"
#include "ProportionsPage.h"
#include "StartupTrace.h"
#include "Styles.h"
#include "VariancesPage.h"
#include "WindowPlacement.h"
#include "Version.h"

namespace {
QPointer<ControlWnd> theControlWnd;
}

ControlWnd* ControlWnd::instance() {
    if (!theControlWnd) {
        theControlWnd = new ControlWnd;
        theControlWnd->setAttribute(Qt::WA_DeleteOnClose);
        theControlWnd->show();
    }
    return theControlWnd;
}

ControlWnd* ControlWnd::existing() { return theControlWnd; }

ControlWnd::ControlWnd()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setMenuBar(MenuBar1::instance());
    setObjectName(QStringLiteral("ControlWnd"));
    setWindowTitle(QStringLiteral("Brevant"));

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(550, 500);
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    TabPanel1 = new QTabWidget(content);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setFont(Styles::systemFont(12));
    TabPanel1->setGeometry(17, 61, 501, 419);

    // The banner starts above the content area; its top strip is cut off.
    Canvas1 = new Canvas(QStringLiteral("Brevant.png"), content);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(56, -10, 414, 70);
    Canvas1->setEnabled(false);
    Canvas1->setAccessibleName(QStringLiteral("Brevant"));

    Label1 = new QLabel(QString::fromLatin1(brevant::version::kByline), Canvas1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(160 - 56, 42 + 10, 125, 20);
    Label1->setFont(Styles::systemFont(10));
    // The banner is disabled; its by-line keeps its colour all the same.
    QPalette bylinePalette = Label1->palette();
    bylinePalette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x02));
    Label1->setPalette(bylinePalette);

    startuptrace::mark("main-window-frame");
    detailsState_ = new DetailsState(this);
    planState_ = new PlanState(this);

    // Only the page on show is built now; each other page is built the
    // first time it is shown or asked for (page()), in its empty host.
    static const char* const captions[] = {"Means",       "Variances", "Correlations",
                                           "Proportions", "Alphas",    "AUCs"};
    for (std::size_t i = 0; i < hosts_.size(); ++i) {
        hosts_[i] = new QWidget;
        hosts_[i]->setObjectName(QStringLiteral("pageHost%1").arg(i));
        auto* hostLayout = new QVBoxLayout(hosts_[i]);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        TabPanel1->addTab(hosts_[i], QString::fromLatin1(captions[i]));
    }
    page(0);
    startuptrace::mark("main-window-pages");
    TabPanel1->setCurrentIndex(0);
    connect(TabPanel1, &QTabWidget::currentChanged, this, &ControlWnd::TabPanel1_Change);
    connect(this, &ControlWnd::helpRequested, this, [](int page) { HelpWindow::open(page); });
    AddMenuHandlers();

    Event_Open();
    startuptrace::mark("main-window");
}

ControlWnd::~ControlWnd() {
    delete details_;
    delete plan_;
    delete checkText_;
    delete pool_;
}

DetailsWnd* ControlWnd::detailsWindow() const { return details_; }

PlanWnd* ControlWnd::planWindow() const { return plan_; }

CheckWnd* ControlWnd::checkTextWindow() const { return checkText_; }
PoolWnd* ControlWnd::poolWindow() const { return pool_; }

TabPage* ControlWnd::page(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // Building a page changes no state that a reader of the window could see
    // other than the page itself: it is as if it had always been there.
    if (!pages_[i]) const_cast<ControlWnd*>(this)->buildPage(i);
    return pages_[i];
}

void ControlWnd::buildPage(std::size_t index) {
    TabPage* built = nullptr;
    switch (index) {
    case 0: built = means = new MeansPage; break;
    case 1: built = variances = new VariancesPage; break;
    case 2: built = correlations = new CorrelationsPage; break;
    case 3: built = proportions = new ProportionsPage; break;
    case 4: built = alphas = new AlphasPage; break;
    default: built = aucs = new AucsPage; break;
    }
    pages_[index] = built;
    QWidget* host = hosts_[index];
    host->layout()->addWidget(built);  // a new parent: the page sets its tab order
    host->layout()->activate();        // its size now, before anything paints it
    connect(built, &TabPage::helpRequested, this, &ControlWnd::helpRequested);
    connect(built, &TabPage::resultShown, this, &ControlWnd::followCurrentPage);
    connect(built, &TabPage::resultCleared, this, &ControlWnd::followCurrentPage);
    // A variant chosen on a page: the Plan window follows it.
    for (QRadioButton* radio : built->findChildren<QRadioButton*>())
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) followPlan();
        });
    // In a window already on show, the page takes its place at once; before
    // that, showEvent places it with the others.
    if (host->isVisible()) built->show();
    if (isVisible()) built->placeControls(built->mapTo(centralWidget(), QPoint(0, 0)));
    startuptrace::mark("page");
}

TabPage* ControlWnd::currentPage() const {
    const int index = TabPanel1->currentIndex();
    return index < 0 ? nullptr : page(index);
}

void ControlWnd::bringToFront() { windows::present(*this); }

void ControlWnd::AddMenuHandlers() {
    MenuBar1* bar = MenuBar1::instance();
    connect(bar, &MenuBar1::aboutRequested, this, &ControlWnd::AboutBrevant_Action);
    connect(bar, &MenuBar1::detailsRequested, this, &ControlWnd::ResultsDetails_Action);
    connect(bar, &MenuBar1::copyReportRequested, this, &ControlWnd::ResultsCopyReport_Action);
    connect(bar, &MenuBar1::planRequested, this, &ControlWnd::ResultsPlan_Action);
    connect(bar, &MenuBar1::checkTextRequested, this, &ControlWnd::ResultsCheckText_Action);
    connect(bar, &MenuBar1::poolRequested, this, &ControlWnd::ResultsPool_Action);
    followCurrentPage();
}

void ControlWnd::followCurrentPage() {
    const TabPage* current = currentPage();
    const auto* shown = current && current->shownResult() ? &*current->shownResult() : nullptr;
    MenuBar1::instance()->setResultItemsEnabled(shown != nullptr);
    if (shown)
        detailsState_->show(*shown->variant, shown->entries);
    else
        detailsState_->clear();
    followPlan();
}

void ControlWnd::followPlan() {
    // Only while there is a window: the state computes for what it follows.
    if (!plan_) return;
    const TabPage* current = currentPage();
    if (!current) return;
    const auto page = static_cast<brevant::Test>(current->index());
    const auto variants = brevant::variantsOf(page);
    const auto number = static_cast<std::size_t>(Module1::btn);
    if (number < 1 || number > variants.size()) return;
    const brevant::Variant& variant = variants[number - 1];
    const auto& shown = current->shownResult();
    planState_->follow(variant,
                       shown && shown->variant == &variant ? shown->entries : current->entries());
}

void ControlWnd::ResultsPlan_Action() {
    if (!plan_) plan_ = new PlanWnd(planState_);
    followPlan();
    // Placed on its first show only, clear of the Details window.
    windows::present(*plan_, [this] { plan_->placeBeside(*this, {details_}); });
}

void ControlWnd::ResultsCheckText_Action() {
    if (!checkText_) checkText_ = new CheckWnd;
    windows::present(*checkText_, [this] { checkText_->placeBeside(*this); });
}

void ControlWnd::ResultsPool_Action() {
    if (!pool_) {
        pool_ = new PoolWnd;
        pool_->setResultSource([this]() -> std::optional<PoolWnd::PageResult> {
            const TabPage* current = currentPage();
            if (!current || !current->shownResult()) return std::nullopt;
            return PoolWnd::PageResult{current->shownResult()->variant,
                                       current->shownResult()->entries};
        });
    }
    windows::present(*pool_, [this] { pool_->placeBeside(*this, {details_, plan_}); });
}

DetailsWnd* ControlWnd::ensureDetailsWindow() {
    if (!details_) details_ = new DetailsWnd(detailsState_);
    return details_;
}

void ControlWnd::ResultsDetails_Action() {
    DetailsWnd* details = ensureDetailsWindow();
    // Placed on its first show only, clear of the Plan window.
    windows::present(*details, [this, details] { details->placeBeside(*this, {plan_}); });
}

void ControlWnd::ResultsCopyReport_Action() {
    // The report of the result on show (on the Alphas page with the numbers
    // of items typed in the Details window), whether or not that is open.
    const QString report = detailsState_->report();
    if (report.isEmpty()) {
        Feedback::current().beep();  // a result whose report cannot be given
        return;
    }
    QApplication::clipboard()->setText(report);
}

bool ControlWnd::AboutBrevant_Action() {
    windows::present(*AboutWnd::instance());
    return true;
}

void ControlWnd::Event_Open() {
    Module1::dirty = QStringLiteral("n");
    Module1::btn = 1;
}

void ControlWnd::TabPanel1_Change(int index) {
    if (index < 0) return;
    page(index)->clearButton()->click();
    // The new page shows no result, whether or not Clear took one away.
    followCurrentPage();
}

bool ControlWnd::Event_KeyDown() {
    if (AboutWnd* about = AboutWnd::existing()) about->hide();
    return false;
}

bool ControlWnd::Event_MouseDown() {
    if (AboutWnd* about = AboutWnd::existing()) about->hide();
    return false;
}

void ControlWnd::keyPressEvent(QKeyEvent* event) {
    Event_KeyDown();
    QMainWindow::keyPressEvent(event);
}

void ControlWnd::mousePressEvent(QMouseEvent* event) {
    Event_MouseDown();
    QMainWindow::mousePressEvent(event);
}

void ControlWnd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    placePageControls();
    if (!trimmed_) {
        trimmed_ = true;
        // Start-up frees much of what it allocated (the font configuration
        // read, decoded pictures, the splash); once the window is on show
        // the C library gives those free pages back instead of keeping them.
        QTimer::singleShot(0, this, [] {
#ifdef __GLIBC__
            malloc_trim(0);
#endif
        });
    }
}

void ControlWnd::placePageControls() {
    // The layout gives window coordinates; the pages start wherever the
    // tab panel puts its page area.
    for (TabPage* p : pages_)
        if (p) p->placeControls(p->mapTo(centralWidget(), QPoint(0, 0)));
}
