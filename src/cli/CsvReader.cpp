#include "CsvReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace brevant::cli {
namespace {

// Set by limitedRealloc when it refuses a size beyond the cell limit, so that
// a CSV_ENOMEM can tell an over-long cell from memory that ran out.
thread_local bool refusedForLength = false;

constexpr std::size_t kSlack = 4096;  // libcsv grows its cell buffer by blocks of this

int noBlanks(unsigned char) { return 0; }

std::size_t countLines(const char* data, std::size_t size) {
    std::size_t lines = 0;
    for (const char* end = data + size;
         (data = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data))));
         ++data)
        ++lines;
    return lines;
}

}  // namespace

void* CsvReader::limitedRealloc(void* block, std::size_t size) {
    if (size > kMaxCellBytes + kSlack) {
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
    std::string where = "row " + std::to_string(records_ + 1) + ", cell " +
                        std::to_string(cellCount_ + 1);
    if (line) where += " (line " + std::to_string(line) + ")";
    stop(where + ": " + std::string(what));
}

bool CsvReader::feed(const char* data, std::size_t size) {
    if (!error_.empty()) return false;
    refusedForLength = false;
    const std::size_t used = csv_parse(&parser_, data, size, onCell, onRecordEnd, this);
    if (!error_.empty()) return false;
    switch (csv_error(&parser_)) {
    case CSV_SUCCESS: break;
    case CSV_EPARSE: {
        // libcsv stops on the byte that breaks the record.
        const std::size_t line = linesFed_ + countLines(data, used);
        if (used < size && data[used] == '"')
            malformed("a quote inside a cell that does not begin with one (a cell that holds "
                      "quotes must be quoted as a whole, each quote doubled)",
                      line);
        else
            malformed("text after the closing quote of a cell", line);
        return false;
    }
    case CSV_ENOMEM:
    case CSV_ETOOBIG:
        if (refusedForLength || csv_error(&parser_) == CSV_ETOOBIG) {
            malformed("a cell longer than " + std::to_string(kMaxCellBytes) +
                          " bytes (is a quote left open?)",
                      0);
        } else {
            outOfMemory_ = true;
            stop("out of memory");
        }
        return false;
    default: stop(csv_strerror(csv_error(&parser_))); return false;
    }
    linesFed_ += countLines(data, size);
    return true;
}

bool CsvReader::finish() {
    if (!error_.empty()) return false;
    if (csv_fini(&parser_, onCell, onRecordEnd, this) != 0 && error_.empty()) {
        if (csv_error(&parser_) == CSV_EPARSE)
            malformed("a quote is never closed", 0);
        else
            stop(csv_strerror(csv_error(&parser_)));
    }
    return error_.empty();
}

}  // namespace brevant::cli
