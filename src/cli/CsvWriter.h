// Writes CSV records to a stream through a buffer of its own. A cell is
// quoted only when it must be: when it holds a comma, a quote or a line
// break (libcsv then does the quoting). Records end with a line feed.
//
// The record being written is held until it is ended (or dropped). While it
// is smaller than a block it is written straight after the complete records
// in the one output buffer; a larger one moves to blocks of kBlockBytes, so
// that a wide record takes about its own size in memory (no buffer that
// doubles and copies itself as it grows), and goes out as soon as it is ended.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brevant::cli {

class CsvWriter {
public:
    explicit CsvWriter(std::FILE* out);

    void cell(std::string_view text);
    void endRecord();
    // Takes back the cells of a record that was begun and will not be ended,
    // and gives back the memory they took.
    void dropRecord();

    // Writes out the records that are complete; false when the stream
    // refuses them. Once a write failed, nothing more is written.
    bool flush();
    bool failed() const { return failed_; }
    int writeError() const { return writeErrno_; }  // the errno of the failed write

private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 16;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    void write(std::string_view bytes);
    std::string& room(std::size_t bytes);  // the block to append this many bytes to
    void toBlocks();                       // moves the record begun in buffer_ to record_

    std::FILE* out_;
    // Complete records not yet written, then the record being written while
    // it fits in a block (from recordStart_ on).
    std::string buffer_;
    std::size_t recordStart_ = 0;
    // The record being written once it outgrew a block, block by block;
    // empty while it is in buffer_.
    std::vector<std::string> record_;
    bool recordStarted_ = false;
    bool failed_ = false;
    int writeErrno_ = 0;
};

}  // namespace brevant::cli
