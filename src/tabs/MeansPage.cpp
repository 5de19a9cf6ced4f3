#include "MeansPage.h"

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

namespace fields = brevant::fields::means;

namespace {

// What changes with the variant: captions and what the fields hold.
struct MeansLayout {
    const char* group1;
    const char* group2;
    bool secondSdAndN;
    bool separator2;
    const char* n2Caption;
    int n2MaxLength;
    const char* m1Name;
    const char* sd1Name;
    const char* n1Name;
    const char* m2Name;
    const char* n2Name;
};

const MeansLayout kIndependent{"Sample 1",
                               "Sample 2",
                               true,
                               false,
                               "N",
                               4,
                               "Mean, sample 1",
                               "Standard deviation, sample 1",
                               "N, sample 1",
                               "Mean, sample 2",
                               "N, sample 2"};
const MeansLayout kRelated{"Sample 1",
                           "Sample 2",
                           true,
                           true,
                           "r",
                           6,
                           "Mean, sample 1",
                           "Standard deviation, sample 1",
                           "N of pairs",
                           "Mean, sample 2",
                           "Correlation r"};
const MeansLayout kSamplePopulation{"Sample",
                                    "Population",
                                    false,
                                    false,
                                    "N",
                                    4,
                                    "Mean, sample",
                                    "Standard deviation, sample",
                                    "N, sample",
                                    "Mean, population",
                                    "N, sample 2"};

}  // namespace

MeansPage::MeansPage(QWidget* parent) : TabPage(0, brevant::Test::Means, parent) {
    courierEntries_ = false;
    auto* variants = new QButtonGroup(this);

    typeBox = addGroupBox("typeBox", QString(), QRect(75, 145, 375, 40));
    IBtn = addRadio("IBtn", QStringLiteral("Independent"), QRect(81, 157, 99, 18), variants);
    RBtn = addRadio("RBtn", QStringLiteral("Related"), QRect(208, 157, 69, 18), variants);
    SBtn =
        addRadio("SBtn", QStringLiteral("Sample/Population"), QRect(302, 156, 142, 20), variants);
    IBtn->setChecked(true);

    GroupBox1 = addGroupBox("GroupBox1", QStringLiteral("Sample 1"), QRect(47, 237, 140, 165));
    m1fld = addEntry(fields::m1, QRect(72, 262, 80, 22), 9, QStringLiteral("Mean, sample 1"));
    StaticText2 = addCaption("StaticText2", QStringLiteral("Mean"), QRect(72, 284, 80, 18));
    sd1fld = addEntry(fields::sd1, QRect(72, 307, 80, 22), 9,
                      QStringLiteral("Standard deviation, sample 1"));
    StaticText3 =
        addCaption("StaticText3", QStringLiteral("Standard Deviation"), QRect(58, 329, 110, 18));
    SepLine1 = addSeparator("SepLine1", QRect(49, 348, 136, 4));
    n1fld = addEntry(fields::n1, QRect(72, 362, 80, 22), 4, QStringLiteral("N, sample 1"));
    StaticText1 = addCaption("StaticText1", QStringLiteral("N"), QRect(72, 381, 80, 18));

    GroupBox2 = addGroupBox("GroupBox2", QStringLiteral("Sample 2"), QRect(205, 237, 140, 165));
    m2fld = addEntry(fields::m2, QRect(230, 262, 80, 22), 9, QStringLiteral("Mean, sample 2"));
    StaticText5 = addCaption("StaticText5", QStringLiteral("Mean"), QRect(230, 284, 80, 18));
    sd2fld = addEntry(fields::sd2, QRect(230, 307, 80, 22), 9,
                      QStringLiteral("Standard deviation, sample 2"));
    StaticText6 =
        addCaption("StaticText6", QStringLiteral("Standard Deviation"), QRect(216, 329, 110, 18));
    SepLine2 = addSeparator("SepLine2", QRect(207, 348, 136, 4));
    n2fld = addEntry(fields::n2, QRect(230, 362, 80, 22), 4, QStringLiteral("N, sample 2"));
    n2text = addCaption("n2text", QStringLiteral("N"), QRect(230, 381, 80, 18));

    addResultColumn({"dffld", "tfld", "pfld", "dfText", "ttext", "dtail", QStringLiteral("t"),
                     QRect(380, 362, 80, 22), QRect(380, 382, 80, 20), true});
    dffld = results().df;
    tfld = results().statistic;
    pfld = results().p;
    dfText = results().dfCaption;
    ttext = results().statisticCaption;
    dtail = results().pCaption;

    CalcBtn = addButton("CalcBtn", QStringLiteral("Calculate"), QRect(47, 438, 80, 30),
                        QStringLiteral("Calculate the t test of two means"));
    helpBtn = addHelpCanvas("helpBtn", QStringLiteral("Help on the tests of means"));
    ClearBtn = addButton("ClearBtn", QStringLiteral("Clear"), QRect(411, 438, 80, 30),
                         QStringLiteral("Clear the means page"));

    connect(IBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on) IBtn_Action();
    });
    connect(RBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RBtn_Action();
    });
    connect(SBtn, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SBtn_Action();
    });
    connect(CalcBtn, &QPushButton::clicked, this, &MeansPage::CalcBtn_Action);
    connect(ClearBtn, &QPushButton::clicked, this, &MeansPage::ClearBtn_Action);
    connect(helpBtn, &Canvas::mouseDown, this, &MeansPage::helpBtn_MouseDown);
}

