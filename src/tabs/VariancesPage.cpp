#include "VariancesPage.h"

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

namespace fields = brevant::fields::variances;

VariancesPage::VariancesPage(QWidget* parent) : TabPage(1, brevant::Test::Variances, parent) {
    auto* variants = new QButtonGroup(this);
    typeBox1 = addGroupBox("typeBox1", QString(), QRect(125, 146, 300, 40));
    IBtn1 = addRadio("IBtn1", QStringLiteral("Independent"), QRect(129, 157, 150, 18), variants);
    RBtn1 = addRadio("RBtn1", QStringLiteral("Related"), QRect(298, 157, 115, 18), variants);
    IBtn1->setChecked(true);

    GroupBox3 = addGroupBox("GroupBox3", QStringLiteral("Sample 1"), QRect(47, 237, 140, 165));
    var1Fld =
        addEntry(fields::var1, QRect(72, 262, 80, 22), 9, QStringLiteral("Variance, sample 1"));
    Var1Text = addCaption("Var1Text", QStringLiteral("Variance"), QRect(72, 284, 80, 18));
    SepLine3 = addSeparator("SepLine3", QRect(47, 323, 140, 4));
    n1fld1 = addEntry(fields::n1, QRect(72, 362, 80, 22), 4, QStringLiteral("N, sample 1"));
    StaticText10 = addCaption("StaticText10", QStringLiteral("N"), QRect(72, 379, 80, 18));

    GroupBox4 = addGroupBox("GroupBox4", QStringLiteral("Sample 2"), QRect(205, 237, 140, 165));
    var2Fld =
        addEntry(fields::var2, QRect(230, 262, 80, 22), 9, QStringLiteral("Variance, sample 2"));
    StaticText13 = addCaption("StaticText13", QStringLiteral("Variance"), QRect(230, 284, 80, 18));
    SepLine4 = addSeparator("SepLine4", QRect(205, 323, 140, 4));
    n2fld1 = addEntry(fields::n2, QRect(230, 362, 80, 22), 4, QStringLiteral("N, sample 2"));
    rtext2 = addCaption("rtext2", QStringLiteral("N"), QRect(230, 379, 80, 18), true);

    addResultColumn({"dffld1", "tfld1", "pfld1", "dftext1", "ttext1", "dtail1", QStringLiteral("t"),
                     QRect(379, 360, 80, 22), QRect(380, 379, 80, 20)});
    dffld1 = results().df;
    tfld1 = results().statistic;
    pfld1 = results().p;
    dftext1 = results().dfCaption;
    ttext1 = results().statisticCaption;
    dtail1 = results().pCaption;

    CalcBtn1 = addButton("CalcBtn1", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                         QStringLiteral("Calculate the test of two variances"));
    helpBtn1 = addHelpCanvas("helpBtn1", QStringLiteral("Help on the tests of variances"));
    ClearBtn1 = addButton("ClearBtn1", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                          QStringLiteral("Clear the variances page"));

    setTabOrder(var1Fld, n1fld1);
    setTabOrder(n1fld1, var2Fld);
    setTabOrder(var2Fld, n2fld1);

    connect(IBtn1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn1_Action();
    });
    connect(RBtn1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn1_Action();
    });
    connect(CalcBtn1, &QPushButton::clicked, this, &VariancesPage::CalcBtn1_Action);
    connect(ClearBtn1, &QPushButton::clicked, this, &VariancesPage::ClearBtn1_Action);
    connect(helpBtn1, &Canvas::mouseDown, this, &VariancesPage::helpBtn1_MouseDown);
}

void VariancesPage::chooseVariant(int variant) {
    const bool related = variant == brevant::variant::Related;
    Module1::btn = variant;
    ttext1->setText(related ? QStringLiteral("t") : QStringLiteral("F"));
    results().hide();
    rtext2->setText(related ? QStringLiteral("r") : QStringLiteral("N"));
    SepLine3->setVisible(related);
    SepLine4->setVisible(related);
    setCharacterLimit(n2fld1, related ? 6 : 4);
    n1fld1->setAccessibleName(related ? QStringLiteral("N of the sample")
                                      : QStringLiteral("N, sample 1"));
    n2fld1->setAccessibleName(related ? QStringLiteral("Correlation r")
                                      : QStringLiteral("N, sample 2"));
}

void VariancesPage::IBtn1_Action() { chooseVariant(brevant::variant::Independent); }
void VariancesPage::RBtn1_Action() { chooseVariant(brevant::variant::Related); }
void VariancesPage::CalcBtn1_Action() { runCalculation(); }

void VariancesPage::ClearBtn1_Action() {
    for (QLineEdit* field : {var1Fld, var2Fld, n1fld1, n2fld1})
        field->setText(QString());  // unlike clear(), also ends the undo history
    IBtn1->setChecked(true);        // runs IBtn1_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    var1Fld->setFocus();
}

bool VariancesPage::helpBtn1_MouseDown() {
    emit helpRequested(index());
    return false;
}
