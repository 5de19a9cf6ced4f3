#include "CorrelationsPage.h"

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

namespace fields = brevant::fields::correlations;

CorrelationsPage::CorrelationsPage(QWidget* parent)
    : TabPage(2, brevant::Test::Correlations, parent) {
    auto* variants = new QButtonGroup(this);
    typeBox2 = addGroupBox("typeBox2", QString(), QRect(125, 146, 300, 40));
    IBtn2 = addRadio("IBtn2", QStringLiteral("Independent"), QRect(129, 157, 150, 18), variants);
    RBtn2 = addRadio("RBtn2", QStringLiteral("Related"), QRect(298, 157, 115, 18), variants);
    IBtn2->setChecked(true);

    GroupBox5 = addGroupBox("GroupBox5", QStringLiteral("Sample 1"), QRect(47, 237, 140, 165));
    r2Fld1 =
        addEntry(fields::r1, QRect(72, 262, 80, 22), 9, QStringLiteral("Correlation r, sample 1"));
    r2text1 = addCaption("r2text1", QStringLiteral("r"), QRect(72, 284, 80, 18));
    SepLine5 = addSeparator("SepLine5", QRect(47, 323, 140, 4));
    n12fld = addEntry(fields::n1, QRect(72, 362, 80, 22), 4, QStringLiteral("N, sample 1"));
    n1text2 = addCaption("n1text2", QStringLiteral("N"), QRect(72, 379, 80, 18));

    GroupBox6 = addGroupBox("GroupBox6", QStringLiteral("Sample 2"), QRect(205, 237, 140, 165));
    r2Fld2 =
        addEntry(fields::r2, QRect(230, 262, 80, 22), 9, QStringLiteral("Correlation r, sample 2"));
    r2text2 = addCaption("r2text2", QStringLiteral("r"), QRect(230, 284, 80, 18));
    SepLine6 = addSeparator("SepLine6", QRect(205, 323, 140, 4));
    n22fld = addEntry(fields::n2, QRect(230, 362, 80, 22), 4, QStringLiteral("N, sample 2"));
    n2text2 = addCaption("n2text2", QStringLiteral("N"), QRect(230, 379, 80, 18), true);

    addResultColumn({"dffld2", "tfld2", "pfld2", "dftext2", "ttext2", "dtail2", QStringLiteral("t"),
                     QRect(379, 360, 80, 22), QRect(380, 382, 80, 20)});
    dffld2 = results().df;
    tfld2 = results().statistic;
    pfld2 = results().p;
    dftext2 = results().dfCaption;
    ttext2 = results().statisticCaption;
    dtail2 = results().pCaption;
    // This page creates its statistic and p with their captions visible.
    for (QWidget* w : {static_cast<QWidget*>(tfld2), static_cast<QWidget*>(ttext2),
                       static_cast<QWidget*>(pfld2), static_cast<QWidget*>(dtail2)})
        w->show();

    CalcBtn2 = addButton("CalcBtn2", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                         QStringLiteral("Calculate the test of two correlations"));
    helpBtn2 = addHelpCanvas("helpBtn2", QStringLiteral("Help on the tests of correlations"));
    ClearBtn2 = addButton("ClearBtn2", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                          QStringLiteral("Clear the correlations page"));

    setTabOrder(n12fld, r2Fld2);
    setTabOrder(r2Fld2, n22fld);
    setTabOrder(n22fld, r2Fld1);

    connect(IBtn2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn2_Action();
    });
    connect(RBtn2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn2_Action();
    });
    connect(CalcBtn2, &QPushButton::clicked, this, &CorrelationsPage::CalcBtn2_Action);
    connect(ClearBtn2, &QPushButton::clicked, this, &CorrelationsPage::ClearBtn2_Action);
    connect(helpBtn2, &Canvas::mouseDown, this, &CorrelationsPage::helpBtn2_MouseDown);
}

void CorrelationsPage::chooseVariant(int variant) {
    const bool related = variant == brevant::variant::Related;
    Module1::btn = variant;
    ttext2->setText(related ? QStringLiteral("t") : QStringLiteral("z"));
    results().hide();
    n2text2->setText(related ? QStringLiteral("r") : QStringLiteral("N"));
    SepLine5->setVisible(related);
    SepLine6->setVisible(related);
    r2Fld1->setToolTip(related ? QStringLiteral("r of Variable a and Variable b") : QString());
    r2Fld2->setToolTip(related ? QStringLiteral("r of Variable b and Variable c") : QString());
    n22fld->setToolTip(related ? QStringLiteral("r of Variable a and Variable c") : QString());
    setCharacterLimit(n22fld, related ? 6 : 4);

    r2Fld1->setAccessibleName(related ? QStringLiteral("Correlation of variables a and b")
                                      : QStringLiteral("Correlation r, sample 1"));
    r2Fld2->setAccessibleName(related ? QStringLiteral("Correlation of variables b and c")
                                      : QStringLiteral("Correlation r, sample 2"));
    n12fld->setAccessibleName(related ? QStringLiteral("N of the sample")
                                      : QStringLiteral("N, sample 1"));
    n22fld->setAccessibleName(related ? QStringLiteral("Correlation of variables a and c")
                                      : QStringLiteral("N, sample 2"));
}

void CorrelationsPage::IBtn2_Action() { chooseVariant(brevant::variant::Independent); }
void CorrelationsPage::RBtn2_Action() { chooseVariant(brevant::variant::Related); }
void CorrelationsPage::CalcBtn2_Action() { runCalculation(); }

void CorrelationsPage::ClearBtn2_Action() {
    for (QLineEdit* field : {r2Fld1, r2Fld2, n12fld, n22fld})
        field->setText(QString());  // unlike clear(), also ends the undo history
    IBtn2->setChecked(true);        // runs IBtn2_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    r2Fld1->setFocus();
}

bool CorrelationsPage::helpBtn2_MouseDown() {
    emit helpRequested(index());
    return false;
}
