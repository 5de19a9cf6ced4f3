// A strict, streaming CSV reader (RFC 4180) over libcsv: bytes go in by
// chunks of any size, and each cell is handed on as soon as it is complete,
// then the end of its record. Nothing is kept between cells but libcsv's own
// buffer, so a record may be as wide as it likes. Cells are taken as they
// stand: no blanks are trimmed, quotes are undone, a quoted cell may hold
// commas, doubled quotes and line breaks. Empty lines are no records. Lines
// may end in LF, CR LF or a lone CR. A UTF-8 byte order mark at the start of
// the input is dropped before the parser sees it.
//
// A malformed record stops the reading: a quote inside a cell that does not
// begin with one, text after the closing quote of a cell, a quote that is
// never closed, or a cell longer than kMaxCellBytes. error() then names the
// record, the cell and the line, and what is wrong.
#pragma once

#include <csv.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace brevant::csv {

class CsvReader {
public:
    // A cell of the current record, by its 0-based position in the record.
    using CellHandler = std::function<void(std::size_t column, std::string_view text)>;
    // The end of a record: its 1-based number and how many cells it had.
    using RecordHandler = std::function<void(std::size_t number, std::size_t cells)>;

    // No cell, quoted or not, may hold more bytes than this (its text, with
    // the quotes undone); a longer one stops the reading (most often it is a
    // quote that is never closed and swallows the rest).
    static constexpr std::size_t kMaxCellBytes = std::size_t{1} << 20;

    CsvReader(CellHandler onCell, RecordHandler onRecord);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Both return false once the input cannot be read on; error() says why.
    bool feed(const char* data, std::size_t size);
    bool finish();  // the end of the input: hands on a last record without a line break

    // Stops the reading from inside a handler; feed() and finish() then
    // return false with this error.
    void stop(std::string why);

    const std::string& error() const { return error_; }
    bool outOfMemory() const { return outOfMemory_; }

private:
    static void onCell(void* data, std::size_t size, void* self);
    static void onRecordEnd(int terminator, void* self);
    static void* limitedRealloc(void* block, std::size_t size);
    void malformed(std::string_view what, std::size_t line);
    bool parse(const char* data, std::size_t size);
    // Line ends among the first `count` of the `size` bytes of a chunk.
    std::size_t lineEnds(const char* data, std::size_t count, std::size_t size) const;

    csv_parser parser_{};
    CellHandler cellHandler_;
    RecordHandler recordHandler_;
    std::size_t cellCount_ = 0;  // cells of the current record so far
    std::size_t records_ = 0;    // records handed on
    std::size_t linesFed_ = 1;   // the line that the next chunk begins in
    bool crLast_ = false;        // the last chunk ended in CR (a line end unless LF follows)
    bool atStart_ = true;        // a byte order mark may still come
    std::string head_;           // its bytes so far
    bool outOfMemory_ = false;
    std::string error_;
};

}  // namespace brevant::csv
