#include "CsvWriter.h"

#include <csv.h>

#include <array>
#include <cerrno>

namespace brevant::cli {
namespace {

// Whether a cell must be quoted: it holds a comma, a quote or a line break.
// One pass with a table (find_first_of would search the four bytes anew
// for each byte of the cell).
bool needsQuotes(std::string_view text) {
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        for (const unsigned char c : {',', '"', '\r', '\n'}) special[c] = true;
        return special;
    }();
    for (const char c : text)
        if (kSpecial[static_cast<unsigned char>(c)]) return true;
    return false;
}

}  // namespace

void CsvWriter::cell(std::string_view text) {
    if (recordStarted_) buffer_ += ',';
    recordStarted_ = true;
    if (!needsQuotes(text)) {
        buffer_ += text;
        return;
    }
    const std::size_t at = buffer_.size();
    buffer_.resize(at + 2 * text.size() + 2);  // the most that quoting can need
    const std::size_t written =
        csv_write(buffer_.data() + at, buffer_.size() - at, text.data(), text.size());
    buffer_.resize(at + written);
}

void CsvWriter::endRecord() {
    buffer_ += '\n';
    recordStarted_ = false;
    recordStart_ = buffer_.size();
    if (buffer_.size() >= kFlushAt) flush();
}

void CsvWriter::dropRecord() {
    buffer_.resize(recordStart_);
    recordStarted_ = false;
}

bool CsvWriter::flush() {
    const std::size_t complete = recordStart_;
    if (!failed_ && complete > 0) {
        errno = 0;
        if (std::fwrite(buffer_.data(), 1, complete, out_) != complete) {
            failed_ = true;
            writeErrno_ = errno;
        }
    }
    buffer_.erase(0, complete);
    recordStart_ = 0;
    if (!failed_) {
        errno = 0;
        if (std::fflush(out_) != 0) {
            failed_ = true;
            writeErrno_ = errno;
        }
    }
    if (failed_ && writeErrno_ == 0) writeErrno_ = EIO;
    return !failed_;
}

}  // namespace brevant::cli
