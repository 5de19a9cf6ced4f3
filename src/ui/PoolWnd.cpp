/*
 * Builds and drives the pool window: a table of studies, the option controls, a message line, the
 * result text and the forest and funnel pictures, all drawn from a PoolState that holds the rows,
 * the options and the answer. Edits go one way, from the widgets into the state through its
 * setters. The state's rowsChanged, optionsChanged and answered signals come back to rebuildTable,
 * rebuildOptions and showAnswer, which repaint the widgets. filling_ is raised while the window
 * writes into its own widgets, so the itemChanged and currentIndexChanged handlers do not send
 * those writes back into the state.
 */
#include "PoolWnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "Feedback.h"
#include "FileChooser.h"
#include "FileOpener.h"
#include "FieldKeys.h"
#include "PoolFigures.h"
#include "PoolPictures.h"
#include "PoolState.h"
#include "StudyFile.h"
#include "WindowPlacement.h"

namespace pool = brevant::pool;

namespace {

// Converts using the view's explicit length, so the view need not end in a null and only its own
// bytes are read.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The editor of a cell: a line of text; the field columns take the
// characters of the page's fields, the label anything.
class CellDelegate final : public QStyledItemDelegate {
public:
    // Keeps the state so each new editor looks up the current variant and columns at that moment,
    // so editors follow column changes without the delegate being replaced.
    CellDelegate(PoolState* state, QObject* parent) : QStyledItemDelegate(parent), state_(state) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The base delegate makes its default editor first; the key filter is added only when that
        // editor is a line edit.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(editor);
        const brevant::Variant* variant = state_->variant();
        const auto& columns = state_->columns();
        // Table column c shows columns[c - 1] because column 0 is the study label, which gets no
        // key filter; the upper bound keeps a column beyond the state's list from indexing past
        // it.
        if (line && variant && index.column() > 0 &&
            index.column() <= static_cast<int>(columns.size())) {
            // The counts and the numbers of items are whole numbers.
            const brevant::Field* field = variant->option(columns[std::size_t(index.column() - 1)]);
            // A column the variant has no option for, such as an events or items column, falls
            // back to digits only.
            new FieldKeys(line, field ? field->characters() : brevant::Characters::Digits);
        }
        return editor;
    }

private:
    PoolState* state_;
};

// Sets the order of the method box: a combo index is used directly as an index into this array,
// both in the method handler and in rebuildOptions, so the items must be added in exactly this
// order.
constexpr pool::Method kMethods[] = {pool::Method::REML, pool::Method::DL, pool::Method::PM,
                                     pool::Method::HE,   pool::Method::SJ, pool::Method::ML,
                                     pool::Method::EB,   pool::Method::FE};

// What a column holds, as a person reads it (its header's tooltip).
QString columnWords(const brevant::Variant& variant, std::string_view name) {
    // A field the variant knows supplies its own words; only the extra count columns fall through
    // to fixed text, and any other name is shown as it stands.
    if (const brevant::Field* field = variant.option(name)) return qs(field->words);
    if (name == pool::kEvents1) return QStringLiteral("Events, sample 1 (in place of p1)");
    if (name == pool::kEvents2) return QStringLiteral("Events, sample 2 (in place of p2)");
    if (name == pool::kEvents) return QStringLiteral("Observed events (in place of observed)");
    if (name == pool::kItems1) return QStringLiteral("Items, test 1 (optional)");
    if (name == pool::kItems2) return QStringLiteral("Items, test 2 (optional)");
    return qs(name);
}

// The table's column of a field named by a refusal; the label's for none.
int columnOfField(const PoolState& state, const std::string& field) {
    const auto& columns = state.columns();
    // The +1 skips the label column, so the first field column is 1; a name not among the columns
    // gives 0, which selects the label cell.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == field) return int(c) + 1;
    return 0;
}

// Used whole as a corrected label cell's tooltip and accessible description, and, as the part
// after its colon, as the tooltip of the list under the table.
const QString kCorrectedText = QStringLiteral(
    "Corrected: the table of this study has a zero cell, so 1/2 was added to each of its cells");

// A label for a control, given to screen readers with the control.
QLabel* labelFor(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy lets the ampersand mnemonic in the text move the focus to the control.
    label->setBuddy(control);
    // The accessible name drops the ampersand and a trailing colon, so "&Measure:" becomes
    // "Measure".
    QString name = text;
    name.remove(u'&');
    if (name.endsWith(u':')) name.chop(1);
    control->setAccessibleName(name);
    return label;
}

}  // namespace

