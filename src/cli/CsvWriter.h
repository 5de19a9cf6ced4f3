// Writes CSV records to a stream through a buffer of its own. A cell is
// quoted only when it must be: when it holds a comma, a quote or a line
// break (libcsv then does the quoting). Records end with a line feed.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace brevant::cli {

class CsvWriter {
public:
    explicit CsvWriter(std::FILE* out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

    void cell(std::string_view text);
    void endRecord();
    // Takes back the cells of a record that was begun and will not be ended.
    void dropRecord();

    // Writes out the records that are complete; false when the stream
    // refuses them. Once a write failed, nothing more is written.
    bool flush();
    bool failed() const { return failed_; }
    int writeError() const { return writeErrno_; }  // the errno of the failed write

private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 16;

    std::FILE* out_;
    std::string buffer_;
    std::size_t recordStart_ = 0;  // where the record being written begins in buffer_
    bool recordStarted_ = false;
    bool failed_ = false;
    int writeErrno_ = 0;
};

}  // namespace brevant::cli
