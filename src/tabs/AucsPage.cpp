#include "AucsPage.h"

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

namespace fields = brevant::fields::aucs;

AucsPage::AucsPage(QWidget* parent) : TabPage(5, brevant::Test::Aucs, parent) {
    auto* variants = new QButtonGroup(this);
    typeBox311 = addGroupBox("typeBox311", QString(), QRect(125, 146, 300, 40));
    IBtn5 = addRadio("IBtn5", QStringLiteral("Independent"), QRect(129, 157, 120, 18), variants);
    RBtn5 = addRadio("RBtn5", QStringLiteral("Related"), QRect(298, 157, 115, 18), variants);
    IBtn5->setChecked(true);

    GroupBox11 = addGroupBox("GroupBox11", QStringLiteral("Sample 1"), QRect(46, 237, 140, 165));
    m5fld1 = addEntry(fields::auc1, QRect(72, 262, 80, 22), 9, QStringLiteral("AUC, sample 1"));
    StaticText15 = addCaption("StaticText15", QStringLiteral("AUC"), QRect(72, 284, 80, 18));
    sefld1 =
        addEntry(fields::se1, QRect(72, 307, 80, 22), 9, QStringLiteral("Standard error, AUC 1"));
    setext1 = addCaption("setext1", QStringLiteral("Standard Error"), QRect(58, 329, 110, 18));

    GroupBox12 = addGroupBox("GroupBox12", QStringLiteral("Sample 2"), QRect(205, 237, 140, 165));
    m5fld2 = addEntry(fields::auc2, QRect(230, 262, 80, 22), 9, QStringLiteral("AUC, sample 2"));
    a2text1 = addCaption("a2text1", QStringLiteral("AUC"), QRect(230, 284, 80, 18));
    sefld2 =
        addEntry(fields::se2, QRect(230, 307, 80, 22), 4, QStringLiteral("Standard error, AUC 2"));
    setext2 = addCaption("setext2", QStringLiteral("Standard Error"), QRect(230, 329, 80, 18));
    SepLine9 = addSeparator("SepLine9", QRect(205, 348, 140, 4));
    r5Fld = addEntry(fields::r, QRect(230, 359, 80, 22), 6,
                     QStringLiteral("Correlation r between the AUCs"));
    rtext5 = addCaption("rtext5", QStringLiteral("r"), QRect(230, 379, 80, 18), true);
    r5Fld->hide();
    rtext5->hide();

    addResultColumn({"dffld5", "tfld5", "pfld5", "dftext5", "ttext5", "dtail5", QStringLiteral("z"),
                     QRect(379, 360, 80, 22), QRect(379, 382, 80, 20)});
    dffld5 = results().df;
    tfld5 = results().statistic;
    pfld5 = results().p;
    dftext5 = results().dfCaption;
    ttext5 = results().statisticCaption;
    dtail5 = results().pCaption;

    CalcBtn5 = addButton("CalcBtn5", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                         QStringLiteral("Calculate the test of two AUCs"));
    helpBtn5 = addHelpCanvas("helpBtn5", QStringLiteral("Help on the tests of AUCs"));
    ClearBtn5 = addButton("ClearBtn5", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                          QStringLiteral("Clear the AUCs page"));

    connect(IBtn5, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn5_Action();
    });
    connect(RBtn5, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn5_Action();
    });
    connect(CalcBtn5, &QPushButton::clicked, this, &AucsPage::CalcBtn5_Action);
    connect(ClearBtn5, &QPushButton::clicked, this, &AucsPage::ClearBtn5_Action);
    connect(helpBtn5, &Canvas::mouseDown, this, &AucsPage::helpBtn5_MouseDown);
}

void AucsPage::chooseVariant(int variant) {
    const bool related = variant == brevant::variant::Related;
    Module1::btn = variant;
    r5Fld->setText(QString());  // asked for again after every change; no undo history
    results().hide();
    r5Fld->setVisible(related);
    rtext5->setVisible(related);
    SepLine9->setVisible(related);
}

void AucsPage::IBtn5_Action() { chooseVariant(brevant::variant::Independent); }
void AucsPage::RBtn5_Action() { chooseVariant(brevant::variant::Related); }
void AucsPage::CalcBtn5_Action() { runCalculation(); }

void AucsPage::ClearBtn5_Action() {
    for (QLineEdit* field : {m5fld1, sefld1, m5fld2, sefld2})
        field->setText(QString());  // unlike clear(), also ends the undo history
    IBtn5->setChecked(true);        // runs IBtn5_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    m5fld1->setFocus();
}

bool AucsPage::helpBtn5_MouseDown() {
    emit helpRequested(index());
    return false;
}
