#include "ResultColumn.h"

#include <QLabel>
#include <QLineEdit>

#include "Calculations.h"

ResultColumn::ResultColumn(QLineEdit* df_, QLineEdit* statistic_, QLineEdit* p_, QLabel* dfCaption_,
                           QLabel* statisticCaption_, QLabel* pCaption_)
    : df(df_),
      statistic(statistic_),
      p(p_),
      dfCaption(dfCaption_),
      statisticCaption(statisticCaption_),
      pCaption(pCaption_) {}

void ResultColumn::show(const brevant::Results& results) {
    const QString statisticLabel = QString::fromStdString(results.statisticLabel);
    const QString pLabel = pCaptionFor(results);

    p->setEnabled(true);
    p->setText(QString::fromStdString(results.p));
    p->setAccessibleName(pLabel);
    p->show();
    pCaption->setText(pLabel);
    pCaption->show();

    statistic->setEnabled(true);
    statistic->setText(QString::fromStdString(results.statistic));
    statistic->setAccessibleName(QStringLiteral("Statistic ") + statisticLabel);
    statistic->show();
    statisticCaption->setText(statisticLabel);
    statisticCaption->setEnabled(true);
    statisticCaption->show();

    if (results.df) {
        df->setEnabled(true);
        df->setText(QString::fromStdString(*results.df));
        df->show();
        dfCaption->setEnabled(true);
        dfCaption->show();
    }
}

QString ResultColumn::pCaptionFor(const brevant::Results& results) const {
    if (results.pDoubled && !marksDoubledP) return QStringLiteral("p");
    return QString::fromStdString(results.pLabel);
}

void ResultColumn::empty() {
    df->clear();
    statistic->clear();
    p->clear();
    if (takenAway) takenAway();
}

void ResultColumn::hide() {
    for (QLineEdit* field : {df, statistic, p}) {
        field->clear();
        field->hide();
    }
    for (QLabel* caption : {dfCaption, statisticCaption, pCaption}) caption->hide();
    if (takenAway) takenAway();
}
