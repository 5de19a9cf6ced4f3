#include "CheckWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStringDecoder>
#include <QSyntaxHighlighter>
#include <QAbstractTableModel>
#include <iterator>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "CheckState.h"
#include "Feedback.h"
#include "FileOpener.h"
#include "WindowPlacement.h"

using namespace brevant::check;

namespace {

// The look of a verdict in the text: a tint and an underline of its own
// style, so that it can be told without seeing colours.
QTextCharFormat verdictFormat(const QString& verdict) {
    struct Look {
        const char* verdict;
        QRgb tint, line;
        QTextCharFormat::UnderlineStyle style;
    };
    // clang-format off
    static const Look looks[] = {
        {"consistent", 0xe3f2e3, 0x2e7d32, QTextCharFormat::DotLine},
        {"inconsistent", 0xfff0d0, 0xb36b00, QTextCharFormat::DashUnderline},
        {"decision-inconsistent", 0xfde0e0, 0xc62828, QTextCharFormat::WaveUnderline},
        {"possible", 0xe3ecf8, 0x1f5fa8, QTextCharFormat::DashDotLine},
        {"impossible", 0xf3e0f3, 0x8e24aa, QTextCharFormat::SingleUnderline},
    };
    // clang-format on
    QTextCharFormat format;
    for (const Look& look : looks) {
        if (verdict != QLatin1String(look.verdict)) continue;
        format.setBackground(QColor(look.tint));
        format.setUnderlineColor(QColor(look.line));
        format.setUnderlineStyle(look.style);
    }
    return format;
}

// Each result in the text in the look of its verdict, as formats of the
// lines' layouts (not of the text, which stays plain): a line is looked at
// only when it is laid out, so a long text with many results is shown at once.
class VerdictHighlighter final : public QSyntaxHighlighter {
public:
    VerdictHighlighter(QTextDocument* document, const CheckState& state)
        : QSyntaxHighlighter(document), state_(state) {}
    // Shows the state's answer, or no highlight at all.
    void setShown(bool shown) {
        if (!shown && !shown_) return;
        shown_ = shown;
        rehighlight();
    }

protected:
    void highlightBlock(const QString&) override {
        if (!shown_) return;
        const auto& a = state_.answer();
        const qsizetype begin = currentBlock().position();
        const qsizetype end = begin + currentBlock().length();
        // Records do not overlap, so their ends rise with their starts.
        auto it =
            std::lower_bound(a.spans.begin(), a.spans.end(), begin,
                             [](const CheckState::Span& s, qsizetype p) { return s.end <= p; });
        for (; it != a.spans.end() && it->begin < end; ++it) {
            const qsizetype from = std::max(it->begin, begin), to = std::min(it->end, end);
            const auto& record = a.records[static_cast<std::size_t>(it - a.spans.begin())];
            setFormat(static_cast<int>(from - begin), static_cast<int>(to - from),
                      verdictFormat(CheckState::verdictOf(record)));
        }
    }

private:
    const CheckState& state_;
    bool shown_ = false;
};

// The editor's text with its positions: the document's block separators as
// line ends, every other character as it is (a no-break space stays one).
QString editorText(const QPlainTextEdit& editor) {
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The table's rows: the records of the state's answer, each row's cells made
// when the view asks for them, so that a text with tens of thousands of
// results is listed at once.
class ResultsModel final : public QAbstractTableModel {
public:
    ResultsModel(const CheckState& state, QObject* parent)
        : QAbstractTableModel(parent), state_(state) {}
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(state_.answer().records.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::size(kHeadings));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        return CheckState::cells(state_.answer().records.at(row)).value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= columnCount())
            return {};
        return QString::fromLatin1(kHeadings[section]);
    }

private:
    static constexpr const char* kHeadings[] = {"Where",        "Found", "Test",    "Reported p",
                                                "Recomputed p", "Range", "Verdict", "Notes"};
    const CheckState& state_;
};

}  // namespace

