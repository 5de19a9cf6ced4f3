// The result column that every page shows at its right: the df, statistic
// and p fields with their captions.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
namespace brevant {
struct Results;
}

class ResultColumn {
public:
    ResultColumn() = default;
    ResultColumn(QLineEdit* df, QLineEdit* statistic, QLineEdit* p, QLabel* dfCaption,
                 QLabel* statisticCaption, QLabel* pCaption);

    // Writes and shows the results. The fields and the df and statistic
    // captions are enabled; the p caption is only shown. Without a df the
    // df field and its caption stay as they are.
    void show(const brevant::Results& results);

    // The caption of p for these results: the core's label ("p x 2" for a
    // doubled probability), or a plain "p" on a page that does not mark the
    // doubling in its caption.
    QString pCaptionFor(const brevant::Results& results) const;

    // Empties the three fields; what is shown stays shown.
    void empty();

    // Empties the three fields and hides them and their captions.
    void hide();

    QLineEdit* df = nullptr;
    QLineEdit* statistic = nullptr;
    QLineEdit* p = nullptr;
    QLabel* dfCaption = nullptr;
    QLabel* statisticCaption = nullptr;
    QLabel* pCaption = nullptr;

    // Called whenever the results are emptied or hidden (by a stale-result
    // action, a variant change or Clear): the page no longer shows a result.
    std::function<void()> takenAway;

    // Whether the p caption says that p is doubled (the Alphas page keeps
    // its plain "p").
    bool marksDoubledP = true;
};
