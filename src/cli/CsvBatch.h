// What the test batch and the plan batch share: CSV read from a file or
// standard input in chunks, CSV written through a buffer, and one way to
// end when either fails. A batch names its columns and works out each record
// (onCell, onRecord); how it stops is the same for both.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "CsvReader.h"
#include "CsvWriter.h"

namespace brevant::cli {

class CsvBatch {
public:
    CsvBatch(const CsvBatch&) = delete;
    CsvBatch& operator=(const CsvBatch&) = delete;
    virtual ~CsvBatch() = default;

    // Feed the input by chunks of any size, then finish. feed returns false
    // once the batch cannot go on (see error()).
    bool feed(const char* data, std::size_t size);
    bool finish();

    // Writes out the rows that are complete, so that a reader on the other
    // end of a pipe gets them before the batch waits for more input.
    bool flushOutput();

    // Stops the batch for a reason outside the records already handed on (the
    // input cannot be read on, the header lacks a column): a record begun is
    // not written, and finish() hands on nothing.
    void stop(const std::string& why);

    // Why the batch stopped: the input cannot be read as a batch, the output
    // cannot be written, or memory ran out. Empty while all is well. The
    // first reason is kept: a failed write stops the reading at once, so no
    // later fault of the input takes its place.
    const std::string& error() const { return error_; }
    // Whether that reason lies in the input's text (a message then names the
    // input), not in the output or the memory.
    bool errorInInput() const { return !writeStopped_ && !reader_.outOfMemory(); }

protected:
    // emptyInput: the message when the input holds no header.
    CsvBatch(std::FILE* out, std::string emptyInput);

    // A cell of the record being read (0-based column), and the end of that
    // record with the number of its cells; the first record is the header.
    virtual void onCell(std::size_t column, std::string_view text) = 0;
    virtual void onRecord(std::size_t number, std::size_t cells) = 0;

    bool headerRead() const { return headerRead_; }
    void setHeaderRead() { headerRead_ = true; }
    CsvWriter& writer() { return writer_; }

private:
    void noteWriteFailure();

    csv::CsvReader reader_;
    CsvWriter writer_;
    std::string emptyInput_;
    bool headerRead_ = false;
    bool writeStopped_ = false;  // a failed write came first
    std::string error_;
};

// Why a header that names one of the batch's result columns is refused: the
// output would hold two columns of that name.
std::string resultColumnInHeader(std::string_view name,
                                 std::span<const std::string_view> resultColumns);

// Reads a file, or standard input for "-", into a batch, streaming: the rows
// finished so far go out whenever the input would wait. 0 when the input was
// read to its end and every row written, 2 (with its message on err)
// otherwise.
int readBatchInput(const std::string& path, CsvBatch& batch, std::FILE* err);

}  // namespace brevant::cli
