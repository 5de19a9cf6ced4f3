// Start-up: the splash, the main window it gives way to, the window frame
// and the layout shared by the six pages.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <cstdio>

#include "AboutWnd.h"
#include "App.h"
#include "GuiTestSupport.h"
#include "Module1.h"
#include "Pictures.h"
#include "TabPage.h"

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void splashGivesWayToMainWindow();
    void laterDismissalsAndTheTimer();
    void windowFrame();
    void layoutPositions_data();
    void layoutPositions();
    void changeOfTabClearsThePage();
    void picturesAreCompiledIn();
    void failedPictureLoadIsRetried();
    void windowsCarryTheIcon();
    void probabilityCaptionIsReadable_data();
    void probabilityCaptionIsReadable();
    void numbersIgnoreTheLocale();
};

void StartupTest::splashGivesWayToMainWindow() {
    QCOMPARE(Module1::btn, 0);
    QVERIFY(Module1::dirty.isEmpty());

    AboutWnd* about = AboutWnd::instance();
    QVERIFY(about->isVisible());
    QVERIFY(about->isModal());
    QVERIFY(about->windowTitle().isEmpty());
    // No title bar either, where the platform would write the program's
    // name in place of an empty title.
    QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about->size(), QSize(459, 200));
    QVERIFY(!(about->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                      Qt::WindowMaximizeButtonHint)));
    QVERIFY(about->Timer1->isSingleShot());
    QCOMPARE(about->Timer1->interval(), 4000);
    QVERIFY(about->Timer1->isActive());
    QVERIFY(!ControlWnd::existing());

    // A key press in the splash brings up the main window at once.
    QTest::keyClick(about, Qt::Key_A);
    QVERIFY(!about->isVisible());
    ControlWnd* w = ControlWnd::existing();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    QVERIFY(control<QRadioButton>("IBtn")->isChecked());
    for (std::string_view field : fld::means::all)
        QVERIFY(control<QLineEdit>(field)->text().isEmpty());
    for (const char* result : {"dffld", "tfld", "pfld", "dfText", "ttext", "dtail"})
        QVERIFY(!control(result)->isVisible());
    QCOMPARE(Module1::btn, 1);
    QCOMPARE(Module1::dirty, QStringLiteral("n"));
}

void StartupTest::laterDismissalsAndTheTimer() {
    AboutWnd* about = AboutWnd::instance();
    ControlWnd* w = ControlWnd::instance();

    // The timer fires after an early dismissal: nothing changes but the
    // main window is brought to the front again.
    about->Timer1_Action();
    QVERIFY(!about->isVisible());
    QVERIFY(w->isVisible());

    // Shown again (as from the menu), a mouse press in it takes it away.
    about->show();
    QTest::mouseClick(about, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QVERIFY(w->isVisible());

    // A key or mouse press that reaches the main window itself hides it too.
    about->show();
    QTest::keyClick(w, Qt::Key_B);
    QVERIFY(!about->isVisible());
    about->show();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!about->isVisible());
    QCOMPARE(AboutWnd::instance(), about);  // one About window throughout
}

void StartupTest::windowFrame() {
    ControlWnd* w = ControlWnd::instance();
    QCOMPARE(w->windowTitle(), QStringLiteral("Brevant"));
    QCOMPARE(w->centralWidget()->size(), QSize(550, 500));
    QCOMPARE(w->minimumSize(), w->maximumSize());  // not resizable
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(w->TabPanel1->geometry(), QRect(17, 61, 501, 419));
    const QStringList captions{"Means",       "Variances", "Correlations",
                               "Proportions", "Alphas",    "AUCs"};
    QCOMPARE(w->TabPanel1->count(), 6);
    for (int i = 0; i < 6; ++i) QCOMPARE(w->TabPanel1->tabText(i), captions[i]);
    QCOMPARE(control("Canvas1")->geometry(), QRect(56, -10, 414, 70));
    QVERIFY(!control("Canvas1")->isEnabled());
}

void StartupTest::layoutPositions_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    const struct {
        int page;
        std::string_view name;
        QRect rect;
    } rows[] = {
        {0, "typeBox", {75, 145, 375, 40}},
        {0, "SBtn", {302, 156, 142, 20}},
        {0, fld::means::m1, {72, 262, 80, 22}},
        {0, "StaticText3", {58, 329, 110, 18}},
        {0, fld::means::n2, {230, 362, 80, 22}},
        {0, "n2text", {230, 381, 80, 18}},
        {0, "pfld", {380, 362, 80, 22}},
        {0, "dtail", {380, 382, 80, 20}},
        {0, "CalcBtn", {47, 438, 80, 30}},
        {0, "helpBtn", {248, 438, 30, 30}},
        {0, "ClearBtn", {411, 438, 80, 30}},
        {1, "IBtn1", {129, 157, 150, 18}},
        {1, fld::variances::var2, {230, 262, 80, 22}},
        {1, "dtail1", {380, 379, 80, 20}},
        {2, fld::correlations::n2, {230, 362, 80, 22}},
        {2, "tfld2", {379, 307, 80, 22}},
        {3, "RBtn3", {271, 157, 140, 18}},
        {3, fld::proportions::n2, {230, 362, 80, 22}},
        {4, "RBtn4", {298, 157, 115, 18}},
        {4, fld::alphas::n1, {72, 359, 80, 22}},
        {4, "SepLine8", {205, 325, 140, 4}},
        {4, "dtail4", {379, 382, 80, 20}},
        {5, "GroupBox11", {46, 237, 140, 165}},
        {5, fld::aucs::r, {230, 359, 80, 22}},
        {5, "setext1", {58, 329, 110, 18}},
        {5, "ClearBtn5", {411, 438, 80, 30}},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name.data()) << row.page << qName(row.name) << row.rect;
}

