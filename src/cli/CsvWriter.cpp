#include "CsvWriter.h"

#include <csv.h>

#include <algorithm>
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

CsvWriter::CsvWriter(std::FILE* out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

std::string& CsvWriter::room(std::size_t bytes) {
    std::string& last = record_.back();
    if (last.size() + bytes <= std::max(last.capacity(), kBlockBytes) || last.empty()) return last;
    std::string& next = record_.emplace_back();
    next.reserve(std::max(bytes, kBlockBytes));
    return next;
}

void CsvWriter::toBlocks() {
    std::string& first = record_.emplace_back();
    first.reserve(kBlockBytes);
    first.assign(buffer_, recordStart_);
    buffer_.resize(recordStart_);
}

void CsvWriter::cell(std::string_view text) {
    const bool quoted = needsQuotes(text);
    const std::size_t most = quoted ? 2 * text.size() + 2 : text.size();  // quoting at most doubles
    if (record_.empty() && buffer_.size() - recordStart_ + most + 1 > kBlockBytes) toBlocks();
    if (record_.empty()) {
        if (recordStarted_) buffer_ += ',';
        recordStarted_ = true;
        if (!quoted) {
            buffer_ += text;
            return;
        }
        const std::size_t at = buffer_.size();
        buffer_.resize(at + most);
        buffer_.resize(at + csv_write(buffer_.data() + at, most, text.data(), text.size()));
        return;
    }
    if (recordStarted_) room(1) += ',';
    recordStarted_ = true;
    if (!quoted) {
        room(text.size()) += text;
        return;
    }
    std::string& block = room(most);
    const std::size_t at = block.size();
    block.resize(at + most);
    const std::size_t written = csv_write(block.data() + at, most, text.data(), text.size());
    block.resize(at + written);
}

void CsvWriter::endRecord() {
    recordStarted_ = false;
    if (record_.empty()) {
        buffer_ += '\n';
        recordStart_ = buffer_.size();
        if (buffer_.size() >= kFlushAt) flush();
        return;
    }
    room(1) += '\n';
    // A record of many blocks: the records before it, then its blocks, go out.
    flush();
    for (const std::string& block : record_) write(block);
    dropRecord();
    if (!failed_) flush();
}

void CsvWriter::dropRecord() {
    buffer_.resize(recordStart_);
    record_.clear();
    record_.shrink_to_fit();
    if (buffer_.capacity() > 2 * kBlockBytes) buffer_.shrink_to_fit();
    recordStarted_ = false;
}

void CsvWriter::write(std::string_view bytes) {
    if (failed_ || bytes.empty()) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
        failed_ = true;
        writeErrno_ = errno ? errno : EIO;
    }
}

bool CsvWriter::flush() {
    // Only complete records go out; the one begun stays, at the front.
    write(std::string_view(buffer_).substr(0, recordStart_));
    buffer_.erase(0, recordStart_);
    recordStart_ = 0;
    if (!failed_) {
        errno = 0;
        if (std::fflush(out_) != 0) {
            failed_ = true;
            writeErrno_ = errno ? errno : EIO;
        }
    }
    return !failed_;
}

}  // namespace brevant::cli
