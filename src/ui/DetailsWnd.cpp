#include "DetailsWnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Details.h"
#include "DetailsPictures.h"
#include "FigurePictures.h"
#include "Feedback.h"

using brevant::BlockKind;
using brevant::DetailBlock;
using brevant::DetailField;
using brevant::Details;
using brevant::Test;

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString testName(Test test) {
    switch (test) {
    case Test::Means: return QStringLiteral("Means");
    case Test::Variances: return QStringLiteral("Variances");
    case Test::Correlations: return QStringLiteral("Correlations");
    case Test::Proportions: return QStringLiteral("Proportions");
    case Test::Alphas: return QStringLiteral("Alphas");
    case Test::Aucs: return QStringLiteral("AUCs");
    }
    return {};
}

// "Means, Independent samples": the page's tab, and its variant as the
// radio button and the help text name it.
QString testAndVariant(Test test, int variant) {
    const QString what = test == Test::Correlations ? QStringLiteral(" correlations")
                                                    : QStringLiteral(" samples");
    QString words;
    if (test == Test::Means && variant == brevant::variant::SamplePopulation)
        words = QStringLiteral("Sample/Population");
    else if (test == Test::Proportions && variant == brevant::variant::ObservedExpected)
        words = QStringLiteral("Observed-Expected");
    else if (variant == brevant::variant::Related)
        words = QStringLiteral("Related") + what;
    else
        words = QStringLiteral("Independent") + what;
    return testName(test) + QStringLiteral(", ") + words;
}

// An input as the calculation read it: N-type inputs as whole numbers, the
// others as the shortest decimal that reads back to the same value.
QString inputValue(const brevant::ReadInput& input) {
    if (input.count) return QString::number(static_cast<qint64>(input.value));
    return QString::number(input.value, 'f', QLocale::FloatingPointShortest);
}

QString inputsText(const Details& details) {
    QStringList parts;
    for (const brevant::ReadInput& input : details.inputs)
        parts << qs(input.name) + QStringLiteral(" = ") + inputValue(input);
    return QStringLiteral("Inputs as read: ") + parts.join(QStringLiteral(", "));
}

// The caption of a block's statistic, as the tests name them.
QString statisticCaption(BlockKind kind) {
    switch (kind) {
    case BlockKind::TestT:
    case BlockKind::Welch: return QStringLiteral("t");
    case BlockKind::TestF: return QStringLiteral("F");
    default: return QStringLiteral("z");
    }
}

QString fieldCaption(BlockKind kind, std::string_view name) {
    if (name == "statistic") return statisticCaption(kind);
    if (name == "p_greater") return QStringLiteral("p greater");
    if (name == "p_less") return QStringLiteral("p less");
    if (name == "se") return QStringLiteral("SE");
    if (name == "z_difference") return QStringLiteral("z difference");
    return qs(name);  // estimate, df, df1, df2, p, items, count
}

const QString kNull = QStringLiteral("\u2014");  // an em dash stands for a value not given

QString valueText(const DetailField& field) {
    if (!field.value) return field.name == "items" ? QStringLiteral("not given") : kNull;
    return QString::fromStdString(brevant::formatDetailValue(field));
}

// The names of the fields that a column shows, kept with its caption.
constexpr int kFieldsRole = Qt::UserRole;

