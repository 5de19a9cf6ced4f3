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
#include "Details.h"
#include "CsvReader.h"
#include "CsvWriter.h"
#include "TestCatalog.h"

namespace brevant::cli {

// A batch as the reading of its input sees it: the test batch and the plan
// batch alike. Fed by chunks of any size, then finished; flushOutput writes
// out the complete rows before the input may wait; stop ends it for a reason
// outside the input's text (a record begun is then not written).
class BatchSink {
public:
    virtual ~BatchSink() = default;
    virtual bool feed(const char* data, std::size_t size) = 0;
    virtual bool finish() = 0;
    virtual bool flushOutput() = 0;
    virtual void stop(const std::string& why) = 0;
    virtual const std::string& error() const = 0;
    virtual bool outOfMemory() const = 0;
    virtual bool writeFailed() const = 0;
};

// Reads a file, or standard input for "-", into a batch, streaming: the rows
// finished so far go out whenever the input would wait. 0 when the input was
// read to its end, 2 (with its message on err) otherwise.
int readBatchInput(const std::string& path, BatchSink& batch, std::FILE* err);

class BatchRunner final : public BatchSink {
public:
    // How many columns that no test reads are known by name in messages;
    // a cell beyond them is named by its column number.
    static constexpr std::size_t kNamedColumns = 4096;

    explicit BatchRunner(std::FILE* out, bool details = false);

    // The columns that follow the input's on each output record, in their
    // order: the result, then with the details the column details. The
    // header may name none of them (with the details or without).
    static std::span<const std::string_view> resultColumns(bool details);

    // Feed the input by chunks of any size, then finish. feed returns false
    // once the batch cannot go on (see error()).
    bool feed(const char* data, std::size_t size) override;
    bool finish() override;

    // Writes out the rows that are complete, so that a reader on the other
    // end of a pipe gets them before the batch waits for more input.
    bool flushOutput() override;

    // Stops the batch for a reason outside the input's text (it cannot be
    // read on): a record begun is not written, and finish() hands on nothing.
    void stop(const std::string& why) override;

    // Why the batch stopped: the input cannot be read as a batch, the output
    // cannot be written, or memory ran out. Empty while all is well.
    const std::string& error() const override { return error_; }
    bool outOfMemory() const override { return reader_.outOfMemory(); }
    bool writeFailed() const override { return writer_.failed(); }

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

    void onCell(std::size_t column, std::string_view text);
    void onRecord(std::size_t number, std::size_t cells);
    void headerCell(std::size_t column, std::string_view name);
    void endHeader();
    void endRow(std::size_t cells);
    std::string strayCell(std::size_t column, const VariantSpec& variant) const;
    bool reads(std::size_t slot, const VariantSpec& variant,
               const std::vector<const OptionSpec*>& options) const;
    void writeResults(const Results* results, const Refusal* refusal, const VariantSpec* variant,
                      std::string_view error, std::string_view errorField = {},
                      const Details* details = nullptr);
    void noteWriteFailure();

    CsvReader reader_;
    CsvWriter writer_;
    const bool details_;
    bool headerRead_ = false;
    std::size_t width_ = 0;  // cells of the header

    std::vector<ReadColumn> readColumns_;  // by column order, a few dozen at most
    std::vector<OtherColumn> otherColumns_;  // the first kNamedColumns others
    std::vector<RepeatColumn> repeatColumns_;  // those of them that repeat a read column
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

    std::string error_;
};

// Runs the batch on a file, or on standard input for "-", writing to out.
// Exit status 0 when every record was processed, 2 when the file cannot be
// read, has no test or variant column, holds a malformed record, the results
// cannot be written or memory runs out.
int runBatchFile(const std::string& path, bool details, std::FILE* out, std::FILE* err);

}  // namespace brevant::cli