// The entry fields, then the buttons, and "Sample/Population" last.
void MeansPage::setTabOrders() {
    for (auto [first, second] : {std::pair<QWidget*, QWidget*>{m1fld, sd1fld},
                                 {sd1fld, n1fld},
                                 {n1fld, m2fld},
                                 {m2fld, sd2fld},
                                 {sd2fld, n2fld},
                                 {n2fld, IBtn},
                                 {IBtn, RBtn},
                                 {RBtn, CalcBtn},
                                 {CalcBtn, ClearBtn},
                                 {ClearBtn, SBtn}})
        setTabOrder(first, second);
}

void MeansPage::chooseVariant(int variant) {
    const MeansLayout& layout = variant == brevant::variant::Related            ? kRelated
                                : variant == brevant::variant::SamplePopulation ? kSamplePopulation
                                                                                : kIndependent;
    Module1::btn = variant;
    GroupBox1->setTitle(QString::fromLatin1(layout.group1));
    GroupBox2->setTitle(QString::fromLatin1(layout.group2));
    for (QWidget* w : {static_cast<QWidget*>(sd2fld), static_cast<QWidget*>(StaticText6),
                       static_cast<QWidget*>(n2fld), static_cast<QWidget*>(n2text)})
        w->setVisible(layout.secondSdAndN);
    results().hide();
    SepLine1->hide();
    SepLine2->setVisible(layout.separator2);
    n2text->setText(QString::fromLatin1(layout.n2Caption));
    setCharacterLimit(n2fld, layout.n2MaxLength);

    m1fld->setAccessibleName(QString::fromLatin1(layout.m1Name));
    sd1fld->setAccessibleName(QString::fromLatin1(layout.sd1Name));
    n1fld->setAccessibleName(QString::fromLatin1(layout.n1Name));
    m2fld->setAccessibleName(QString::fromLatin1(layout.m2Name));
    n2fld->setAccessibleName(QString::fromLatin1(layout.n2Name));
}

void MeansPage::IBtn_Action() { chooseVariant(brevant::variant::Independent); }
void MeansPage::RBtn_Action() { chooseVariant(brevant::variant::Related); }
void MeansPage::SBtn_Action() { chooseVariant(brevant::variant::SamplePopulation); }

void MeansPage::CalcBtn_Action() { runCalculation(); }

void MeansPage::ClearBtn_Action() {
    for (QLineEdit* field : {m1fld, m2fld, sd1fld, sd2fld, n1fld, n2fld})
        field->setText(QString());  // unlike clear(), also ends the undo history
    results().hide();
    IBtn->setChecked(true);  // runs IBtn_Action when the variant changes
    chooseVariant(brevant::variant::Independent);
    Module1::btn = 1;
    Module1::dirty = QStringLiteral("n");
    m1fld->setFocus();
}

bool MeansPage::helpBtn_MouseDown() {
    emit helpRequested(index());
    return false;
}
