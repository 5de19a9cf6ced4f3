// The Plan window: planning the next study for the variant chosen on the
// current page. The three modes (sample size, power, smallest effect), the
// settings and the variant's effect and size inputs, prefilled from the
// page's entries; the result lines exactly as brevant-calc plan prints them,
// whether the power is approximate, and the power curve.
//
// The window renders a PlanState, which its owner (the main window) keeps
// following the current page; a window made without a state keeps one of its
// own. A refused input is named in words under its field; a missing one in a
// hint line. Closing the window (Esc, or the title bar) only hides it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

class PlanState;
class PowerCurvePicture;
class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class PlanWnd : public QWidget {
    Q_OBJECT
public:
    explicit PlanWnd(PlanState* state = nullptr, QWidget* parent = nullptr);

    PlanState* state() const { return state_; }

    // The field of an option ("alphaField"), or nullptr when not shown.
    QLineEdit* field(const std::string& option) const;
    // The words under an option's field: its refusal, empty when none.
    QString refusalText(const std::string& option) const;
    QString hintText() const;
    // The result lines shown, one a line.
    QStringList resultLines() const;
    QString approximateText() const;
    PowerCurvePicture* picture() const { return picture_; }

    // Before the first show: beside the main window where it fits.
    // Clear of the visible windows in `others` while the screen has room.
    void placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others = {});

private:
    void rebuildForm();
    void showAnswer();

    PlanState* state_;
    QLabel* heading_ = nullptr;
    QButtonGroup* modes_ = nullptr;
    QWidget* alternativeRow_ = nullptr;
    QRadioButton* alternative1_ = nullptr;
    QRadioButton* alternative2_ = nullptr;
    QVBoxLayout* formHolder_ = nullptr;
    QWidget* form_ = nullptr;
    std::map<std::string, QLineEdit*> fields_;
    std::map<std::string, QWidget*> editors_;  // the fields and the lists
    std::map<std::string, QLabel*> refusals_;
    QLabel* hint_ = nullptr;
    QLabel* result_ = nullptr;
    QLabel* approximate_ = nullptr;
    PowerCurvePicture* picture_ = nullptr;
    bool placed_ = false;
};
