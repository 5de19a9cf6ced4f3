// The tests that the five pages with two variants (Variances, Correlations,
// Proportions, Alphas and AUCs) have in common, written once. Each page is
// described as data, a PageDescription; its test class derives from
// PageTest, which runs the shared tests on that description, and adds the
// checks that only that page has.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "../core/DetailsSupport.h"
#include "GuiTestSupport.h"
#include "../support/WorkedExamples.h"

// Names of controls paired with what they should show.
using NamedTexts = std::vector<std::pair<std::string_view, QString>>;
using NamedLimits = std::vector<std::pair<std::string_view, int>>;

// What the page shows at some moment. Each member names the controls it
// concerns; a control left out is not looked at.
struct PageState {
    NamedTexts captions = {};  // texts of labels
    NamedTexts titles = {};    // titles of group boxes
    std::vector<std::string_view> shown = {};
    std::vector<std::string_view> hidden = {};
    std::vector<std::string_view> empty = {};  // fields without text
    NamedLimits limits = {};                   // character limits of fields
    QStringList toolTips = {};                 // of the entry fields in turn, when given
};

// One of the two variants of the page.
struct PageVariant {
    const char* button = nullptr;  // its radio button
    QStringList example = {};      // a worked example, one value per entry field
    PageState calculated = {};     // what Calculate on the example shows
    PageState chosen = {};         // what choosing the variant shows
    NamedTexts names = {};         // accessible names it gives
};

// A worked example for Calculate: the results are the texts expected in
// PageDescription::exampleResults, the captions those of the statistic and of p.
struct PageExample {
    const char* row;
    const char* variant;
    QStringList entries;
    QStringList results;
    QStringList captions;
};

// A text of WorkedExamples.h as Qt takes it.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A worked example (WorkedExamples.h) as typed into the page: a text for
// each entry field in layout order, empty for a field its variant leaves out.
inline QStringList entryTexts(std::span<const std::string_view> layout,
                              const worked::Example& example) {
    const detailtest::VariantCase& v = detailtest::caseOf(example);
    QStringList texts;
    for (std::string_view field : layout) {
        std::string_view text;
        for (std::size_t i = 0; i < v.fields.size(); ++i)
            if (v.fields[i] == field) text = example.text(v.options[i]);
        texts << qText(text);
    }
    return texts;
}

// The df, statistic and p texts the page shows for a worked example.
inline QStringList resultTexts(const worked::Example& example) {
    return {qText(example.page.df), qText(example.page.statistic), qText(example.page.p)};
}

// Entries that Calculate refuses, with its message and the field it focuses.
struct PageRefusal {
    const char* row;
    const char* variant;
    QStringList entries;
    QString message;
    std::string_view focus;
};

// The result controls: the df, statistic and p fields, then their captions.
struct ResultControls {
    const char* df = nullptr;
    const char* statistic = nullptr;
    const char* p = nullptr;
    const char* dfCaption = nullptr;
    const char* statisticCaption = nullptr;
    const char* pCaption = nullptr;

    std::array<const char*, 3> fields() const { return {df, statistic, p}; }
    std::array<const char*, 6> all() const {
        return {df, statistic, p, dfCaption, statisticCaption, pCaption};
    }
};

// A page as the shared tests see it.
struct PageDescription {
    int tab = 0;                                 // index of its tab
    std::vector<std::string_view> entries = {};  // the entry fields, in the order of the examples
    ResultControls results = {};
    const char* calculate = nullptr;  // the Calculate and Clear buttons
    const char* clear = nullptr;
    PageVariant independent = {};      // the first variant, chosen at start and by Clear
    PageVariant related = {};          // the second
    PageState atCreation = {};         // before the page is first chosen
    PageState cleared = {};            // what Clear restores
    PageState afterTabChange = {};     // what leaving the page and coming back restores
    std::string_view firstField = {};  // focused by Clear and by a change of tab
    std::vector<const char*> exampleResults = {};  // the result fields an example gives texts of
    std::vector<const char*> enabledByCalculate = {};  // result controls Calculate enables
    std::vector<const char*> keptByRefusal = {};       // result controls a refusal leaves shown
    std::vector<PageExample> examples = {};
    std::vector<PageRefusal> refusals = {};
};

class PageTest : public QObject {
    Q_OBJECT
public:
    explicit PageTest(const PageDescription& page);
    ~PageTest() override;

protected:
    // What a page checks or does besides, at three points of the shared
    // tests; by default nothing.
    virtual void checkMoreAtCreation() {}
    virtual void afterRelatedChosen() {}
    virtual void afterIndependentChosenAgain() {}

    const PageDescription& page;
    RecordingFeedback feedback;  // installed in place of the message box and the beep

private slots:
    void initTestCase();
    void init();
    void variantChangeAdaptsThePageAndKeepsEntries();
    void calculates_data();
    void calculates();
    void refusalKeepsResults_data();
    void refusalKeepsResults();
    void clearRestoresIndependent();
    void changeOfTabClearsThePage();

private:
    void checkState(const PageState& state);
    void checkNames(const NamedTexts& names);
    void checkResultsHidden();
    void checkClearedToIndependent(const PageState& state);
    QStringList resultTexts() const;
};

// The main() of a page test.
template <typename Test>
int runPageTest(int argc, char** argv) {
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
