/*
 * Reads a CSV batch one cell at a time, echoes each row, and appends the result columns to it.
 * Header cells are sorted into read columns, each with a role, and into other columns, which are
 * noted for error messages. endHeader checks that test and variant exist, builds a per-variant
 * table of options by slot, and writes the result column names. In each later row, onCell stores
 * the texts of read columns, and onRecord hands over to endRow. endRow resolves the variant,
 * reports the first problem or calculates, writes the results and resets the per-row state.
 */
#include "BatchRunner.h"

#include <new>

#include "EvidenceArgs.h"
#include "OutcomeFormat.h"

namespace brevant::cli {
namespace {

// The result columns of a record, then the one that only --details writes.
constexpr std::string_view kResultColumns[] = {"df", "statistic", "value", "p_label",
                                               "p",  "error",     "field", "details"};

// Names of other columns longer than this are not compared for repeats.
constexpr std::size_t kMaxComparedName = 256;

}  // namespace

// The message given to CsvBatch is worded for an input that has no header row.
BatchRunner::BatchRunner(std::FILE* out, bool details)
    : CsvBatch(out, "the input is empty; it needs a header row with the columns test and variant"),
      details_(details) {}

std::span<const std::string_view> BatchRunner::resultColumns(bool details) {
    // Without details the last name, "details", is dropped, leaving seven columns; with details
    // all eight are kept.
    return std::span(kResultColumns).first(std::size(kResultColumns) - (details ? 0 : 1));
}

// The cursors nextSlot_ and nextRepeat_ only move forward, so the lookup relies on cells arriving
// in increasing column order and on both lists being in header order; endRow resets the cursors
// for each row.
void BatchRunner::onCell(std::size_t column, std::string_view text) {
    if (!headerRead()) {
        headerCell(column, text);
        return;
    }
    // firstFilledBeyond_ is 1-based, so zero means none; only the first filled cell past the
    // header is kept.
    if (column >= width_) {  // beyond the header: not echoed, only noted
        if (!text.empty() && firstFilledBeyond_ == 0) firstFilledBeyond_ = column + 1;
        return;
    }
    writer().cell(text);
    while (nextSlot_ < readColumns_.size() && readColumns_[nextSlot_].index < column) ++nextSlot_;
    while (nextRepeat_ < repeatColumns_.size() && repeatColumns_[nextRepeat_].index < column)
        ++nextRepeat_;
    if (nextSlot_ < readColumns_.size() && readColumns_[nextSlot_].index == column) {
        slotTexts_[nextSlot_].assign(text);
    } else if (nextRepeat_ < repeatColumns_.size() && repeatColumns_[nextRepeat_].index == column) {
        // The column named before holds no text yet: this cell is its text.
        // Text in both is a stray cell (the name appears more than once).
        std::string& slotText = slotTexts_[repeatColumns_[nextRepeat_].slot];
        if (slotText.empty())
            slotText.assign(text);
        else if (!text.empty() && firstOtherFilled_ == 0)
            firstOtherFilled_ = column + 1;
    } else if (!text.empty() && firstOtherFilled_ == 0) {
        firstOtherFilled_ = column + 1;
    }
}

// The first record is the header, and its cell count fixes width_ for padding every later row.
void BatchRunner::onRecord(std::size_t, std::size_t cells) {
    if (!headerRead()) {
        width_ = cells;
        setHeaderRead();
        endHeader();
    } else {
        endRow(cells);
    }
}

void BatchRunner::headerCell(std::size_t column, std::string_view name) {
    // resultColumns(true) is used so that "details" is refused as a header name even when
    // --details is off.
    for (const auto result : resultColumns(true)) {
        if (name != result) continue;
        stop(resultColumnInHeader(name, resultColumns(true)));
        return;
    }
    writer().cell(name);

    // known is taken from literals or the option tables, so a ReadColumn keeps one of those names
    // and not a view of this cell's text.
    std::string_view known;
    Role role = Role::Option;
    if (name == "test") {
        known = "test";
        role = Role::Test;
    } else if (name == "variant") {
        known = "variant";
        role = Role::Variant;
    } else if (isDetailOption(name)) {
        for (const auto& option : detailOptions())
            if (option.name == name) known = option.name;
        role = Role::Items;
    } else if (isEvidenceTextOption(name) || name == kBayesOption) {
        for (const auto option : kEvidenceTextOptions)
            if (option == name) known = option;
        if (name == kBayesOption) known = kBayesOption;
        role = Role::Evidence;
    } else {
        for (const auto option : allOptionNames())
            if (option == name) known = option;
    }
    bool repeated = false;
    std::size_t repeatedSlot = 0;
    if (!known.empty()) {
        for (std::size_t slot = 0; slot < readColumns_.size(); ++slot) {
            if (readColumns_[slot].name != known) continue;
            repeated = true;
            repeatedSlot = slot;
        }
        if (!repeated) {
            readColumns_.push_back(ReadColumn{column, known, role});
            return;
        }
    }
    // Once kNamedColumns other columns are recorded, later ones are neither recorded nor added to
    // repeatColumns_, so their filled cells become stray cells that strayCell names only by
    // number.
    if (otherColumns_.size() == kNamedColumns) return;  // known by number only
    if (!known.empty()) repeatColumns_.push_back(RepeatColumn{column, repeatedSlot});
    // Only names up to kMaxComparedName characters are checked for repeats, so a longer name shown
    // twice is never marked repeated; a repeat of a known name is always marked.
    if (!repeated && name.size() <= kMaxComparedName) repeated = !otherNames_.emplace(name).second;
    otherColumns_.push_back(OtherColumn{column, inQuotes(name), repeated});
}

void BatchRunner::endHeader() {
    bool hasTest = false, hasVariant = false;
    for (std::size_t slot = 0; slot < readColumns_.size(); ++slot) {
        if (readColumns_[slot].role == Role::Test) {
            testSlot_ = slot;
            hasTest = true;
        } else if (readColumns_[slot].role == Role::Variant) {
            variantSlot_ = slot;
            hasVariant = true;
        }
    }
    if (!hasTest || !hasVariant) {
        stop(std::string("the header row has no ") + (hasTest ? "variant" : "test") + " column");
        return;
    }
    // From here on, repeats are known from otherColumns_ alone.
    otherNames_.clear();  // repeats are known from here on by otherColumns_

    // optionOfSlot_ holds one vector per entry of allVariants(), in that order and indexed by
    // slot. An entry is nullptr where the variant has no option of that column's name; endRow
    // finds a variant's vector by its offset in allVariants().
    for (const auto& variant : allVariants()) {
        auto& options = optionOfSlot_.emplace_back(readColumns_.size(), nullptr);
        for (std::size_t slot = 0; slot < readColumns_.size(); ++slot)
            if (readColumns_[slot].role == Role::Option)
                options[slot] = variant.option(readColumns_[slot].name);
    }
    slotTexts_.resize(readColumns_.size());

    for (const auto name : resultColumns(details_)) writer().cell(name);
    writer().endRecord();
}

// column is 0-based. Read columns are checked first, then recorded other columns, and anything
// else is named by its column number.
std::string BatchRunner::strayCell(std::size_t column, const VariantSpec& variant) const {
    const std::string user =
        " is not used by " + std::string(variant.test) + " " + std::string(variant.variant);
    for (const auto& c : readColumns_) {
        if (c.index != column) continue;
        if ((c.role == Role::Items || c.role == Role::Evidence) && !details_)
            return "column " + std::string(c.name) + " is read only with --details";
        return "column " + std::string(c.name) + user;
    }
    for (const auto& c : otherColumns_) {
        if (c.index != column) continue;
        if (c.repeated) return "column " + c.shownName + " appears more than once in the header";
        return "column " + c.shownName + " is not an option of any test";
    }
    return "column " + std::to_string(column + 1) + user;
}

// Items and Evidence columns are read only with --details, and then only when the variant takes
// them.
bool BatchRunner::reads(std::size_t slot, const VariantSpec& variant,
                        const std::vector<const OptionSpec*>& options) const {
    switch (readColumns_[slot].role) {
    case Role::Test:
    case Role::Variant: return true;
    case Role::Option: return options[slot] != nullptr;
    case Role::Items: return details_ && takesDetailOptions(variant);
    case Role::Evidence: return details_ && readsEvidenceColumn(readColumns_[slot].name, variant);
    }
    return false;
}

void BatchRunner::endRow(std::size_t cells) {
    // Padding a short row keeps the result cells under their own headers.
    for (std::size_t i = cells; i < width_; ++i) writer().cell({});  // a short row

    const Resolution resolution = resolve(slotTexts_[testSlot_], slotTexts_[variantSlot_]);
    if (const auto* error = std::get_if<std::string>(&resolution)) {
        writeResults(nullptr, nullptr, nullptr, *error);
    } else {
        const VariantSpec& variant = *std::get<const VariantSpec*>(resolution);
        const auto& options =
            optionOfSlot_[static_cast<std::size_t>(&variant - allVariants().data())];

        // The first filled cell, in column order, that this variant does not
        // read, and the first text that no entry field would take.
        std::size_t stray = firstOtherFilled_;
        // A recorded slot is stored as slot + 1 so that 0 means none; stray is 1-based in the same
        // way.
        std::size_t badText = 0;  // 1 + its slot
        Entries entries;
        DetailOptions items;
        EvidenceCells evidence;
        for (std::size_t slot = 0; slot < readColumns_.size(); ++slot) {
            const ReadColumn& c = readColumns_[slot];
            const std::string& text = slotTexts_[slot];
            if (text.empty() || c.role == Role::Test || c.role == Role::Variant) continue;
            if (!reads(slot, variant, options)) {
                // The smallest column wins. For example, if firstOtherFilled_ is 5 and the column
                // with index 2 is unread and filled, stray becomes 3 and that column is reported.
                if (stray == 0 || c.index + 1 < stray) stray = c.index + 1;
                continue;
            }
            // Evidence texts skip the isFieldText check.
            if (c.role == Role::Evidence) {  // read by the rule of the bounds below
                (c.name == "equivalence"     ? evidence.equivalence
                 : c.name == "equivalence-d" ? evidence.equivalenceD
                 : c.name == "prior-scale"   ? evidence.priorScale
                                             : evidence.bayes) = text;
                continue;
            }
            if (!badText && !isFieldText(text)) badText = slot + 1;
            if (c.role == Role::Items)
                (c.name == detailOptions()[0].name ? items.items1 : items.items2) = text;
            else
                entries.set(options[slot]->field, text);
        }

        // Only one error is written per row, chosen in this order: stray cell, cell beyond the
        // header, bad field text, evidence cells; only a row with none of these is calculated.
        if (stray) {
            writeResults(nullptr, nullptr, nullptr, strayCell(stray - 1, variant));
        } else if (firstFilledBeyond_) {
            writeResults(nullptr, nullptr, nullptr,
                         "cell " + std::to_string(firstFilledBeyond_) +
                             " of this row has no column in the header");
        } else if (badText) {
            const std::string_view name = readColumns_[badText - 1].name;
            writeResults(
                nullptr, nullptr, nullptr,
                "column " + std::string(name) + " " + notFieldText(slotTexts_[badText - 1]), name);
        } else if (const auto bad = evidence.empty()
                                        ? std::nullopt
                                        : readEvidenceCells(evidence, variant, items)) {
            writeResults(nullptr, nullptr, nullptr, bad->message, bad->column);
        } else if (details_) {
            // A DetailedOutcome that is not DetailedResults is expected to be a Refusal, in which
            // case the results and details cells stay empty.
            const DetailedOutcome outcome = calculateWithDetails(variant, entries, items);
            const auto* detailed = std::get_if<DetailedResults>(&outcome);
            writeResults(detailed ? &detailed->results : nullptr, std::get_if<Refusal>(&outcome),
                         &variant, {}, {}, detailed ? &detailed->details : nullptr);
        } else {
            const Outcome outcome = calculate(variant, entries);
            writeResults(std::get_if<Results>(&outcome), std::get_if<Refusal>(&outcome), &variant,
                         {});
        }
    }

    // Clearing the per-row state is required, because onCell only fills a slot when its cell
    // arrives, and a zero in the first-filled markers means none is found.
    for (auto& text : slotTexts_) text.clear();
    nextSlot_ = 0;
    nextRepeat_ = 0;
    firstOtherFilled_ = 0;
    firstFilledBeyond_ = 0;
}

// Writes exactly the cells of resultColumns(details_), in the same order. A refusal needs variant,
// which maps the refused field back to the option name shown in the field column.
void BatchRunner::writeResults(const Results* results, const Refusal* refusal,
                               const VariantSpec* variant, std::string_view error,
                               std::string_view errorField, const Details* details) {
    writer().cell(results && results->df ? std::string_view(*results->df) : std::string_view());
    writer().cell(results ? std::string_view(results->statisticLabel) : std::string_view());
    writer().cell(results ? std::string_view(results->statistic) : std::string_view());
    writer().cell(results ? std::string_view(results->pLabel) : std::string_view());
    writer().cell(results ? std::string_view(results->p) : std::string_view());
    writer().cell(refusal ? std::string_view(refusal->message) : error);
    writer().cell(refusal ? variant->optionNameFor(refusal->field) : errorField);
    if (details_) writer().cell(details ? compactDetails(*details) : std::string());
    writer().endRecord();
}

// The BatchRunner lives only for this call, and the return value is whatever readBatchInput
// returns.
int runBatchFile(const std::string& path, bool details, std::FILE* out, std::FILE* err) {
    BatchRunner batch(out, details);
    return readBatchInput(path, batch, err);
}

}  // namespace brevant::cli
