// Shared pieces of the widget tests: a feedback recorder in place of the
// message box and the beep, and lookups of the main window's controls.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <span>
#include <string_view>

#include "ControlWnd.h"
#include "Feedback.h"
#include "Fields.h"

// The names of the entry fields, from the core's one table of them.
namespace fld = brevant::fields;

class RecordingFeedback : public Feedback {
public:
    void message(QWidget*, const QString& text) override { messages << text; }
    void beep() override { ++beeps; }
    void reset() {
        messages.clear();
        beeps = 0;
    }
    QStringList messages;
    int beeps = 0;
};

// The recorder that BREVANT_GUI_TEST_MAIN installs, for the tests to read.
inline RecordingFeedback*& testFeedback() {
    static RecordingFeedback* recorder = nullptr;
    return recorder;
}

// The whole main() of a widget test: the application, a feedback recorder
// in place of the message boxes and the beep, and the test object. A test of
// the program's own start-up names its application class (App, which shows
// the splash and the main window) in place of a plain QApplication.
#define BREVANT_GUI_TEST_MAIN_WITH(AppClass, TestClass) \
    int main(int argc, char** argv) {                   \
        AppClass app(argc, argv);                       \
        RecordingFeedback recorder;                     \
        Feedback::install(&recorder);                   \
        testFeedback() = &recorder;                     \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
#define BREVANT_GUI_TEST_MAIN(TestClass) BREVANT_GUI_TEST_MAIN_WITH(QApplication, TestClass)

// A name as Qt takes it.
inline QString qName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A control of the main window by its name.
template <typename T = QWidget>
T* control(std::string_view name) {
    T* widget = ControlWnd::instance()->findChild<T*>(qName(name));
    if (!widget) qFatal("no control named %s", qPrintable(qName(name)));
    return widget;
}

// Types text into a field with real key events, as a user would.
inline void typeInto(std::string_view field, const QString& text) {
    auto* edit = control<QLineEdit>(field);
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Puts a value into a field in place of its text: digits and "." are typed key by key,
// any other text goes in whole, as a paste would (the key filters refuse
// such keys in some fields).
inline void enter(std::string_view field, const QString& value) {
    static const QRegularExpression typable(QStringLiteral("^[0-9.]*$"));
    control<QLineEdit>(field)->clear();
    if (typable.match(value).hasMatch())
        typeInto(field, value);
    else
        control<QLineEdit>(field)->setText(value);
}

// Presses a push button or chooses a radio button, as a click would.
inline void press(const char* button) { control<QAbstractButton>(button)->click(); }

// Whether a control is shown on its page (on a page that is not the current
// one nothing is visible, so isVisible() would not tell).
inline bool isShown(std::string_view name) { return !control(name)->isHidden(); }

// The text of a field.
inline QString textOf(std::string_view field) { return control<QLineEdit>(field)->text(); }

// The same for a row of fields: values entered (or pasted) in turn, texts
// read in turn.
inline void enterAll(std::span<const std::string_view> fields, const QStringList& values) {
    for (std::size_t i = 0; i < fields.size(); ++i) enter(fields[i], values.value(int(i)));
}
inline void pasteAll(std::span<const std::string_view> fields, const QStringList& values) {
    for (std::size_t i = 0; i < fields.size(); ++i)
        control<QLineEdit>(fields[i])->setText(values.value(int(i)));
}
inline QStringList textsOf(std::span<const std::string_view> fields) {
    QStringList texts;
    for (std::string_view field : fields) texts << textOf(field);
    return texts;
}
inline QStringList textsOf(std::span<const char* const> fields) {
    QStringList texts;
    for (std::string_view field : fields) texts << textOf(field);
    return texts;
}

// The names of the controls that the focus reaches from a field, pressing
// Tab the given number of times.
inline QStringList tabbingFrom(std::string_view field, int presses) {
    control(field)->setFocus();
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

// The main window, shown, active and on the given page.
inline ControlWnd* mainWindowOn(int page) {
    ControlWnd* w = ControlWnd::instance();
    w->bringToFront();
    if (!QTest::qWaitForWindowActive(w)) qWarning("main window not active");
    w->TabPanel1->setCurrentIndex(page);
    return w;
}
