#include "AlphasPage.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Canvas.h"
#include "Fields.h"
#include "Module1.h"

namespace fields = brevant::fields::alphas;

AlphasPage::AlphasPage(QWidget* parent) : TabPage(4, brevant::Test::Alphas, parent) {
    auto* variants = new QButtonGroup(this);
    // On this page the radio buttons lie in their box and the fields of
    // each test in its group box.
    typeBox31 = addGroupBox("typeBox31", QString(), QRect(125, 146, 300, 40));
    IBtn4 = addRadio("IBtn4", QStringLiteral("Independent"), QRect(129, 157, 120, 18), variants,
                     typeBox31);
    RBtn4 =
        addRadio("RBtn4", QStringLiteral("Related"), QRect(298, 157, 115, 18), variants, typeBox31);
    IBtn4->setChecked(true);

    GroupBox9 = addGroupBox("GroupBox9", QStringLiteral("Test 1"), QRect(47, 237, 140, 165));
    a1fld =
        addEntry(fields::a1, QRect(72, 262, 80, 22), 9, QStringLiteral("Alpha, test 1"), GroupBox9);
    a1text =
        addCaption("a1text", QStringLiteral("Alpha"), QRect(72, 284, 80, 18), false, GroupBox9);
    SepLine7 = addSeparator("SepLine7", QRect(47, 325, 140, 4), GroupBox9);
    n4fld1 =
        addEntry(fields::n1, QRect(72, 359, 80, 22), 4, QStringLiteral("N, test 1"), GroupBox9);
    n4text1 = addCaption("n4text1", QStringLiteral("N"), QRect(72, 379, 80, 18), false, GroupBox9);

    GroupBox10 = addGroupBox("GroupBox10", QStringLiteral("Test 2"), QRect(205, 237, 140, 165));
    a2fld = addEntry(fields::a2, QRect(230, 262, 80, 22), 9, QStringLiteral("Alpha, test 2"),
                     GroupBox10);
    a2text =
        addCaption("a2text", QStringLiteral("Alpha"), QRect(230, 284, 80, 18), false, GroupBox10);
    SepLine8 = addSeparator("SepLine8", QRect(205, 325, 140, 4), GroupBox10);
    n4fld2 =
        addEntry(fields::n2, QRect(230, 359, 80, 22), 4, QStringLiteral("N, test 2"), GroupBox10);
    n4text2 =
        addCaption("n4text2", QStringLiteral("N"), QRect(230, 379, 80, 18), false, GroupBox10);

    addResultColumn({"dffld4", "tfld4", "pfld4", "dftext4", "ttext4", "dtail4", QStringLiteral("F"),
                     QRect(379, 360, 80, 22), QRect(379, 382, 80, 20)});
    dffld4 = results().df;
    tfld4 = results().statistic;
    pfld4 = results().p;
    dftext4 = results().dfCaption;
    ttext4 = results().statisticCaption;
    dtail4 = results().pCaption;

    CalcBtn4 = addButton("CalcBtn4", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                         QStringLiteral("Calculate the test of two alphas"));
    helpBtn4 = addHelpCanvas("helpBtn4", QStringLiteral("Help on the tests of alpha coefficients"));
    ClearBtn4 = addButton("ClearBtn4", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                          QStringLiteral("Clear the alphas page"));

    connect(IBtn4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn4_Action();
    });
    connect(RBtn4, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn4_Action();
    });
    connect(CalcBtn4, &QPushButton::clicked, this, &AlphasPage::CalcBtn4_Action);
    connect(ClearBtn4, &QPushButton::clicked, this, &AlphasPage::ClearBtn4_Action);
    connect(helpBtn4, &Canvas::mouseDown, this, &AlphasPage::helpBtn4_MouseDown);
}

void AlphasPage::chooseVariant(int variant) {
    const bool related = variant == brevant::variant::Related;
    Module1::btn = variant;
    results().hide();
    ttext4->setText(related ? QStringLiteral("t") : QStringLiteral("F"));
    if (related) {
        n4fld2->show();
        n4text2->show();
    }
    n4text2->setText(related ? QStringLiteral("r") : QStringLiteral("N"));
    SepLine7->setVisible(related);
    SepLine8->setVisible(related);
    setCharacterLimit(n4fld2, related ? 6 : 4);
    n4fld1->setAccessibleName(related ? QStringLiteral("N of the sample")
                                      : QStringLiteral("N, test 1"));
    n4fld2->setAccessibleName(related ? QStringLiteral("Correlation r between the tests")
                                      : QStringLiteral("N, test 2"));
}

void AlphasPage::IBtn4_Action() { chooseVariant(brevant::variant::Independent); }
void AlphasPage::RBtn4_Action() { chooseVariant(brevant::variant::Related); }
void AlphasPage::CalcBtn4_Action() { runCalculation(); }

void AlphasPage::ClearBtn4_Action() {
    for (QLineEdit* field : {a1fld, n4fld1, a2fld, n4fld2})
        field->setText(QString());  // unlike clear(), also ends the undo history
    IBtn4->setChecked(true);        // runs IBtn4_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    a1fld->setFocus();
}

bool AlphasPage::helpBtn4_MouseDown() {
    emit helpRequested(index());
    return false;
}