CheckWnd::CheckWnd(CheckState* state, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state ? state : new CheckState(this)) {
    windows::setUpSecondary(*this, QStringLiteral("CheckWnd"), QStringLiteral("Check Text"));
    resize(760, 620);

    auto* layout = new QVBoxLayout(this);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("textEditor"));
    editor_->setAccessibleName(QStringLiteral("Text to check"));
    editor_->setPlaceholderText(QStringLiteral("Paste a results section, or text from a PDF"));
    // Tab leaves the editor, so that every control is reached by the keyboard.
    editor_->setTabChangesFocus(true);
    layout->addWidget(editor_, 3);

    auto* row = new QHBoxLayout;
    check_ = new QPushButton(QStringLiteral("C&heck"), this);
    check_->setObjectName(QStringLiteral("checkButton"));
    check_->setAccessibleName(QStringLiteral("Check"));
    check_->setDefault(true);
    open_ = new QPushButton(QStringLiteral("&Open Text File..."), this);
    open_->setObjectName(QStringLiteral("openButton"));
    open_->setAccessibleName(QStringLiteral("Open Text File"));
    means_ = new QCheckBox(QStringLiteral("Also check &means (GRIM, GRIMMER)"), this);
    means_->setObjectName(QStringLiteral("meansBox"));
    means_->setAccessibleName(QStringLiteral("Also check means (GRIM, GRIMMER)"));
    auto* itemsLabel = new QLabel(QStringLiteral("&Items:"), this);
    items_ = new QSpinBox(this);
    items_->setObjectName(QStringLiteral("itemsBox"));
    items_->setAccessibleName(QStringLiteral("Items"));
    items_->setAccessibleDescription(QStringLiteral("Items of every scale whose mean is checked"));
    items_->setRange(1, 1000);
    items_->setEnabled(false);
    itemsLabel->setBuddy(items_);
    copy_ = new QPushButton(QStringLiteral("Copy as &CSV"), this);
    copy_->setObjectName(QStringLiteral("copyCsvButton"));
    copy_->setAccessibleName(QStringLiteral("Copy as CSV"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("closeButton"));
    close_->setAccessibleName(QStringLiteral("Close"));
    for (QPushButton* b : {open_, copy_, close_}) b->setAutoDefault(false);
    row->addWidget(check_);
    row->addWidget(open_);
    row->addWidget(means_);
    row->addWidget(itemsLabel);
    row->addWidget(items_);
    row->addStretch();
    row->addWidget(copy_);
    row->addWidget(close_);
    layout->addLayout(row);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("resultsTable"));
    table_->setAccessibleName(QStringLiteral("Results found"));
    model_ = new ResultsModel(*state_, table_);
    table_->setModel(model_);
    // The widths from the first rows: measuring every row of a long text
    // would hold the window.
    table_->horizontalHeader()->setResizeContentsPrecision(200);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrow keys move through the rows.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 2);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summaryLabel"));
    summary_->setAccessibleName(QStringLiteral("Summary"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    summary_->setFocusPolicy(Qt::StrongFocus);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    setTabOrder(editor_, check_);
    setTabOrder(check_, open_);
    setTabOrder(open_, means_);
    setTabOrder(means_, items_);
    setTabOrder(items_, copy_);
    setTabOrder(copy_, close_);
    setTabOrder(close_, table_);
    setTabOrder(table_, summary_);

    connect(check_, &QPushButton::clicked, this, &CheckWnd::checkText);
    connect(open_, &QPushButton::clicked, this, &CheckWnd::openTextFile);
    connect(copy_, &QPushButton::clicked, this, &CheckWnd::copyCsv);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(means_, &QCheckBox::toggled, items_, &QWidget::setEnabled);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, editor_);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &CheckWnd::checkText);
    }

    highlighter_ = new VerdictHighlighter(editor_->document(), *state_);
    connect(editor_, &QPlainTextEdit::textChanged, this, &CheckWnd::textEdited);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &CheckWnd::cursorMoved);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CheckWnd::rowChosen);
    connect(state_, &CheckState::answered, this, &CheckWnd::showAnswer);
    showAnswer();
}

QString CheckWnd::summaryText() const { return summary_->text(); }

void CheckWnd::checkText() {
    state_->check(editorText(*editor_), means_->isChecked(), items_->value(), fileNotUtf8_);
}