PoolWnd::PoolWnd(PoolState* state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state ? state : new PoolState(this)) {
    // Sets the object name, title and accessible name, registers the window for accessibility and
    // makes Escape close it.
    windows::setUpSecondary(*this, QStringLiteral("PoolWnd"), QStringLiteral("Brevant Pool"));

    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("headingLabel"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("studyTable"));
    table_->setAccessibleName(QStringLiteral("Studies"));
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With single-cell selection, the current row and column are the one cursor that removing,
    // moving and refusal selection all read.
    table_->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    table_->setItemDelegate(new CellDelegate(state_, table_));
    // Delete removes the current row while the table, not a cell's editor,
    // has the focus.
    auto* remove = new QAction(QStringLiteral("Remove Row"), table_);
    remove->setShortcut(QKeySequence::Delete);
    // WidgetShortcut fires Delete only while the table itself has the focus; while a cell editor
    // is open the key goes to the editor.
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, [this] { removeCurrentRow(); });
    table_->addAction(remove);
    layout->addWidget(table_, 1);
    // The studies whose tables were corrected, as brevant-calc pool lists them.
    correction_ = new QLabel(this);
    correction_->setObjectName(QStringLiteral("correctionLabel"));
    // Plain text, so a study label with markup characters is shown literally.
    correction_->setTextFormat(Qt::PlainText);
    correction_->setWordWrap(true);
    correction_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    correction_->setToolTip(kCorrectedText.section(u':', 1).trimmed());
    // Stays hidden until markCorrected finds a correction line to show.
    correction_->hide();
    layout->addWidget(correction_);
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only user edits reach the state: while filling_ is set the table is being refilled from
        // the state, and writing back would echo every cell. Row and column go over as table
        // coordinates, column 0 being the label.
        if (!filling_) state_->setText(item->row(), item->column(), item->text().toStdString());
    });

    auto* rowButtons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        // The accessible name is the caption without its mnemonic ampersand; for example "Move
        // Do&wn" reads as "Move Down".
        QString accessible = b->text();
        accessible.remove(u'&');
        b->setAccessibleName(accessible);
        connect(b, &QPushButton::clicked, this, slot);
        rowButtons->addWidget(b);
        return b;
    };
    button("addButton", "&Add this result", [this] { addThisResult(); });
    button("removeButton", "&Remove Row", [this] { removeCurrentRow(); });
    button("upButton", "Move &Up", [this] { moveCurrentRow(-1); });
    button("downButton", "Move Do&wn", [this] { moveCurrentRow(+1); });
    button("loadButton", "L&oad...", [this] { loadStudies(); });
    button("saveButton", "&Save...", [this] { saveStudies(); });
    // The stretch pushes Copy Report to the far right, apart from the row buttons.
    rowButtons->addStretch();
    button("copyReportButton", "Copy Re&port", [this] { copyReport(); });
    layout->addLayout(rowButtons);

    auto* optionRow = new QHBoxLayout;
    measure_ = new QComboBox(this);
    measure_->setObjectName(QStringLiteral("measureBox"));
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("methodBox"));
    for (const pool::Method m : kMethods)
        method_->addItem(qs(pool::methodName(m)), static_cast<int>(m));
    ci_ = new QComboBox(this);
    ci_->setObjectName(QStringLiteral("ciBox"));
    // Index 0 is Wald z and index 1 is Knapp-Hartung; the interval handler and rebuildOptions both
    // depend on this order.
    ci_->addItem(QStringLiteral("Wald z"));
    ci_->addItem(QStringLiteral("Knapp-Hartung t"));
    bias_ = new QCheckBox(QStringLiteral("Small-study &checks"), this);
    bias_->setObjectName(QStringLiteral("biasBox"));
    bias_->setAccessibleName(QStringLiteral("Small-study checks"));
    bias_->setToolTip(QStringLiteral("Egger's test, the rank correlation test and trim-and-fill"));
    leaveOneOut_ = new QCheckBox(QStringLiteral("&Leave one out"), this);
    leaveOneOut_->setObjectName(QStringLiteral("leaveOneOutBox"));
    leaveOneOut_->setAccessibleName(QStringLiteral("Leave one out"));
    optionRow->addWidget(labelFor(QStringLiteral("&Measure:"), measure_, this));
    optionRow->addWidget(measure_);
    optionRow->addWidget(labelFor(QStringLiteral("M&ethod:"), method_, this));
    optionRow->addWidget(method_);
    optionRow->addWidget(labelFor(QStringLiteral("&Intervals:"), ci_, this));
    optionRow->addWidget(ci_);
    optionRow->addWidget(bias_);
    optionRow->addWidget(leaveOneOut_);
    optionRow->addStretch();
    layout->addLayout(optionRow);
    connect(measure_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 arrives when rebuildOptions clears the box and is ignored. Any other index is
        // used directly in measuresOf for the current variant, so the box must list exactly those
        // measures in that order.
        if (filling_ || index < 0 || !state_->variant()) return;
        // The element's address is passed on; rebuildOptions later finds the current item by
        // comparing addresses with state_->measure().
        state_->setMeasure(&pool::measuresOf(*state_->variant())[std::size_t(index)]);
    });
    connect(method_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_ && index >= 0) state_->setMethod(kMethods[index]);
    });
    connect(ci_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!filling_) state_->setKnapp(index == 1);
    });
    // These checkboxes are not guarded by filling_. setChecked in rebuildOptions emits toggled
    // only when a box changes, and then it passes the state its own value.
    connect(bias_, &QCheckBox::toggled, state_, &PoolState::setBias);
    connect(leaveOneOut_, &QCheckBox::toggled, state_, &PoolState::setLeaveOneOut);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("messageLabel"));
    message_->setWordWrap(true);
    // Plain text, so refusal text with markup characters is shown as written.
    message_->setTextFormat(Qt::PlainText);
    layout->addWidget(message_);

    lines_ = new QPlainTextEdit(this);
    lines_->setObjectName(QStringLiteral("linesText"));
    lines_->setAccessibleName(QStringLiteral("Pool result"));
    lines_->setReadOnly(true);
    // No wrapping, so long report lines stay on one line each.
    lines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of being taken by the text box.
    lines_->setTabChangesFocus(true);
    layout->addWidget(lines_, 1);

    auto* pictures = new QHBoxLayout;
    forest_ = new ForestPicture(this);
    funnel_ = new FunnelPicture(this);
    // The forest plot gets three parts of the width to the funnel plot's two; the pictures row
    // stretches twice as much as the table or the text.
    pictures->addWidget(forest_, 3);
    pictures->addWidget(funnel_, 2);
    layout->addLayout(pictures, 2);

    connect(state_, &PoolState::rowsChanged, this, &PoolWnd::rebuildTable);
    connect(state_, &PoolState::optionsChanged, this, &PoolWnd::rebuildOptions);
    connect(state_, &PoolState::answered, this, &PoolWnd::showAnswer);
    // Run once by hand so a window given a state that already has rows, options or an answer shows
    // them before any signal arrives.
    rebuildTable();
    rebuildOptions();
    showAnswer();
    resize(1000, 800);
}