// A small table of one row: a column a field, the two limits of the
// interval together in one "95% CI" column. Each column caption carries the
// names of the fields it shows.
QTableWidget* newTable(const QStringList& captions, const QStringList& values,
                       const QStringList& fields = {}) {
    auto* table = new QTableWidget(1, static_cast<int>(captions.size()));
    table->setHorizontalHeaderLabels(captions);
    for (int column = 0; column < fields.size(); ++column)
        table->horizontalHeaderItem(column)->setData(kFieldsRole, fields[column]);
    for (int column = 0; column < values.size(); ++column) {
        auto* item = new QTableWidgetItem(values[column]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(0, column, item);
    }
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setHighlightSections(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);  // Tab leaves the table; the arrows move inside
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// A table just the size of its contents, in the font it has in the window.
void fitToContents(QTableWidget* table) {
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(table->horizontalHeader()->length() + frame,
                        table->horizontalHeader()->sizeHint().height() +
                            table->verticalHeader()->length() + frame);
}

QTableWidget* blockTable(const DetailBlock& block) {
    QStringList captions;
    QStringList values;
    QStringList fields;
    const DetailField* lower = block.field("ci_lower");
    for (const DetailField& field : block.fields) {
        if (field.name == "ci_upper") continue;
        if (field.name == "ci_lower") {
            const DetailField* upper = block.field("ci_upper");
            captions << QStringLiteral("95% CI");
            fields << QStringLiteral("ci_lower ci_upper");
            values << (!lower->value && !(upper && upper->value)
                           ? kNull
                           : QStringLiteral("[%1, %2]").arg(valueText(*lower),
                                                            upper ? valueText(*upper) : kNull));
            continue;
        }
        captions << fieldCaption(block.kind, field.name);
        values << valueText(field);
        fields << qs(field.name);
    }
    return newTable(captions, values, fields);
}

QLabel* newLabel(const QString& text, const char* name, bool bold = false) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The optional numbers of items take what an N field of the pages takes:
// digits only, refused keys beep. The length limit and the validator keep
// pasted text to at most four digits.
class DigitsOnly final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                Feedback::current().beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QLineEdit* newItemsField(const char* name, const QString& accessibleName) {
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(4);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), field));
    field->installEventFilter(new DigitsOnly(field));
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(QStringLiteral("not given"));
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("not given")) +
                           24);
    return field;
}

}  // namespace

