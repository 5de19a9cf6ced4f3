// Each record of allVariants() has its radio button on its page, and each
// radio button of a page has its record: a variant added to the table and
// not to a page, or to a page and not to the table, fails here.
#include <QButtonGroup>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

#include "GuiTestSupport.h"
#include "Module1.h"
#include "TabPage.h"
#include "Variants.h"

class VariantButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void eachRecordHasItsButton();
    void eachButtonHasItsRecord();
};

namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The radio buttons of a page, in the order their group numbers them.
QList<QAbstractButton*> buttonsOf(int page) {
    const auto radios = ControlWnd::instance()->page(page)->findChildren<QRadioButton*>();
    if (radios.isEmpty() || !radios.front()->group()) return {};
    return radios.front()->group()->buttons();
}

}  // namespace

// The record's page is the tab of its name, and its number picks the button
// that names it: choosing that button chooses the record's variant.
void VariantButtonsTest::eachRecordHasItsButton() {
    ControlWnd* w = mainWindowOn(0);
    for (const brevant::Variant& v : brevant::allVariants()) {
        const QString what = QString::fromStdString(v.heading());
        const int page = static_cast<int>(v.page);
        QVERIFY2(page < w->TabPanel1->count(), qPrintable(what));
        QCOMPARE(w->TabPanel1->tabText(page).remove(QLatin1Char('&')), qText(v.pageName));
        w->TabPanel1->setCurrentIndex(page);

        const QList<QAbstractButton*> buttons = buttonsOf(page);
        QVERIFY2(v.number >= 1 && v.number <= buttons.size(), qPrintable(what));
        QAbstractButton* button = buttons[v.number - 1];
        QVERIFY2(button->isVisible(), qPrintable(what));
        QVERIFY2(qText(v.words).startsWith(button->text()),
                 qPrintable(what + " / " + button->text()));
        button->click();
        QCOMPARE(Module1::btn, static_cast<std::int64_t>(v.number));
        QCOMPARE(&brevant::variantOf(v.page, static_cast<int>(Module1::btn)), &v);
    }
}

// No page offers a button, and the window no tab, without a record.
void VariantButtonsTest::eachButtonHasItsRecord() {
    std::map<int, int> recordsOfPage;
    for (const brevant::Variant& v : brevant::allVariants())
        ++recordsOfPage[static_cast<int>(v.page)];
    ControlWnd* w = mainWindowOn(0);
    QCOMPARE(w->TabPanel1->count(), static_cast<int>(recordsOfPage.size()));
    for (const auto& [page, records] : recordsOfPage) {
        QCOMPARE(buttonsOf(page).size(), records);
        QCOMPARE(ControlWnd::instance()->page(page)->findChildren<QRadioButton*>().size(), records);
    }
}

BREVANT_GUI_TEST_MAIN(VariantButtonsTest)

#include "VariantButtonsTest.moc"
