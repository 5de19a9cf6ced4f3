#include "TabPage.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <variant>

#include "Canvas.h"
#include "CharacterLimit.h"
#include "Feedback.h"
#include "KeyFilters.h"
#include "Module1.h"
#include "Styles.h"

namespace {
const char* const kWindowRect = "windowRect";
}

TabPage::TabPage(int index, brevant::Test test, QWidget* parent)
    : QWidget(parent), index_(index), test_(test) {}

void TabPage::place(QWidget* widget, QRect rect) {
    widget->setProperty(kWindowRect, rect);
    widget->setGeometry(rect);  // final position comes with placeControls
}

void TabPage::placeControls(QPoint pageOrigin) {
    // Children are found in creation order, so a group box is placed
    // before the fields that it holds.
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant rect = widget->property(kWindowRect);
        if (!rect.isValid()) continue;
        QPoint parentOrigin = pageOrigin;
        for (QWidget* p = widget->parentWidget(); p && p != this; p = p->parentWidget())
            parentOrigin += p->pos();
        widget->setGeometry(rect.toRect().translated(-parentOrigin));
    }
}

void TabPage::setCharacterLimit(QLineEdit* field, int limit) {
    if (CharacterLimit* characterLimit = CharacterLimit::of(field)) characterLimit->setLimit(limit);
}

int TabPage::characterLimit(const QLineEdit* field) {
    const CharacterLimit* limit = CharacterLimit::of(field);
    return limit ? limit->limit() : 0;
}

bool TabPage::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && parentWidget()) setTabOrders();
    return handled;
}

bool TabPage::isSelected() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* panel = qobject_cast<QTabWidget*>(w)) {
            // The panel's page may be a host that holds this page.
            const QWidget* current = panel->currentWidget();
            return current && (current == this || current->isAncestorOf(this));
        }
    return false;
}

brevant::Entries TabPage::entries() const {
    brevant::Entries entries;
    for (const QLineEdit* field : entryFields_)
        entries.set(field->objectName().toStdString(), field->text().toStdString());
    return entries;
}

void TabPage::runCalculation() {
    const brevant::Variant& variant = brevant::variantOf(test_, static_cast<int>(Module1::btn));
    brevant::Entries read = entries();
    const brevant::Outcome outcome = brevant::calculate(variant, read);
    if (const auto* refusal = std::get_if<brevant::Refusal>(&outcome)) {
        // Whatever stays on show no longer belongs to the entries.
        forgetResult();
        Feedback::current().message(window(), QString::fromStdString(refusal->message));
        if (auto* field = findChild<QLineEdit*>(QString::fromStdString(refusal->field)))
            field->setFocus();
        return;
    }
    results_.show(std::get<brevant::Results>(outcome));
    Module1::dirty = QStringLiteral("y");
    shown_ = ShownResult{&variant, std::move(read)};
    emit resultShown(shown_->variant, shown_->entries);
}

void TabPage::forgetResult() {
    if (!shown_) return;
    shown_.reset();
    emit resultCleared();
}

QGroupBox* TabPage::addGroupBox(const char* name, const QString& caption, QRect rect,
                                QWidget* parent) {
    auto* box = new QGroupBox(caption, parent ? parent : this);
    box->setObjectName(QLatin1String(name));
    box->setFont(Styles::systemFont(12));
    place(box, rect);
    return box;
}

QRadioButton* TabPage::addRadio(const char* name, const QString& text, QRect rect,
                                QButtonGroup* group, QWidget* parent) {
    auto* button = new QRadioButton(text, parent ? parent : this);
    button->setObjectName(QLatin1String(name));
    button->setFont(Styles::systemFont(12));
    button->setAccessibleName(text);
    group->addButton(button);
    place(button, rect);
    return button;
}