DetailsWnd::DetailsWnd(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DetailsWnd"));
    setWindowTitle(QStringLiteral("Brevant Details"));
    setAccessibleName(QStringLiteral("Brevant Details"));
    resize(560, 520);
    setMinimumSize(320, 240);

    auto* layout = new QVBoxLayout(this);

    heading_ = newLabel(QString(), "headingLabel", /*bold=*/true);
    layout->addWidget(heading_);
    inputs_ = newLabel(QString(), "inputsLabel");
    layout->addWidget(inputs_);

    itemsRow_ = new QWidget;
    itemsRow_->setObjectName(QStringLiteral("itemsRow"));
    auto* items = new QHBoxLayout(itemsRow_);
    items->setContentsMargins(0, 0, 0, 0);
    items1_ = newItemsField("items1Field", QStringLiteral("Number of items, test 1"));
    items2_ = newItemsField("items2Field", QStringLiteral("Number of items, test 2"));
    auto* items1Label = new QLabel(QStringLiteral("Items in test &1:"));
    items1Label->setBuddy(items1_);
    auto* items2Label = new QLabel(QStringLiteral("Items in test &2:"));
    items2Label->setBuddy(items2_);
    items->addWidget(items1Label);
    items->addWidget(items1_);
    items->addSpacing(12);
    items->addWidget(items2Label);
    items->addWidget(items2_);
    items->addStretch();
    layout->addWidget(itemsRow_);
    connect(items1_, &QLineEdit::textChanged, this, &DetailsWnd::recompute);
    connect(items2_, &QLineEdit::textChanged, this, &DetailsWnd::recompute);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("detailsArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The pictures below the tables; the splitter lets the user share the
    // height between them.
    pictures_ = new DetailsPictures;
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("detailsSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(scroll_);
    splitter->addWidget(pictures_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* reportRow = new QHBoxLayout;
    // The report under its caption, so that the line has the window's width.
    auto* reportLabel = new QLabel(QStringLiteral("&Report, for pasting into a paper:"));
    QFont bold = reportLabel->font();
    bold.setBold(true);
    reportLabel->setFont(bold);
    report_ = new QLineEdit;
    report_->setObjectName(QStringLiteral("reportField"));
    report_->setReadOnly(true);
    report_->setAccessibleName(QStringLiteral("Report"));
    reportLabel->setBuddy(report_);
    copy_ = new QPushButton(QStringLiteral("&Copy"));
    copy_->setObjectName(QStringLiteral("copyButton"));
    copy_->setAccessibleName(QStringLiteral("Copy the report"));
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this, &DetailsWnd::copyReport);
    layout->addWidget(reportLabel);
    reportRow->addWidget(report_, 1);
    reportRow->addWidget(copy_);
    layout->addLayout(reportRow);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    showNoResult();
}

QString DetailsWnd::noResultText() {
    return QStringLiteral(
        "There is no result on this page yet: enter the figures and press Calculate.");
}

void DetailsWnd::showResult(brevant::Test test, int variant, const brevant::Entries& entries) {
    shown_ = Shown{test, variant, entries};
    updateItemsRow();
    rebuild(/*keepScroll=*/false);
}

void DetailsWnd::showNoResult() {
    shown_.reset();
    updateItemsRow();
    rebuild(/*keepScroll=*/false);
}

QString DetailsWnd::reportText() const { return report_->text(); }

void DetailsWnd::updateItemsRow() {
    itemsRow_->setVisible(shown_ && shown_->test == Test::Alphas);
}

void DetailsWnd::changeEvent(QEvent* event) {
    // The tables are sized to their text: a new font sizes them anew.
    if (event->type() == QEvent::FontChange && scroll_) rebuild(/*keepScroll=*/true);
    QWidget::changeEvent(event);
}

void DetailsWnd::recompute() {
    if (shown_ && shown_->test == Test::Alphas) rebuild(/*keepScroll=*/true);
}

void DetailsWnd::copyReport() {
    if (!reportText().isEmpty()) QGuiApplication::clipboard()->setText(reportText());
}

void DetailsWnd::rebuild(bool keepScroll) {
    const int scrolled = scroll_->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);  // in line with the heading above

    std::optional<brevant::DetailedResults> computed;
    if (shown_) {
        const brevant::DetailOptions options{items1_->text().toStdString(),
                                             items2_->text().toStdString()};
        auto outcome =
            brevant::calculateWithDetails(shown_->test, shown_->variant, shown_->entries, options);
        if (auto* results = std::get_if<brevant::DetailedResults>(&outcome))
            computed = std::move(*results);
    }

    std::vector<QWidget*> focusChain{items1_, items2_};
    if (!computed) {
        heading_->hide();
        inputs_->hide();
        report_->clear();
        report_->setPlaceholderText(QString());
        report_->setAccessibleDescription(QString());
        copy_->setEnabled(false);
        layout->addWidget(newLabel(noResultText(), "noResultLabel"));
        pictures_->clear();
    } else {
        const Test test = shown_->test;
        const int variant = shown_->variant;
        const brevant::Results& results = computed->results;
        const Details& details = computed->details;

        heading_->setText(testAndVariant(test, variant));
        heading_->show();
        inputs_->setText(inputsText(details));
        inputs_->show();
        pictures_->showDetails(test, variant, details);

        // The result as the page shows it, under the page's captions. The
        // Alphas page shows its doubled p under a plain "p".
        QStringList captions;
        QStringList values;
        if (results.df) {
            captions << QStringLiteral("df");
            values << QString::fromStdString(*results.df);
        }
        captions << QString::fromStdString(results.statisticLabel)
                 << (results.pDoubled && test != Test::Alphas ? QStringLiteral("p x 2")
                                                              : QStringLiteral("p"));
        values << QString::fromStdString(results.statistic) << QString::fromStdString(results.p);
        layout->addWidget(newLabel(QStringLiteral("Result as the page shows it"), "pageTitle", true));
        QTableWidget* page = newTable(captions, values);
        page->setObjectName(QStringLiteral("pageTable"));
        page->setAccessibleName(QStringLiteral("Result as the page shows it"));
        layout->addWidget(page);
        focusChain.push_back(page);

        // The exact p, each one-sided p with its direction in words.
        const QString greater = QString::fromStdString(details.greaterMeans);
        const QString less = QString::fromStdString(details.lessMeans);
        const DetailBlock* exact = details.block("exact");
        const DetailField* p = exact ? exact->field("p") : nullptr;
        const DetailField* pGreater = exact ? exact->field("p_greater") : nullptr;
        const DetailField* pLess = exact ? exact->field("p_less") : nullptr;
        layout->addWidget(newLabel(QStringLiteral("Exact p"), "exactPTitle", true));
        if (p && p->value && pGreater && pGreater->value && pLess && pLess->value) {
            QTableWidget* exactP =
                newTable({QStringLiteral("two-sided"), greater, less},
                         {valueText(*p), valueText(*pGreater), valueText(*pLess)});
            exactP->setObjectName(QStringLiteral("exactPTable"));
            exactP->setAccessibleName(QStringLiteral("Exact p"));
            layout->addWidget(exactP);
            focusChain.push_back(exactP);
        } else {
            layout->addWidget(newLabel(QStringLiteral("Not available: ") +
                                           (exact ? QString::fromStdString(exact->reason)
                                                  : QString()),
                                       "exactPLabel"));
        }
        layout->addWidget(newLabel(QStringLiteral("In the tables below, p is two-sided; "
                                                  "p greater is one-sided for %1, p less for %2.")
                                       .arg(greater, less),
                                   "legendLabel"));

        // Every block: a small table, or its name and why it is not available.
        for (const DetailBlock& block : details.blocks) {
            const std::string name(block.name);
            const QString title = QString::fromStdString(brevant::blockTitle(test, variant, name));
            layout->addSpacing(4);
            auto* titleLabel = newLabel(title, ("title_" + name).c_str(), true);
            layout->addWidget(titleLabel);
            const QString reason = QString::fromStdString(block.reason);
            if (block.unavailable()) {
                QLabel* why = newLabel(QStringLiteral("Not available: ") + reason,
                                       ("reason_" + name).c_str());
                layout->addWidget(why);
                continue;
            }
            QTableWidget* table = blockTable(block);
            table->setObjectName(QString::fromStdString("block_" + name));
            table->setAccessibleName(title);
            table->setAccessibleDescription(reason);
            titleLabel->setBuddy(table);
            layout->addWidget(table);
            focusChain.push_back(table);
            if (!reason.isEmpty())
                layout->addWidget(
                    newLabel(kNull + QStringLiteral(" not available: ") + reason,
                             ("reason_" + name).c_str()));
        }

        if (details.report) {
            report_->setText(QString::fromStdString(*details.report));
            report_->setCursorPosition(0);
            report_->setPlaceholderText(QString());
            report_->setAccessibleDescription(QString());
        } else {
            const QString why =
                QStringLiteral("No report: ") + QString::fromStdString(details.reportReason);
            report_->clear();
            report_->setPlaceholderText(why);
            report_->setAccessibleDescription(why);
        }
        copy_->setEnabled(details.report.has_value());
    }
    layout->addStretch();

    delete scroll_->takeWidget();
    scroll_->setWidget(content);
    for (QTableWidget* table : content->findChildren<QTableWidget*>()) fitToContents(table);
    // Tab goes from the items fields through the tables to the report and
    // its button, whatever order the tables were made in.
    focusChain.push_back(pictures_->distribution());
    focusChain.push_back(pictures_->intervals());
    focusChain.push_back(report_);
    focusChain.push_back(copy_);
    for (std::size_t i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);
    if (keepScroll) {
        content->layout()->activate();
        scroll_->verticalScrollBar()->setValue(scrolled);
    }
}
