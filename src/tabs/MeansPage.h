// The "Means" page: Student's t for independent samples, related samples
// and a sample against a population mean.
#pragma once

#include "TabPage.h"

class MeansPage : public TabPage {
    Q_OBJECT
public:
    explicit MeansPage(QWidget* parent = nullptr);

    QPushButton* clearButton() const override { return ClearBtn; }
    QLineEdit* firstField() const override { return m1fld; }

    QGroupBox* typeBox;
    QRadioButton* IBtn;
    QRadioButton* RBtn;
    QRadioButton* SBtn;
    QGroupBox* GroupBox1;
    QLineEdit* m1fld;
    QLabel* StaticText2;
    QLineEdit* sd1fld;
    QLabel* StaticText3;
    QFrame* SepLine1;
    QLineEdit* n1fld;
    QLabel* StaticText1;
    QGroupBox* GroupBox2;
    QLineEdit* m2fld;
    QLabel* StaticText5;
    QLineEdit* sd2fld;
    QLabel* StaticText6;
    QFrame* SepLine2;
    QLineEdit* n2fld;
    QLabel* n2text;
    QLineEdit* dffld;
    QLabel* dfText;
    QLineEdit* tfld;
    QLabel* ttext;
    QLineEdit* pfld;
    QLabel* dtail;
    QPushButton* CalcBtn;
    Canvas* helpBtn;
    QPushButton* ClearBtn;

public slots:
    void IBtn_Action();
    void RBtn_Action();
    void SBtn_Action();
    void CalcBtn_Action();
    void ClearBtn_Action();
    bool helpBtn_MouseDown();

protected:
    void setTabOrders() override;

private:
    void chooseVariant(int variant);
};