void PoolWnd::addThisResult() {
    // No source set, no result, or a result without a variant all lead to the same message.
    const std::optional<PageResult> shown = source_ ? source_() : std::nullopt;
    if (!shown || !shown->variant) {
        Feedback::current().message(
            this, QStringLiteral("There is no result on show to add; press Calculate first."));
        return;
    }
    // A nonempty string returned by add is a refusal to show to the user; an empty one shows
    // nothing here.
    const QString why = state_->add(*shown->variant, shown->entries);
    if (!why.isEmpty()) Feedback::current().message(this, why);
}

// Rebuilds the whole table from the state: the headers and their tooltips, then a new item for
// each cell, all while filling_ is raised so that setItem's itemChanged signals are not written
// back.
void PoolWnd::rebuildTable() {
    filling_ = true;
    const brevant::Variant* variant = state_->variant();
    heading_->setText(variant ? QString::fromStdString(variant->heading())
                              : QStringLiteral("No studies yet"));
    const auto& columns = state_->columns();
    QStringList headers{QStringLiteral("Study")};
    for (const std::string_view name : columns) headers << qs(name);
    table_->setColumnCount(int(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    if (variant)
        for (std::size_t c = 0; c < columns.size(); ++c)
            table_->horizontalHeaderItem(int(c) + 1)->setToolTip(columnWords(*variant, columns[c]));
    const auto& rows = state_->rows();
    table_->setRowCount(int(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table_->setItem(int(r), 0, new QTableWidgetItem(QString::fromStdString(rows[r].label)));
        // A cell gets an item only where its row has a text; cells past the row's texts stay
        // empty.
        for (std::size_t c = 0; c < rows[r].texts.size(); ++c)
            table_->setItem(int(r), int(c) + 1,
                            new QTableWidgetItem(QString::fromStdString(rows[r].texts[c])));
    }
    // Cleared before rebuildOptions, which raises and clears filling_ itself. Options are
    // refreshed because the measure list depends on the variant, and corrections are marked again
    // because the new label items have no icons.
    filling_ = false;
    rebuildOptions();
    markCorrected();
}

// Refills the measure list from the variant and sets each control to the state's options, all
// under filling_ so the change signals do not call back into the state.
void PoolWnd::rebuildOptions() {
    filling_ = true;
    // clear emits currentIndexChanged with -1, which the measure handler ignores.
    measure_->clear();
    if (const brevant::Variant* variant = state_->variant()) {
        for (const pool::Measure& m : pool::measuresOf(*variant)) {
            measure_->addItem(qs(m.code));
            measure_->setItemData(measure_->count() - 1, qs(m.source), Qt::ToolTipRole);
            // The current measure is found by address, not by code; with no match the box is left
            // on whatever it chose after the items were added.
            if (&m == state_->measure()) measure_->setCurrentIndex(measure_->count() - 1);
        }
    }
    const pool::Options& o = state_->options();
    for (int i = 0; i < method_->count(); ++i)
        if (kMethods[i] == o.method) method_->setCurrentIndex(i);
    ci_->setCurrentIndex(o.knapp ? 1 : 0);
    // The interval choice is greyed out while the method is FE; its stored knapp setting is still
    // shown.
    ci_->setEnabled(o.method != pool::Method::FE);
    bias_->setChecked(o.bias);
    leaveOneOut_->setChecked(o.leaveOneOut);
    filling_ = false;
}

void PoolWnd::showAnswer() {
    const PoolState::Answer& a = state_->answer();
    // A refusal replaces the hint in the message line; only one of the two is shown.
    if (a.refusal) {
        message_->setText(a.refusal->text);
        // The refused cell: the field's column, else the label's.
        if (a.refusal->index >= 0 && a.refusal->index < table_->rowCount())
            table_->setCurrentCell(a.refusal->index, columnOfField(*state_, a.refusal->field));
    } else {
        message_->setText(a.hint);
    }
    QStringList shown = a.lines;
    // The report, when there is one, comes after the lines, which is the order resultLines
    // returns.
    if (!a.report.isEmpty()) shown << a.report;
    lines_->setPlainText(shown.join(u'\n'));
    // With no result both plots get empty figures, which clears any earlier picture.
    forest_->setFigure(a.result ? pool::forestFigure(*a.result) : pool::ForestFigure{});
    funnel_->setFigure(a.result ? pool::funnelFigure(*a.result) : pool::FunnelFigure{});
    markCorrected();
}

// Shows under the table the last line that starts with "correction ", hidden when there is none,
// and marks the label cells of corrected studies.
void PoolWnd::markCorrected() {
    const PoolState::Answer& a = state_->answer();
    QString line;
    for (const QString& l : a.lines)
        if (l.startsWith(QLatin1String("correction "))) line = l;
    correction_->setText(line);
    correction_->setVisible(!line.isEmpty());
    // A pooled answer holds one study a row, in the table's order; an answer
    // to rows since changed marks nothing until its own answer comes.
    const bool current = a.result && a.result->studies.size() == std::size_t(table_->rowCount());
    // setData emits itemChanged, so filling_ keeps the label text from being sent back to the
    // state.
    filling_ = true;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QTableWidgetItem* label = table_->item(r, 0);
        if (!label) continue;
        const pool::Study* study = current ? &a.result->studies[std::size_t(r)] : nullptr;
        const bool corrected =
            study && study->corrected && study->label == state_->rows()[std::size_t(r)].label;
        label->setData(
            Qt::DecorationRole,
            corrected ? style()->standardIcon(QStyle::SP_MessageBoxInformation) : QVariant());
        label->setData(Qt::ToolTipRole, corrected ? kCorrectedText : QVariant());
        label->setData(Qt::AccessibleDescriptionRole, corrected ? kCorrectedText : QVariant());
    }
    filling_ = false;
}

// Asks for a file, asks before replacing a nonempty table, reads the file whole and hands the
// bytes to the state; a refusal is shown with the file's name in front.
void PoolWnd::loadStudies() {
    const QString path = FileOpener::current().openFileName(
        this, QStringLiteral("Load Studies"),
        {QStringLiteral("CSV files (*.csv)"), QStringLiteral("All files (*)")});
    if (path.isEmpty()) return;
    const QString name = QFileInfo(path).fileName();
    // The question gives the current row count, for example "replaces the 3 studies of the table";
    // cancelling leaves the table as it is.
    if (!state_->rows().empty() &&
        !FileChooser::current().confirm(
            this, QStringLiteral("Loading %1 replaces the %2 studies of the table. Load it?")
                      .arg(name)
                      .arg(state_->rows().size())))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Feedback::current().message(
            this, QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        return;
    }
    const QByteArray text = file.readAll();
    // readAll returns no failure of its own, so the file's error state is checked after it.
    if (file.error() != QFileDevice::NoError) {
        Feedback::current().message(
            this, QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        return;
    }
    const PoolState::Loaded loaded =
        state_->load(std::string_view(text.constData(), std::size_t(text.size())));
    // A refused cell is selected only when the load put the file's rows into the table and the row
    // is within the table.
    if (loaded.replaced && loaded.index >= 0 && loaded.index < table_->rowCount())
        table_->setCurrentCell(loaded.index, columnOfField(*state_, loaded.field));
    if (!loaded.message.empty())
        Feedback::current().message(
            this, name + QStringLiteral(": ") + QString::fromStdString(loaded.message));
}

void PoolWnd::saveStudies() {
    const std::string text = state_->fileText();
    // Empty text from the state counts as nothing to save and is checked before any dialog opens.
    if (text.empty()) {
        Feedback::current().message(this, QStringLiteral("There are no studies to save."));
        return;
    }
    const QString path =
        askSaveFileName(this, QStringLiteral("Save Studies"), QStringLiteral("studies.csv"),
                        {QStringLiteral("CSV file (*.csv)")});
    if (path.isEmpty()) return;
    // Written beside the target and renamed at the end: a failure leaves an
    // existing file as it was and no partial file.
    QSaveFile file(path);
    // The writes are tried in order and stop at the first failure; a short write counts as a
    // failure. Without a successful commit, the temporary file is dropped when the QSaveFile is
    // destroyed.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        Feedback::current().message(this,
                                    QStringLiteral("The studies could not be saved to %1: %2")
                                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

QStringList PoolWnd::resultLines() const {
    const QString text = lines_->toPlainText();
    // An empty text gives an empty list, not the single empty string that split would give.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QString PoolWnd::messageText() const { return message_->text(); }

void PoolWnd::removeCurrentRow() {
    const int row = table_->currentRow();
    // With no current cell there is nothing to remove, so it only beeps.
    if (row < 0) {
        Feedback::current().beep();
        return;
    }
    state_->removeRow(row);
    // The cursor stays at the same index, or moves up to the new last row; for example, removing
    // row 4 of 5 leaves rows 0 to 3 and selects row 3.
    if (table_->rowCount() > 0) table_->setCurrentCell(std::min(row, table_->rowCount() - 1), 0);
}

void PoolWnd::moveCurrentRow(int by) {
    const int row = table_->currentRow();
    // A missing current column (-1) becomes the label column.
    const int column = std::max(0, table_->currentColumn());
    // moveRow decides whether the move is possible; on false it beeps and leaves the cursor as it
    // was.
    if (!state_->moveRow(row, by)) {
        Feedback::current().beep();
        return;
    }
    // The cursor follows the moved row to its new index in the same column.
    table_->setCurrentCell(row + by, column);
}

void PoolWnd::copyReport() {
    const auto& result = state_->answer().result;
    if (!result || !result->report) {
        Feedback::current().beep();  // no pool, or a pool whose report cannot be given
        return;
    }
    // Copies the report string stored in the result, not the text box, so the clipboard gets the
    // report without the lines above it.
    QApplication::clipboard()->setText(QString::fromStdString(*result->report));
}

void PoolWnd::placeBeside(const QWidget& mainWindow, const std::vector<const QWidget*>& others) {
    // Only the first call places the window; after that it stays wherever the user moved it, even
    // when shown again.
    if (placed_) return;
    placed_ = true;
    placement::placeBeside(*this, size(), mainWindow, others);
}