void StartupTest::layoutPositions() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    ControlWnd* w = mainWindowOn(page);
    QWidget* widget = w->findChild<QWidget*>(name);
    QVERIFY(widget);
    const QPoint inWindow = widget->mapTo(w->centralWidget(), QPoint(0, 0));
    QCOMPARE(QRect(inWindow, widget->size()), rect);
}

void StartupTest::changeOfTabClearsThePage() {
    ControlWnd* w = mainWindowOn(0);
    typeInto(fld::means::m1, "12");
    control<QRadioButton>("RBtn")->click();
    QCOMPARE(Module1::btn, 2);
    QCOMPARE(control<QLabel>("n2text")->text(), QStringLiteral("r"));

    w->TabPanel1->setCurrentIndex(1);
    QCOMPARE(Module1::btn, 1);
    QCOMPARE(QApplication::focusWidget(), control(fld::variances::var1));
    w->TabPanel1->setCurrentIndex(0);
    QVERIFY(control<QLineEdit>(fld::means::m1)->text().isEmpty());
    QVERIFY(control<QRadioButton>("IBtn")->isChecked());
    QCOMPARE(control<QLabel>("n2text")->text(), QStringLiteral("N"));
    QCOMPARE(TabPage::characterLimit(control<QLineEdit>(fld::means::n2)), 4);
    QCOMPARE(Module1::btn, 1);
    QCOMPARE(Module1::dirty, QStringLiteral("n"));
    QCOMPARE(QApplication::focusWidget(), control(fld::means::m1));
}

// A brevant binary on its own has its pictures: they are compiled in, and
// no file of theirs lies where the program looks on disk.
void StartupTest::picturesAreCompiledIn() {
    const QDir share(Pictures::folders().first());
    QCOMPARE(Pictures::folders().last(), QStringLiteral(":/pictures"));
    for (const char* name : {"Brevant.png", "Help.png"})
        QVERIFY2(!share.exists(QLatin1String(name)), name);
    QCOMPARE(Pictures::get(QStringLiteral("Brevant.png")).size(), QSize(414, 70));
    QCOMPARE(Pictures::get(QStringLiteral("Help.png")).size(), QSize(30, 30));
}

// A picture that cannot be loaded is tried again at the next use, and a
// file in the share folder is found before the built-in pictures.
void StartupTest::failedPictureLoadIsRetried() {
    const QString name = QStringLiteral("RetryProbe.png");
    const QDir share(Pictures::folders().first());
    QVERIFY(QDir().mkpath(share.path()));
    const QString path = share.filePath(name);
    QFile::remove(path);
    QVERIFY(Pictures::get(name).isNull());
    QVERIFY(QFile::copy(QStringLiteral(":/pictures/Help.png"), path));
    const QPixmap loaded = Pictures::get(name);
    QFile::remove(path);
    QCOMPARE(loaded.size(), QSize(30, 30));
    QCOMPARE(Pictures::get(name).size(), QSize(30, 30));  // kept once loaded
}

// Every window carries the program's icon, at several sizes.
void StartupTest::windowsCarryTheIcon() {
    for (QWidget* w : {static_cast<QWidget*>(ControlWnd::instance()),
                       static_cast<QWidget*>(AboutWnd::instance())}) {
        const QList<QSize> sizes = w->windowIcon().availableSizes();
        QVERIFY2(!sizes.isEmpty(), qPrintable(w->objectName()));
        QVERIFY(sizes.contains(QSize(64, 64)));
    }
}

namespace {
// Relative luminance and contrast ratio of two colours, as the WCAG
// define them.
double luminance(QColor c) {
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

void StartupTest::probabilityCaptionIsReadable_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    const char* const captions[] = {"dtail", "dtail1", "dtail2", "dtail3", "dtail4", "dtail5"};
    for (int page = 0; page < 6; ++page) QTest::newRow(captions[page]) << page << captions[page];
}

// The p caption looks disabled, as it always has, yet reads against its
// background with a contrast of at least 4.5:1: measured on the window as
// drawn, the darkest pixel of the caption against the background beside it.
void StartupTest::probabilityCaptionIsReadable() {
    QFETCH(int, page);
    QFETCH(QString, caption);
    ControlWnd* w = mainWindowOn(page);
    auto* label = control<QLabel>(caption.toStdString());
    QVERIFY(!label->isEnabled());
    const bool wasHidden = label->isHidden();
    label->show();
    const QImage drawn = w->grab(QRect(label->mapTo(w, QPoint(0, 0)), label->size())).toImage();
    label->setHidden(wasHidden);

    const QColor background = drawn.pixelColor(0, 0);
    QColor darkest = background;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (luminance(drawn.pixelColor(x, y)) < luminance(darkest))
                darkest = drawn.pixelColor(x, y);
    const double ratio = contrast(darkest, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                          .arg(darkest.name(), background.name())
                                          .arg(ratio, 0, 'f', 2)));
    // The colour of the disabled caption, on white.
    QVERIFY(contrast(label->palette().color(QPalette::Disabled, QPalette::WindowText), Qt::white) >=
            4.5);
}

// Numbers are written with a point in every locale: the App gives the C
// library's numeric conventions back to "C" after QApplication took the
// user's (shown where the test runs under a locale with a decimal comma).
void StartupTest::numbersIgnoreTheLocale() {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 0.8);
    QCOMPARE(QByteArray(text), QByteArray("0.80"));
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));
}

BREVANT_GUI_TEST_MAIN_WITH(App, StartupTest)

#include "StartupTest.moc"
