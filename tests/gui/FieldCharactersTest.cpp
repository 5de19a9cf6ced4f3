// The characters that every entry field of the six pages takes under each
// variant of its page, asked of the field's own key handler, against a list
// written out here from the pages' behaviour (not read from the variants'
// records that the handlers are made from). Hidden fields are asked too: a
// field that a variant does not show keeps its handler.
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include <QKeyEvent>

#include "FieldKeys.h"
#include "GuiTestSupport.h"
#include "KeyFilters.h"
#include "TabPage.h"

namespace {

// The keys asked: a digit, a point, a minus sign, a letter, backspace, tab.
const QString kProbes = QStringLiteral("0.-a\b\t");

// What a field takes of them.
const char* const W = "0\b\t";    // a whole number
const char* const D = "0.\b\t";   // a decimal
const char* const S = "0.-\b\t";  // a signed decimal
const char* const None = "";      // nothing at all, not even backspace or tab

struct Taken {
    std::string_view field;
    const char* characters;
};

struct PageVariant {
    int page;
    const char* radio;
    std::vector<Taken> fields;  // every entry field of the page, in layout order
};

const char* const kClearButtons[] = {"ClearBtn",  "ClearBtn1", "ClearBtn2",
                                     "ClearBtn3", "ClearBtn4", "ClearBtn5"};

const std::vector<PageVariant>& design() {
    namespace m = fld::means;
    namespace v = fld::variances;
    namespace c = fld::correlations;
    namespace p = fld::proportions;
    namespace a = fld::alphas;
    namespace u = fld::aucs;
    static const std::vector<PageVariant> rows = {
        // Means: no mean or deviation takes a minus sign; the second N is the
        // r of Related and is not asked for by Sample/Population.
        {0, "IBtn", {{m::m1, D}, {m::sd1, D}, {m::n1, W}, {m::m2, D}, {m::sd2, D}, {m::n2, W}}},
        {0, "RBtn", {{m::m1, D}, {m::sd1, D}, {m::n1, W}, {m::m2, D}, {m::sd2, D}, {m::n2, S}}},
        {0, "SBtn", {{m::m1, D}, {m::sd1, D}, {m::n1, W}, {m::m2, D}, {m::sd2, D}, {m::n2, None}}},
        // Variances: the second N is the r of Related.
        {1, "IBtn1", {{v::var1, D}, {v::n1, W}, {v::var2, D}, {v::n2, W}}},
        {1, "RBtn1", {{v::var1, D}, {v::n1, W}, {v::var2, D}, {v::n2, S}}},
        // Correlations: the second N is rac of Related.
        {2, "IBtn2", {{c::r1, S}, {c::n1, W}, {c::r2, S}, {c::n2, W}}},
        {2, "RBtn2", {{c::r1, S}, {c::n1, W}, {c::r2, S}, {c::n2, S}}},
        // Proportions: the proportions take a minus sign, the second N a
        // point, under both variants.
        {3, "IBtn3", {{p::p1, S}, {p::n1, W}, {p::p2, S}, {p::n2, D}}},
        {3, "RBtn3", {{p::p1, S}, {p::n1, W}, {p::p2, S}, {p::n2, D}}},
        // Alphas: the second N is the r of Related.
        {4, "IBtn4", {{a::a1, D}, {a::n1, W}, {a::a2, D}, {a::n2, W}}},
        {4, "RBtn4", {{a::a1, D}, {a::n1, W}, {a::a2, D}, {a::n2, S}}},
        // AUCs: the r of Related takes a minus sign, hidden or not.
        {5, "IBtn5", {{u::auc1, D}, {u::se1, D}, {u::auc2, D}, {u::se2, D}, {u::r, S}}},
        {5, "RBtn5", {{u::auc1, D}, {u::se1, D}, {u::auc2, D}, {u::se2, D}, {u::r, S}}},
    };
    return rows;
}

}  // namespace

class FieldCharactersTest : public QObject {
    Q_OBJECT
private slots:
    void everyFieldTakesItsCharacters_data();
    void everyFieldTakesItsCharacters();
    void theOtherWindowsFieldsJudgeTheSameKeys();
};

void FieldCharactersTest::everyFieldTakesItsCharacters_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(design().size()); ++i)
        QTest::newRow(design()[i].radio) << i;
}

void FieldCharactersTest::everyFieldTakesItsCharacters() {
    QFETCH(int, row);
    const PageVariant& expected = design()[row];

    ControlWnd* w = mainWindowOn(expected.page);
    control<QPushButton>(kClearButtons[expected.page])->click();
    control<QRadioButton>(expected.radio)->click();

    QStringList names;
    for (const Taken& t : expected.fields) names << qName(t.field);
    QStringList onPage;
    for (const QLineEdit* edit : w->page(expected.page)->entryFields())
        onPage << edit->objectName();
    QCOMPARE(onPage, names);

    for (const Taken& t : expected.fields) {
        auto* handler = control<QLineEdit>(t.field)->findChild<KeyFilter*>(
            qName(t.field) + "_KeyDown", Qt::FindDirectChildrenOnly);
        QVERIFY2(handler, t.field.data());
        QString taken;
        for (const QChar key : kProbes)
            if (!handler->KeyDown(QString(key))) taken += key;
        QVERIFY2(taken == QLatin1String(t.characters),
                 qPrintable(qName(t.field) + " takes " + taken.toUtf8().toPercentEncoding()));
    }
}

// The fields of the Plan and Details windows type by the pages' rule: a
// character beyond the basic plane (an emoji, a surrogate pair), a format
// character (zero-width joiner) and a private-use one are characters, and
// refused with a beep like a letter; a digit is typed.
void FieldCharactersTest::theOtherWindowsFieldsJudgeTheSameKeys() {
    QLineEdit field;
    new FieldKeys(&field, brevant::Characters::SignedDecimal);
    const QString refused[] = {QString::fromUcs4(U"\U0001F600"), QString(QChar(0x200D)),
                               QString(QChar(0xE000)), QStringLiteral("a")};
    for (const QString& text : refused) {
        testFeedback()->reset();
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&field, &key);
        QCOMPARE(testFeedback()->beeps, 1);
        QCOMPARE(field.text(), QString());
    }
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(&field, &digit);
    QCOMPARE(field.text(), QStringLiteral("5"));
}

BREVANT_GUI_TEST_MAIN(FieldCharactersTest)

#include "FieldCharactersTest.moc"
