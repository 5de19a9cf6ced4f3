// Writes CSV records to a stream through a buffer of its own. A cell is
// quoted only when it must be: when it holds a comma, a quote or a line
// break (libcsv then does the quoting). Records end with a line feed.
//
// The record being written is held until it is ended (or dropped), in blocks
// of kBlockBytes, so that a wide record takes about its own size in memory
// (no buffer that doubles and copies itself as it grows); a record larger
// than a block goes out as soon as it is ended.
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

    std::FILE* out_;
    std::string buffer_;               // complete records not yet written
    std::vector<std::string> record_;  // the record being written, block by block
    bool recordStarted_ = false;
    bool failed_ = false;
    int writeErrno_ = 0;
};

}  // namespace brevant::cli