void CheckWnd::showAnswer() {
    const CheckState::Answer& a = state_->answer();
    settingText_ = true;
    static_cast<ResultsModel*>(model_)->reset();
    const bool fits = !state_->stale() && a.text == editorText(*editor_);
    table_->resizeColumnsToContents();
    static_cast<VerdictHighlighter*>(highlighter_)->setShown(fits);
    table_->setEnabled(fits);
    summary_->setText(fits ? state_->summaryText() : QString());
    settingText_ = false;
}

void CheckWnd::textEdited() {
    // The highlighter's own changes of the formats are no edits.
    if (settingText_) return;
    const bool shown = !state_->summaryText().isEmpty() || state_->busy();
    fileNotUtf8_ = 0;
    state_->textEdited();
    settingText_ = true;
    static_cast<VerdictHighlighter*>(highlighter_)->setShown(false);
    settingText_ = false;
    table_->setEnabled(false);
    if (shown) summary_->setText(QStringLiteral("The text has changed: press Check again"));
}

void CheckWnd::rowChosen() {
    if (settingText_ || state_->stale()) return;
    const auto rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return;
    const auto& spans = state_->answer().spans;
    const auto row = static_cast<std::size_t>(rows.first().row());
    if (row >= spans.size()) return;
    QTextCursor cursor(editor_->document());
    cursor.setPosition(static_cast<int>(spans[row].begin));
    cursor.setPosition(static_cast<int>(spans[row].end), QTextCursor::KeepAnchor);
    settingText_ = true;
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    settingText_ = false;
}

void CheckWnd::cursorMoved() {
    if (settingText_) return;
    const int row = state_->rowAt(editor_->textCursor().position());
    if (row < 0) return;
    settingText_ = true;
    table_->selectRow(row);
    table_->scrollTo(model_->index(row, 0));
    settingText_ = false;
}

void CheckWnd::openTextFile() {
    const QString path = FileOpener::current().openFileName(
        this, QStringLiteral("Open Text File"),
        {QStringLiteral("Text files (*.txt *.text *.md)"), QStringLiteral("All files (*)")});
    if (!path.isEmpty()) openFile(path);
}

bool CheckWnd::openFile(const QString& path) {
    const std::string name = path.toStdString();
    const auto refuse = [&](const std::string& message) {
        Feedback::current().message(this, QString::fromStdString(message));
        return false;
    };
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return refuse(name + ": " + std::strerror(errno));
    std::string bytes;
    char buf[1 << 16];
    errno = 0;
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, file)) > 0;) bytes.append(buf, got);
    const int error = std::ferror(file) ? (errno ? errno : EIO) : 0;
    std::fclose(file);
    if (error) return refuse(name + ": " + std::strerror(error));
    if (const auto kind = sniff(bytes)) return refuse(notTextMessage(*kind, name));
    // A NUL byte: binary data. The window takes the whole file or none of it.
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        return refuse(nulMessage(name, nul + 1));
    // Qt's decoder reads each byte that begins no valid UTF-8 sequence as one
    // U+FFFD and goes on at the next, as the checking core does; the bytes so
    // read are counted as the command line counts them.
    QStringDecoder utf8(QStringDecoder::Utf8);  // skips a byte order mark
    const QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    std::uint64_t written = 0;  // U+FFFD written in the file as such
    for (auto at = bytes.find("\xEF\xBF\xBD"); at != std::string::npos;
         at = bytes.find("\xEF\xBF\xBD", at + 3))
        ++written;
    editor_->setPlainText(text);
    fileNotUtf8_ = static_cast<std::uint64_t>(text.count(QChar::ReplacementCharacter)) - written;
    checkText();
    return true;
}

void CheckWnd::copyCsv() {
    if (state_->stale() || state_->summaryText().isEmpty()) return;
    QApplication::clipboard()->setText(state_->csv());
}

void CheckWnd::placeBeside(const QWidget& mainWindow) {
    if (placed_) return;
    placed_ = true;
    placement::placeBeside(*this, size(), mainWindow);
}
