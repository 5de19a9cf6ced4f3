// The batch mode: one test per CSV record, streamed. The header names the
// columns (test, variant and option names without dashes); each following
// record is echoed with its cells and the columns df, statistic, value,
// p_label, p, error and field, in the order of the input. With the details,
// a column details follows with the compact JSON of the details, and the
// columns items1 and items2 are read on the rows of Alphas.
//
// An input column may not take the name of a result column. A name that
// appears more than once in the header may hold text in one of its cells;
// a test column named twice reads the cell that holds text.
//
// Memory does not grow with the width of the header: only the columns that
// some test reads are remembered, and of the others only the names of the
// first kNamedColumns (for the messages about them). Cells are echoed as
// they are read, so a record is held only as the output text it becomes.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Calculations.h"
#include "CsvBatch.h"
#include "Details.h"
#include "TestCatalog.h"

namespace brevant::cli {

class BatchRunner final : public CsvBatch {
public:
    // How many columns that no test reads are known by name in messages;
    // a cell beyond them is named by its column number.
    static constexpr std::size_t kNamedColumns = 4096;

    explicit BatchRunner(std::FILE* out, bool details = false);

    // The columns that follow the input's on each output record, in their
    // order: the result, then with the details the column details. The
    // header may name none of them (with the details or without).
    static std::span<const std::string_view> resultColumns(bool details);

private:
    enum class Role { Test, Variant, Option, Items, Evidence };
    // A column that some test reads: the first one of each such name.
    struct ReadColumn {
        std::size_t index;
        std::string_view name;  // a name of the catalogue, never the user's text
        Role role;
    };
    // Another column, known by its name for the messages about it.
    struct OtherColumn {
        std::size_t index;
        std::string shownName;  // in quotes, cut to one line
        bool repeated;          // its name came before
    };
    // A column whose name is that of a read column before it: its text
    // stands for that column's when that one's cell is empty.
    struct RepeatColumn {
        std::size_t index;
        std::size_t slot;  // of the read column
    };

    void onCell(std::size_t column, std::string_view text) override;
    void onRecord(std::size_t number, std::size_t cells) override;
    void headerCell(std::size_t column, std::string_view name);
    void endHeader();
    void endRow(std::size_t cells);
    std::string strayCell(std::size_t column, const VariantSpec& variant) const;
    bool reads(std::size_t slot, const VariantSpec& variant,
               const std::vector<const OptionSpec*>& options) const;
    void writeResults(const Results* results, const Refusal* refusal, const VariantSpec* variant,
                      std::string_view error, std::string_view errorField = {},
                      const Details* details = nullptr);

    const bool details_;
    std::size_t width_ = 0;  // cells of the header

    std::vector<ReadColumn> readColumns_;         // by column order, a few dozen at most
    std::vector<OtherColumn> otherColumns_;       // the first kNamedColumns others
    std::vector<RepeatColumn> repeatColumns_;     // those of them that repeat a read column
    std::unordered_set<std::string> otherNames_;  // their names, to see repeats
    std::size_t testSlot_ = 0, variantSlot_ = 0;
    // For each variant of the catalogue (by position) and read column: the
    // option that the column holds, or nullptr where the variant has no use
    // for it.
    std::vector<std::vector<const OptionSpec*>> optionOfSlot_;

    // The record being read: the texts of the read columns, the next read
    // column to come, the first filled cell of another column and the first
    // filled cell beyond the header (1-based, 0 for none).
    std::vector<std::string> slotTexts_;
    std::size_t nextSlot_ = 0;
    std::size_t nextRepeat_ = 0;
    std::size_t firstOtherFilled_ = 0;
    std::size_t firstFilledBeyond_ = 0;
};

// Runs the batch on a file, or on standard input for "-", writing to out.
// Exit status 0 when every record was processed, 2 when the file cannot be
// read, has no test or variant column, holds a malformed record, the results
// cannot be written or memory runs out.
int runBatchFile(const std::string& path, bool details, std::FILE* out, std::FILE* err);

}  // namespace brevant::cli
