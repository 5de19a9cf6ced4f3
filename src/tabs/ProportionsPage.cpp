#include "ProportionsPage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Canvas.h"
#include "Fields.h"
#include "Module1.h"

namespace fields = brevant::fields::proportions;

ProportionsPage::ProportionsPage(QWidget* parent) : TabPage(3, brevant::Test::Proportions, parent) {
    auto* variants = new QButtonGroup(this);
    typeBox3 = addGroupBox("typeBox3", QString(), QRect(125, 146, 300, 40));
    IBtn3 = addRadio("IBtn3", QStringLiteral("Independent"), QRect(129, 157, 120, 18), variants);
    RBtn3 =
        addRadio("RBtn3", QStringLiteral("Observed-Expected"), QRect(271, 157, 140, 18), variants);
    IBtn3->setChecked(true);

    GroupBox7 = addGroupBox("GroupBox7", QStringLiteral("Sample 1"), QRect(47, 237, 140, 165));
    p1fld = addEntry(fields::p1, QRect(72, 262, 80, 22), 9, QStringLiteral("Proportion, sample 1"));
    p1text = addCaption("p1text", QStringLiteral("Proportion"), QRect(72, 284, 80, 18));
    n3fld1 = addEntry(fields::n1, QRect(72, 362, 80, 22), 4, QStringLiteral("N, sample 1"));
    n3text1 = addCaption("n3text1", QStringLiteral("N"), QRect(72, 379, 80, 18));

    GroupBox8 = addGroupBox("GroupBox8", QStringLiteral("Sample 2"), QRect(205, 237, 140, 165));
    p2fld =
        addEntry(fields::p2, QRect(230, 262, 80, 22), 9, QStringLiteral("Proportion, sample 2"));
    p2text = addCaption("p2text", QStringLiteral("Proportion"), QRect(230, 284, 80, 18));
    n3fld2 = addEntry(fields::n2, QRect(230, 362, 80, 22), 4, QStringLiteral("N, sample 2"));
    n3text2 = addCaption("n3text2", QStringLiteral("N"), QRect(230, 379, 80, 18), true);

    addResultColumn({"dffld3", "tfld3", "pfld3", "dftext3", "ttext3", "dtail3", QStringLiteral("z"),
                     QRect(379, 360, 80, 22), QRect(380, 382, 80, 20)});
    dffld3 = results().df;
    tfld3 = results().statistic;
    pfld3 = results().p;
    dftext3 = results().dfCaption;
    ttext3 = results().statisticCaption;
    dtail3 = results().pCaption;
    // This page creates its statistic and p with their captions visible.
    for (QWidget* w : {static_cast<QWidget*>(tfld3), static_cast<QWidget*>(ttext3),
                       static_cast<QWidget*>(pfld3), static_cast<QWidget*>(dtail3)})
        w->show();

    CalcBtn3 = addButton("CalcBtn3", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                         QStringLiteral("Calculate the test of proportions"));
    helpBtn3 = addHelpCanvas("helpBtn3", QStringLiteral("Help on the tests of proportions"));
    ClearBtn3 = addButton("ClearBtn3", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                          QStringLiteral("Clear the proportions page"));

    connect(IBtn3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn3_Action();
    });
    connect(RBtn3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn3_Action();
    });
    connect(CalcBtn3, &QPushButton::clicked, this, &ProportionsPage::CalcBtn3_Action);
    connect(ClearBtn3, &QPushButton::clicked, this, &ProportionsPage::ClearBtn3_Action);
    connect(helpBtn3, &Canvas::mouseDown, this, &ProportionsPage::helpBtn3_MouseDown);
}

void ProportionsPage::chooseVariant(int variant) {
    const bool observed = variant == brevant::variant::ObservedExpected;
    Module1::btn = variant;
    results().hide();
    n3fld2->setVisible(!observed);
    n3text2->setVisible(!observed);
    GroupBox7->setTitle(observed ? QStringLiteral("Observed") : QStringLiteral("Sample 1"));
    GroupBox8->setTitle(observed ? QStringLiteral("Expected") : QStringLiteral("Sample 2"));
    p1fld->setAccessibleName(observed ? QStringLiteral("Observed proportion")
                                      : QStringLiteral("Proportion, sample 1"));
    p2fld->setAccessibleName(observed ? QStringLiteral("Expected proportion")
                                      : QStringLiteral("Proportion, sample 2"));
    n3fld1->setAccessibleName(observed ? QStringLiteral("N of the observed proportion")
                                       : QStringLiteral("N, sample 1"));
}

void ProportionsPage::IBtn3_Action() { chooseVariant(brevant::variant::Independent); }
void ProportionsPage::RBtn3_Action() { chooseVariant(brevant::variant::ObservedExpected); }
void ProportionsPage::CalcBtn3_Action() { runCalculation(); }

void ProportionsPage::ClearBtn3_Action() {
    for (QLineEdit* field : {p1fld, n3fld1, p2fld, n3fld2})
        field->setText(QString());  // unlike clear(), also ends the undo history
    IBtn3->setChecked(true);        // runs IBtn3_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    n3fld2->setMaxLength(4);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    p1fld->setFocus();
}

bool ProportionsPage::helpBtn3_MouseDown() {
    emit helpRequested(index());
    return false;
}
