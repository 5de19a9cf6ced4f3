/*
 * Builds the Details window: a heading and an inputs line, a row of item counts, a row of
 * equivalence bounds and Bayes factor, a scroll column of one-row tables split against pictures,
 * and a report line with a Copy button. The window keeps no result of its own. Field edits go to
 * DetailsState through setItems and setEvidence, and each changed signal from the state rebuilds
 * the whole scroll content in render. render sets up the rows from the variant on show, adds the
 * page result, the exact p and one table per detail block, swaps the new content in and sets the
 * tab order.
 */
#include "DetailsWnd.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Details.h"
#include "CharacterLimit.h"
#include "DetailsPictures.h"
#include "DetailsState.h"
#include "EvidenceOptions.h"
#include "FieldKeys.h"
#include "FigurePictures.h"
#include "Feedback.h"
#include "WindowPlacement.h"

using brevant::BlockKind;
using brevant::DetailBlock;
using brevant::DetailField;
using brevant::Details;
namespace blockKey = brevant::blockKey;
namespace fieldKey = brevant::fieldKey;

namespace {

// Built from pointer and length, so the view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An input as the calculation read it: N-type inputs as whole numbers, the
// others as the shortest decimal that reads back to the same value.
QString inputValue(const brevant::ReadInput& input) {
    // A count is cast to qint64 so it shows with no decimal part, e.g. 25.0 gives "25".
    if (input.count) return QString::number(static_cast<qint64>(input.value));
    // The shortest precision gives 0.1 as "0.1", not "0.100000".
    return QString::number(input.value, 'f', QLocale::FloatingPointShortest);
}

QString inputsText(const Details& details) {
    QStringList parts;
    for (const brevant::ReadInput& input : details.inputs)
        parts << qs(input.words) + QStringLiteral(" = ") + inputValue(input);
    // Two inputs give e.g. "Inputs as read: A = 2.5, B = 30"; with none, the text ends after the
    // colon.
    return QStringLiteral("Inputs as read: ") + parts.join(QStringLiteral(", "));
}

// The equivalence tests (two one-sided tests); their interval is the 90%
// interval that matches them at .05.
bool isEquivalence(BlockKind kind) {
    // Picks the "TOST p" caption and the "90% CI" caption over "95% CI".
    return kind == BlockKind::TostT || kind == BlockKind::TostNct || kind == BlockKind::TostZ ||
           kind == BlockKind::TostF;
}

// The caption of a block's statistic, as the tests name them.
QString statisticCaption(BlockKind kind) {
    // Any kind not listed, the z-based ones among them, falls through to "z".
    switch (kind) {
    case BlockKind::TestT:
    case BlockKind::Welch:
    case BlockKind::TostT:
    case BlockKind::TostNct: return QStringLiteral("t");
    case BlockKind::TestF:
    case BlockKind::TostF: return QStringLiteral("F");
    default: return QStringLiteral("z");
    }
}

QString fieldCaption(BlockKind kind, std::string_view name) {
    // Order matters: p is renamed only for equivalence kinds and otherwise reaches the generic
    // rule at the end.
    if (name == fieldKey::statistic) return statisticCaption(kind);
    if (name == fieldKey::pGreater) return QStringLiteral("p greater");
    if (name == fieldKey::pLess) return QStringLiteral("p less");
    if (name == fieldKey::se) return QStringLiteral("SE");
    if (name == fieldKey::zDifference) return QStringLiteral("z difference");
    // The p of an equivalence test is the larger of its two one-sided p.
    if (name == fieldKey::p && isEquivalence(kind)) return QStringLiteral("TOST p");
    if (name == fieldKey::statisticLower) return statisticCaption(kind) + QStringLiteral(" lower");
    if (name == fieldKey::statisticUpper) return statisticCaption(kind) + QStringLiteral(" upper");
    if (name == fieldKey::bf10) return QStringLiteral("BF10");
    if (name == fieldKey::bf01) return QStringLiteral("BF01");
    if (name == fieldKey::logBf10) return QStringLiteral("log BF10");
    if (name == fieldKey::bfGreater) return QStringLiteral("BF+0");
    // U+2212 is a true minus sign, not a hyphen.
    if (name == fieldKey::bfLess) return QStringLiteral("BF\u22120");
    // estimate, df, df1, df2, p, items, count, test, scale, low, high, p_lower,
    // p_upper, equivalent, prior, count1, count2
    return qs(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

const QString kNull = QStringLiteral("\u2014");  // an em dash stands for a value not given

QString valueText(const DetailField& field) {
    // Label and Sentence fields carry text, not a number, so an empty text shows the dash.
    if (field.format == brevant::ValueFormat::Label ||
        field.format == brevant::ValueFormat::Sentence)
        return field.text.empty() ? kNull : QString::fromStdString(field.text);
    // A missing number reads "not given" when the field is optional and shows the dash otherwise.
    if (!field.value) return field.optional ? QStringLiteral("not given") : kNull;
    return QString::fromStdString(brevant::formatDetailValue(field));
}

// The names of the fields that a column shows, kept with its caption.
constexpr int kFieldsRole = Qt::UserRole;

// A small table of one row: a column a field, the two limits of the
// interval together in one "95% CI" column. Each column caption carries the
// names of the fields it shows.
QTableWidget* newTable(const QStringList& captions, const QStringList& values,
                       const QStringList& fields = {}) {
    // The column count comes from captions. Values shorter than captions leave cells empty, and
    // fields tags only as many headers as it holds.
    auto* table = new QTableWidget(1, static_cast<int>(captions.size()));
    table->setHorizontalHeaderLabels(captions);
    for (int column = 0; column < fields.size(); ++column)
        table->horizontalHeaderItem(column)->setData(kFieldsRole, fields[column]);
    for (int column = 0; column < values.size(); ++column) {
        auto* item = new QTableWidgetItem(values[column]);
        item->setTextAlignment(Qt::AlignCenter);
        // No ItemIsEditable flag: cells can be selected but not changed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(0, column, item);
    }
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setHighlightSections(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);  // Tab leaves the table; the arrows move inside
    // Both scroll bars are off because fitToContents sizes the table to its whole contents.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// A table just the size of its contents, in the font it has in the window.
void fitToContents(QTableWidget* table) {
    // After the resize, the header length is the sum of the column widths. The height is header
    // plus one row, and the frame is counted on both sides.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(
        table->horizontalHeader()->length() + frame,
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + frame);
}

// A sentence (the decision of an equivalence test) is too long for a
// column: it is written under the table instead.
QTableWidget* blockTable(const DetailBlock& block) {
    QStringList captions;
    QStringList values;
    QStringList fields;
    // Looked up once and used when the loop meets ci_lower.
    const DetailField* lower = block.field(fieldKey::ciLower);
    for (const DetailField& field : block.fields) {
        // ci_upper is merged into the ci_lower column, and sentences are written under the table
        // by addBlocks.
        if (field.name == fieldKey::ciUpper || field.format == brevant::ValueFormat::Sentence)
            continue;
        if (field.name == fieldKey::ciLower) {
            const DetailField* upper = block.field(fieldKey::ciUpper);
            captions << (isEquivalence(block.kind) ? QStringLiteral("90% CI")
                                                   : QStringLiteral("95% CI"));
            // The column carries both field names, separated by a space.
            fields << QStringLiteral("ci_lower ci_upper");
            // The dash stands alone only when neither limit has a value. If only one has a value,
            // the other shows its own text, e.g. "[0.12, —]". An absent upper field shows the
            // dash.
            values << (!lower->value && !(upper && upper->value)
                           ? kNull
                           : QStringLiteral("[%1, %2]")
                                 .arg(valueText(*lower), upper ? valueText(*upper) : kNull));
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
    // Plain text, so result strings are never read as rich text.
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
// digits only (FieldKeys). A paste or drop that is not four digits at most
// is refused whole (CharacterLimit), never cut short.
QLineEdit* newItemsField(const char* name, const QString& accessibleName) {
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    (new CharacterLimit(field, 4))->setDigitsOnly(true);
    new FieldKeys(field, brevant::Characters::Digits);
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(QStringLiteral("not given"));
    // The width fits the placeholder plus 24 pixels of margin.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("not given")) +
                           24);
    return field;
}

// A bound takes what a bound can be made of (digits, "." and "-"; FieldKeys).
// What is typed is read by the strict rule of the bounds; a text that does
// not read says so under the row. A paste that is too long is refused whole.
QLineEdit* newBoundField(const char* name, const QString& accessibleName,
                         const QString& placeholder) {
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    new FieldKeys(field, brevant::Characters::SignedDecimal);
    new CharacterLimit(field, 24);
    field->setAccessibleName(accessibleName);
    field->setPlaceholderText(placeholder);
    // The width fits a sample bound "-0.0000" plus 24 pixels.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000")) + 24);
    return field;
}

}  // namespace

// Passes no state, so the window makes its own.
DetailsWnd::DetailsWnd(QWidget* parent) : DetailsWnd(nullptr, parent) {}

DetailsWnd::DetailsWnd(DetailsState* state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state ? state : new DetailsState(this)) {
    windows::setUpSecondary(*this, QStringLiteral("DetailsWnd"), QStringLiteral("Brevant Details"));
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
    // Either field sends both texts, so the state always gets the pair.
    const auto itemsEdited = [this] { state_->setItems(items1_->text(), items2_->text()); };
    connect(items1_, &QLineEdit::textChanged, this, itemsEdited);
    connect(items2_, &QLineEdit::textChanged, this, itemsEdited);
    // Puts the stored texts back, so a window opened later shows what was typed before.
    items1_->setText(state_->items1());
    items2_->setText(state_->items2());

    // The equivalence bounds and the Bayes factor.
    evidenceRow_ = new QWidget;
    evidenceRow_->setObjectName(QStringLiteral("evidenceRow"));
    auto* evidence = new QHBoxLayout(evidenceRow_);
    evidence->setContentsMargins(0, 0, 0, 0);
    low_ = newBoundField("lowBoundField", QStringLiteral("Lower equivalence bound"),
                         QStringLiteral("low"));
    high_ = newBoundField("highBoundField", QStringLiteral("Upper equivalence bound"),
                          QStringLiteral("high"));
    auto* boundsLabel = new QLabel(QStringLiteral("&Equivalence bounds:"));
    boundsLabel->setBuddy(low_);
    boundsKind_ = new QComboBox;
    boundsKind_->setObjectName(QStringLiteral("boundsKindBox"));
    // The first choice is named by the scale of the variant's bounds
    // ("ratio", "Fisher z", ...); a screen reader reads a list by its label.
    boundsKind_->addItems({QStringLiteral("raw"), QStringLiteral("d")});
    boundsKind_->setAccessibleName(QStringLiteral("Scale of the equivalence bounds"));
    auto* boundsKindLabel = new QLabel(QStringLiteral("scale:"));
    boundsKindLabel->setObjectName(QStringLiteral("boundsKindLabel"));
    boundsKindLabel->setBuddy(boundsKind_);
    bayes_ = new QCheckBox(QStringLiteral("Ba&yes factor"));
    bayes_->setObjectName(QStringLiteral("bayesBox"));
    bayes_->setAccessibleName(QStringLiteral("Bayes factor"));
    priorScale_ = new QComboBox;
    priorScale_->setObjectName(QStringLiteral("priorScaleBox"));
    // Editable so a scale can be typed. NoInsert keeps typed text out of the list.
    priorScale_->setEditable(true);
    priorScale_->setInsertPolicy(QComboBox::NoInsert);
    priorScale_->addItems(
        {QStringLiteral("medium"), QStringLiteral("wide"), QStringLiteral("ultrawide")});
    priorScale_->setAccessibleName(QStringLiteral("Prior scale"));
    auto* scaleLabel = new QLabel(QStringLiteral("&Prior scale:"));
    scaleLabel->setBuddy(priorScale_);
    evidence->addWidget(boundsLabel);
    evidence->addWidget(low_);
    evidence->addWidget(high_);
    evidence->addWidget(boundsKindLabel);
    evidence->addWidget(boundsKind_);
    evidence->addSpacing(12);
    evidence->addWidget(bayes_);
    evidence->addWidget(scaleLabel);
    evidence->addWidget(priorScale_);
    evidence->addStretch();
    layout->addWidget(evidenceRow_);
    evidenceMessage_ = newLabel(QString(), "evidenceMessage");
    evidenceMessage_->hide();
    layout->addWidget(evidenceMessage_);
    // Set before the connections below, so these calls do not reach evidenceEdited.
    low_->setText(state_->low());
    high_->setText(state_->high());
    bayes_->setChecked(state_->bayes());
    // An empty stored scale shows as "medium", the scale the state reads empty as.
    priorScale_->setEditText(state_->scale().isEmpty() ? QStringLiteral("medium")
                                                       : state_->scale());
    connect(low_, &QLineEdit::textChanged, this, &DetailsWnd::evidenceEdited);
    connect(high_, &QLineEdit::textChanged, this, &DetailsWnd::evidenceEdited);
    // activated and clicked fire only on user action, not on setCurrentIndex and setChecked in
    // renderEvidenceRow, so rendering does not feed back into the state.
    connect(boundsKind_, &QComboBox::activated, this, &DetailsWnd::evidenceEdited);
    connect(bayes_, &QCheckBox::clicked, this, &DetailsWnd::evidenceEdited);
    connect(priorScale_, &QComboBox::editTextChanged, this, &DetailsWnd::evidenceEdited);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("detailsArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The area takes no focus itself; Tab goes to the tables inside it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The pictures below the tables; the splitter lets the user share the
    // height between them.
    pictures_ = new DetailsPictures;
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("detailsSplitter"));
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(scroll_);
    splitter->addWidget(pictures_);
    // Equal stretch factors share extra height evenly between tables and pictures.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* reportRow = new QHBoxLayout;
    // The report under its caption, so that the line has the window's width.
    auto* reportLabel = new QLabel(QStringLiteral("&Report, for pasting into a paper:"));
    QFont bold = reportLabel->font();
    bold.setBold(true);
    reportLabel->setFont(bold);
    // The whole sentence, wrapped, and selectable for copying a part of it.
    report_ = new QLabel;
    report_->setObjectName(QStringLiteral("reportField"));
    report_->setTextFormat(Qt::PlainText);
    report_->setWordWrap(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    report_->setFocusPolicy(Qt::StrongFocus);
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

    // Every state change rebuilds from the top, with no scroll position kept.
    connect(state_, &DetailsState::changed, this, [this] { render(/*keepScroll=*/false); });
    // The first render shows whatever a shared state already holds.
    render(/*keepScroll=*/false);
}

void DetailsWnd::placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others) {
    // Places the window only the first time; later calls leave it where the user moved it.
    if (placed_) return;
    placed_ = true;
    placement::placeBeside(*this, size(), mainWindow, others);
}

QString DetailsWnd::noResultText() {
    return QStringLiteral(
        "There is no result on this page yet: enter the figures and press Calculate.");
}

void DetailsWnd::showResult(const brevant::Variant& variant, const brevant::Entries& entries) {
    state_->show(variant, entries);
}

void DetailsWnd::showNoResult() { state_->clear(); }

// Holds only a real report sentence, empty when the label shows "No report:" or nothing.
QString DetailsWnd::reportText() const { return reportShown_; }

QString DetailsWnd::reportReason() const {
    // Without a report, the label's "No report: ..." text serves as the reason. With no result the
    // label is cleared, so this is empty too.
    return reportShown_.isEmpty() ? report_->text() : QString();
}

void DetailsWnd::changeEvent(QEvent* event) {
    // The tables are sized to their text: a new font sizes them anew.
    if (event->type() == QEvent::FontChange && scroll_) render(/*keepScroll=*/true);
    QWidget::changeEvent(event);
}

void DetailsWnd::evidenceEdited() {
    // A choice the variant does not offer stays as it was set.
    const bool standardized =
        boundsKind_->isEnabled() ? boundsKind_->currentIndex() == 1 : state_->standardized();
    const bool bayes = bayes_->isEnabled() ? bayes_->isChecked() : state_->bayes();
    state_->setEvidence(low_->text(), high_->text(), standardized, bayes,
                        priorScale_->currentText());
}

void DetailsWnd::renderEvidenceRow(const brevant::Variant* variant) {
    // The row and its message appear only with a result on show.
    evidenceRow_->setVisible(variant != nullptr);
    const QString message = variant ? state_->evidenceMessage() : QString();
    evidenceMessage_->setText(message);
    evidenceMessage_->setVisible(!message.isEmpty());
    // Told also to assistive technology, on the fields that it is about.
    for (QWidget* field : {static_cast<QWidget*>(low_), static_cast<QWidget*>(high_),
                           static_cast<QWidget*>(priorScale_)})
        field->setAccessibleDescription(message);
    if (!variant) return;
    const bool d = variant->evidence.standardizedBounds;
    const bool bayes = variant->evidence.bayesFactor;
    const bool scale = variant->evidence.priorScale;
    boundsKind_->setItemText(0, QString::fromUtf8(variant->evidence.boundsScale.data(),
                                                  qsizetype(variant->evidence.boundsScale.size())));
    boundsKind_->setEnabled(d);
    // Shows d only when the variant offers d bounds and the state asks for them.
    boundsKind_->setCurrentIndex(d && state_->standardized() ? 1 : 0);
    bayes_->setEnabled(bayes);
    bayes_->setChecked(bayes && state_->bayes());
    // The prior scale is editable only when the variant takes one and Bayes is on in the state.
    priorScale_->setEnabled(scale && state_->bayes());
}

void DetailsWnd::copyReport() {
    // With no report, nothing is copied; the button is disabled then as well.
    if (!reportText().isEmpty()) QGuiApplication::clipboard()->setText(reportText());
}

void DetailsWnd::render(bool keepScroll) {
    // Read before the old content is replaced, since the new content resets the bar.
    const int scrolled = scroll_->verticalScrollBar()->value();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailsContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);  // in line with the heading above

    const brevant::Variant* variant = state_->variant();
    const brevant::DetailedResults* computed = state_->computed();
    itemsRow_->setVisible(variant && variant->takesItems);
    renderEvidenceRow(variant);
    // The row fields head the tab chain. Hidden or disabled ones stay in it, and Qt skips them.
    std::vector<QWidget*> focusChain{items1_,     items2_, low_,       high_,
                                     boundsKind_, bayes_,  priorScale_};
    // With no result: the no-result text and empty pictures.
    if (!computed) {
        renderNoResult(layout);
        pictures_->clear();
    } else {
        // variant is non-null here, as variant() returns it only together with computed details.
        heading_->setText(QString::fromStdString(variant->heading()));
        heading_->show();
        inputs_->setText(inputsText(computed->details));
        inputs_->show();
        pictures_->showDetails(*variant, computed->details);
        addPageResult(layout, *variant, computed->results, focusChain);
        addExactP(layout, *variant, computed->details, focusChain);
        addBlocks(layout, *variant, computed->details, focusChain);
        showReport(computed->details);
    }
    layout->addStretch();

    // takeWidget hands back the old content, which is deleted before the new content goes in.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
    // Sized after setWidget, so the tables measure in the font they inherit in the window.
    for (QTableWidget* table : content->findChildren<QTableWidget*>()) fitToContents(table);
    // Tab goes from the items fields through the tables to the report and
    // its button, whatever order the tables were made in.
    focusChain.push_back(pictures_->distribution());
    focusChain.push_back(pictures_->intervals());
    focusChain.push_back(report_);
    focusChain.push_back(copy_);
    // Links each widget to the next, e.g. the last table to the distribution picture and report_
    // to copy_.
    for (std::size_t i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1], focusChain[i]);
    if (keepScroll) {
        // Laying out first gives the new content its height; otherwise the restored value would be
        // clamped to the empty range.
        content->layout()->activate();
        scroll_->verticalScrollBar()->setValue(scrolled);
    }
}

void DetailsWnd::renderNoResult(QVBoxLayout* layout) {
    heading_->hide();
    inputs_->hide();
    // Cleared, so reportText and reportReason both give empty.
    reportShown_.clear();
    report_->clear();
    report_->setAccessibleDescription(QString());
    copy_->setEnabled(false);
    layout->addWidget(newLabel(noResultText(), "noResultLabel"));
}

// The result as the page shows it, under the page's captions.
void DetailsWnd::addPageResult(QVBoxLayout* layout, const brevant::Variant& variant,
                               const brevant::Results& results, std::vector<QWidget*>& focusChain) {
    QStringList captions;
    QStringList values;
    // df gets a column only when the page gave one.
    if (results.df) {
        captions << QStringLiteral("df");
        values << QString::fromStdString(*results.df);
    }
    captions << QString::fromStdString(results.statisticLabel)
             << (results.pDoubled && variant.marksDoubledP ? QStringLiteral("p x 2")
                                                           : QStringLiteral("p"));
    values << QString::fromStdString(results.statistic) << QString::fromStdString(results.p);
    layout->addWidget(newLabel(QStringLiteral("Result as the page shows it"), "pageTitle", true));
    QTableWidget* page = newTable(captions, values);
    page->setObjectName(QStringLiteral("pageTable"));
    page->setAccessibleName(QStringLiteral("Result as the page shows it"));
    layout->addWidget(page);
    focusChain.push_back(page);
}

// The exact p, each one-sided p with its direction in words.
void DetailsWnd::addExactP(QVBoxLayout* layout, const brevant::Variant& variant,
                           const Details& details, std::vector<QWidget*>& focusChain) {
    const QString greater = qs(variant.greater);
    const QString less = qs(variant.less);
    const DetailBlock* exact = details.block(blockKey::exact);
    const DetailField* p = exact ? exact->field(fieldKey::p) : nullptr;
    const DetailField* pGreater = exact ? exact->field(fieldKey::pGreater) : nullptr;
    const DetailField* pLess = exact ? exact->field(fieldKey::pLess) : nullptr;
    layout->addWidget(newLabel(QStringLiteral("Exact p"), "exactPTitle", true));
    // The table needs all three p with values. Otherwise a reason line, left blank after the colon
    // when there is no exact block.
    if (p && p->value && pGreater && pGreater->value && pLess && pLess->value) {
        QTableWidget* exactP = newTable({QStringLiteral("two-sided"), greater, less},
                                        {valueText(*p), valueText(*pGreater), valueText(*pLess)});
        exactP->setObjectName(QStringLiteral("exactPTable"));
        exactP->setAccessibleName(QStringLiteral("Exact p"));
        layout->addWidget(exactP);
        focusChain.push_back(exactP);
    } else {
        layout->addWidget(newLabel(QStringLiteral("Not available: ") +
                                       (exact ? QString::fromStdString(exact->reason) : QString()),
                                   "exactPLabel"));
    }
    // The legend names directions in the variant's own words, the same used as column captions
    // above.
    layout->addWidget(newLabel(QStringLiteral("In the tables below, p is two-sided; "
                                              "p greater is one-sided for %1, p less for %2.")
                                   .arg(greater, less),
                               "legendLabel"));
}

// Every block: a small table, or its name and why it is not available.
void DetailsWnd::addBlocks(QVBoxLayout* layout, const brevant::Variant& variant,
                           const Details& details, std::vector<QWidget*>& focusChain) {
    for (const DetailBlock& block : details.blocks) {
        // Copied to std::string to build object names such as "title_" plus the block name.
        const std::string name(block.name);
        const QString title = QString::fromStdString(variant.title(name));
        layout->addSpacing(4);
        auto* titleLabel = newLabel(title, ("title_" + name).c_str(), true);
        layout->addWidget(titleLabel);
        const QString reason = QString::fromStdString(block.reason);
        // An unavailable block gets its title and reason only, with no table and no tab stop.
        if (block.unavailable()) {
            layout->addWidget(
                newLabel(QStringLiteral("Not available: ") + reason, ("reason_" + name).c_str()));
            continue;
        }
        QTableWidget* table = blockTable(block);
        table->setObjectName(QString::fromStdString("block_" + name));
        table->setAccessibleName(title);
        table->setAccessibleDescription(reason);
        // Ties the title label to its table.
        titleLabel->setBuddy(table);
        layout->addWidget(table);
        focusChain.push_back(table);
        // Sentence fields, left out of the table, are written under it as "Decision: ...".
        for (const DetailField& field : block.fields)
            if (field.format == brevant::ValueFormat::Sentence && !field.text.empty())
                layout->addWidget(
                    newLabel(QStringLiteral("Decision: ") + QString::fromStdString(field.text),
                             ("sentence_" + name).c_str()));
        // An available block with a reason has some values missing. The line starts with the dash
        // to match the dashes in its table.
        if (!reason.isEmpty())
            layout->addWidget(newLabel(kNull + QStringLiteral(" not available: ") + reason,
                                       ("reason_" + name).c_str()));
    }
}

void DetailsWnd::showReport(const Details& details) {
    // The sentence is also the label's description: its name is "Report".
    // Without a report, why, in the colour of a placeholder.
    reportShown_ = details.report ? QString::fromStdString(*details.report) : QString();
    const QString shown = details.report ? reportShown_
                                         : QStringLiteral("No report: ") +
                                               QString::fromStdString(details.reportReason);
    report_->setText(shown);
    // The placeholder role shows the reason in the placeholder colour.
    report_->setForegroundRole(details.report ? QPalette::WindowText : QPalette::PlaceholderText);
    report_->setAccessibleDescription(shown);
    // Copy is enabled only when there is a report.
    copy_->setEnabled(details.report.has_value());
}
