#include "CsvReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace brevant::csv {
namespace {

// Set by limitedRealloc when it refuses a size beyond the cell limit, so that
// a CSV_ENOMEM can tell an over-long cell from memory that ran out.
thread_local bool refusedForLength = false;

constexpr std::size_t kSlack = 4096;  // libcsv grows its cell buffer by blocks of this

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int noBlanks(unsigned char) { return 0; }

const std::string cellTooLong = "a cell longer than " + std::to_string(CsvReader::kMaxCellBytes) +
                                " bytes (is a quote left open?)";

}  // namespace

// The buffer may hold a little more than the longest cell, as libcsv asks
// for a block more before it looks at the byte after a cell; onCell refuses
// a cell beyond kMaxCellBytes to the byte.
void* CsvReader::limitedRealloc(void* block, std::size_t size) {
    if (size > kMaxCellBytes + 2 * kSlack) {
        refusedForLength = true;
        return nullptr;
    }
    return std::realloc(block, size);
}

CsvReader::CsvReader(CellHandler onCell, RecordHandler onRecord)
    : cellHandler_(std::move(onCell)), recordHandler_(std::move(onRecord)) {
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser_, noBlanks);
    csv_set_realloc_func(&parser_, limitedRealloc);
    csv_set_blk_size(&parser_, kSlack);
}

CsvReader::~CsvReader() { csv_free(&parser_); }

void CsvReader::stop(std::string why) {
    if (error_.empty()) error_ = std::move(why);
}

// The handlers run inside libcsv's C code, which no exception may cross: a
// failure stops the reading instead, and the rest of the chunk is ignored.
void CsvReader::onCell(void* data, std::size_t size, void* self) {
    auto& r = *static_cast<CsvReader*>(self);
    if (!r.error_.empty()) return;
    if (data && size > kMaxCellBytes) {
        r.malformed(cellTooLong, 0);
        return;
    }
    try {
        r.cellHandler_(r.cellCount_, std::string_view(data ? static_cast<const char*>(data) : "",
                                                      data ? size : 0));
    } catch (const std::bad_alloc&) {
        r.outOfMemory_ = true;
        r.stop("out of memory");
    }
    ++r.cellCount_;
}

void CsvReader::onRecordEnd(int, void* self) {
    auto& r = *static_cast<CsvReader*>(self);
    if (!r.error_.empty()) return;
    ++r.records_;
    const std::size_t cells = r.cellCount_;
    r.cellCount_ = 0;
    try {
        r.recordHandler_(r.records_, cells);
    } catch (const std::bad_alloc&) {
        r.outOfMemory_ = true;
        r.stop("out of memory");
    }
}

void CsvReader::malformed(std::string_view what, std::size_t line) {
    std::string where =
        "row " + std::to_string(records_ + 1) + ", cell " + std::to_string(cellCount_ + 1);
    if (line) where += " (line " + std::to_string(line) + ")";
    stop(where + ": " + std::string(what));
}

// LF, CR LF and a lone CR each end a line. A CR at the end of the chunk
// is left to the next one, whose first byte tells whether it was a lone CR.
std::size_t CsvReader::lineEnds(const char* data, std::size_t count, std::size_t size) const {
    std::size_t lines = crLast_ && size > 0 && data[0] != '\n' ? 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (data[i] == '\n')
            ++lines;
        else if (data[i] == '\r' && i + 1 < size && data[i + 1] != '\n')
            ++lines;
    }
    return lines;
}

bool CsvReader::feed(const char* data, std::size_t size) {
    if (!error_.empty()) return false;
    if (atStart_) {
        // The byte order mark may come split over chunks: its bytes are held
        // until they are all there (and dropped) or one differs (and they
        // are parsed after all).
        while (size > 0 && head_.size() < kByteOrderMark.size() &&
               *data == kByteOrderMark[head_.size()]) {
            head_ += *data++;
            --size;
        }
        if (head_.size() < kByteOrderMark.size() && size == 0) return true;
        atStart_ = false;
        const std::string held = head_.size() < kByteOrderMark.size() ? head_ : std::string();
        head_.clear();
        if (!held.empty() && !parse(held.data(), held.size())) return false;
    }
    return parse(data, size);
}

bool CsvReader::parse(const char* data, std::size_t size) {
    if (size == 0) return true;
    refusedForLength = false;
    const std::size_t used = csv_parse(&parser_, data, size, onCell, onRecordEnd, this);
    if (!error_.empty()) return false;
    switch (csv_error(&parser_)) {
    case CSV_SUCCESS: break;
    case CSV_EPARSE: {
        // libcsv stops on the byte that breaks the record.
        const std::size_t line = linesFed_ + lineEnds(data, used, size);
        if (used < size && data[used] == '"')
            malformed(
                "a quote inside a cell that does not begin with one (a cell that holds "
                "quotes must be quoted as a whole, each quote doubled)",
                line);
        else
            malformed("text after the closing quote of a cell", line);
        return false;
    }
    case CSV_ENOMEM:
    case CSV_ETOOBIG:
        if (refusedForLength || csv_error(&parser_) == CSV_ETOOBIG) {
            malformed(cellTooLong, 0);
        } else {
            outOfMemory_ = true;
            stop("out of memory");
        }
        return false;
    default: stop(csv_strerror(csv_error(&parser_))); return false;
    }
    linesFed_ += lineEnds(data, size, size);
    crLast_ = data[size - 1] == '\r';
    return true;
}

bool CsvReader::finish() {
    if (!error_.empty()) return false;
    if (atStart_) {  // the input is a part of a byte order mark at most
        atStart_ = false;
        const std::string held = std::move(head_);
        if (!parse(held.data(), held.size())) return false;
    }
    if (csv_fini(&parser_, onCell, onRecordEnd, this) != 0 && error_.empty()) {
        if (csv_error(&parser_) == CSV_EPARSE)
            malformed("a quote is never closed", 0);
        else
            stop(csv_strerror(csv_error(&parser_)));
    }
    return error_.empty();
}

}  // namespace brevant::csv