QLineEdit* TabPage::addEntry(std::string_view name, QRect rect, int characterLimit,
                             const QString& accessibleName, QWidget* parent) {
    auto* field = new QLineEdit(parent ? parent : this);
    field->setObjectName(QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
    field->setFont(courierEntries_ ? Styles::courierFont(12) : Styles::systemFont(12));
    field->setAlignment(Qt::AlignCenter);
    new CharacterLimit(field, characterLimit);
    if (const auto rule = keyfilters::ruleFor(name); rule && rule->page == test_)
        new KeyFilter(
            *rule, results(), [this] { return isSelected(); }, field);
    else
        qWarning("key filters: no rule for the entry field %s of page %d",
                 qPrintable(field->objectName()), index_);
    field->setAccessibleName(accessibleName);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    place(field, rect);
    entryFields_.append(field);
    return field;
}

QLabel* TabPage::addCaption(const char* name, const QString& text, QRect rect, bool bold,
                            QWidget* parent) {
    auto* label = new QLabel(text, parent ? parent : this);
    label->setObjectName(QLatin1String(name));
    label->setFont(Styles::systemFont(10, bold));
    label->setAlignment(Qt::AlignCenter);
    Styles::setTextColor(label, Styles::kCaptionRed);
    place(label, rect);
    return label;
}

QFrame* TabPage::addSeparator(const char* name, QRect rect, QWidget* parent) {
    auto* line = new QFrame(parent ? parent : this);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->hide();
    place(line, rect);
    return line;
}

QPushButton* TabPage::addButton(const char* name, const QString& text, QRect rect,
                                const QString& accessibleName) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setFont(Styles::systemFont(12));
    button->setDefault(true);
    button->setAccessibleName(accessibleName);
    place(button, rect);
    return button;
}

Canvas* TabPage::addHelpCanvas(const char* name, const QString& accessibleName) {
    auto* canvas = new Canvas(QStringLiteral("Help.png"), this);
    canvas->setObjectName(QLatin1String(name));
    canvas->setAccessibleName(accessibleName);
    canvas->setCursor(Qt::PointingHandCursor);
    place(canvas, QRect(248, 438, 30, 30));
    return canvas;
}

void TabPage::addResultColumn(const ResultLayout& layout) {
    auto resultField = [this](const char* name, QRect rect, const QString& accessibleName) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QLatin1String(name));
        field->setFont(Styles::systemFont(12));
        field->setAlignment(Qt::AlignCenter);
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAccessibleName(accessibleName);
        Styles::setTextColor(field, Styles::kResultText);
        field->setEnabled(false);
        field->hide();
        place(field, rect);
        return field;
    };
    auto resultCaption = [this](const char* name, const QString& text, QRect rect, int size,
                                bool italic, const QColor& color) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(Styles::systemFont(size, true, italic));
        label->setAlignment(Qt::AlignCenter);
        Styles::setTextColor(label, color);
        label->setEnabled(false);
        label->hide();
        place(label, rect);
        return label;
    };

    QLineEdit* df =
        resultField(layout.df, QRect(379, 262, 80, 22), QStringLiteral("Degrees of freedom"));
    QLabel* dfCaption = resultCaption(layout.dfCaption, QStringLiteral("df"),
                                      QRect(379, 284, 80, 18), 12, false, Styles::kResultCaption);
    QLineEdit* statistic = resultField(layout.statistic, QRect(379, 307, 80, 22),
                                       QStringLiteral("Statistic ") + layout.statisticText);
    QLabel* statisticCaption =
        resultCaption(layout.statisticCaption, layout.statisticText, QRect(379, 327, 80, 18), 12,
                      false, Styles::kResultCaption);
    QLineEdit* p = resultField(layout.p, layout.pRect, QStringLiteral("p"));
    QLabel* pCaption = resultCaption(layout.pCaption, QStringLiteral("p"), layout.pCaptionRect, 11,
                                     layout.italicP, Styles::kProbabilityCaption);
    Styles::setDisabledTextColor(pCaption, Styles::kDisabledProbabilityCaption);
    results_ = ResultColumn(df, statistic, p, dfCaption, statisticCaption, pCaption);
    // Whether "p x 2" marks a doubled p is the same for each variant of a page.
    results_.marksDoubledP = brevant::variantsOf(test_).front().marksDoubledP;
    results_.takenAway = [this] { forgetResult(); };
}
