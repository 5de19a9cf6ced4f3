// A pool's study file: a CSV file with a header row, one study a row with
// its label, the test and variant words and the variant's columns (the
// page's fields; Proportions also in the counts form, Alphas Independent
// also the numbers of items). brevant-calc pool and the desktop's Pool
// window read it with the same functions, so a file is refused by both with
// the same words, and the window writes what both read.
//
// Reading goes in two steps: the CSV text into records (the batch's strict
// rules, through the shared CSV reader), then the records into studies,
// each row checked completely before the next, the first refusal ending the
// reading: nothing is pooled from a partly read file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Pool.h"
#include "Variants.h"

namespace brevant::pool {

// The records of a file, the header row first, each a row of cells as the
// CSV reader hands them on (quotes undone, nothing trimmed).
using Records = std::vector<std::vector<std::string>>;

// Why an input with no header row cannot be read.
inline constexpr std::string_view kNoHeader =
    "the input is empty; it needs a header row with the columns study, test and variant";

// Gathers the cells of each record as a CSV reader hands them on.
class RecordCollector {
public:
    void cell(std::size_t column, std::string_view text);
    void endRecord(std::size_t cells);

    Records records;

private:
    std::vector<std::string> current_;
};

// A whole file's text: its records, or why it cannot be read (the CSV
// reader's "row 2, cell 3 (line 2): text after the closing quote of a
// cell", or kNoHeader).
std::variant<Records, std::string> readRecords(std::string_view text);

// The columns that a variant's study rows may fill, in the order a file is
// written and the Pool window shows them: the page's fields in their option
// order, each events column of the counts form right after the proportion
// it stands in for, then items1 and items2 of Alphas Independent.
std::vector<std::string_view> studyColumnNames(const Variant& variant);

// Why the studies of a file cannot be pooled.
struct FileRefusal {
    enum class Kind {
        Header,   // the header has no study, test or variant column (a usage error)
        Measure,  // the measure asked for is not one of the variant's (a usage error)
        Study,    // a row is refused
        Pool,     // the pool as a whole: fewer than 2 studies
    };
    Kind kind = Kind::Study;
    std::string message;
    std::size_t row = 0;               // the file's row (the header is row 1); 0 for none
    std::string label;                 // the row's label, maybe empty
    std::string field;                 // the column named, or empty
    const Variant* variant = nullptr;  // Measure: the first row's variant
};

// "row 4 (Lee 2019), n1: N for each sample must range from 2-10000000": the
// row, its label where it has one, the field where there is one, then the
// message; the message alone for a refusal without a row.
std::string refusalText(const FileRefusal& refusal);

// The studies of a file, ready to be pooled.
struct StudyFile {
    const Variant* variant = nullptr;
    const Measure* measure = nullptr;
    std::vector<Study> studies;
    std::vector<std::size_t> rows;  // each study's row of the file
};

// Reads and checks the records of a study file, row by row in the order of
// the pool's checks: the test and variant (the first row fixes them, and
// with them the measure: the one asked for, by its code in any case, or the
// variant's default when none is asked for), the label, the cells of
// columns the variant does not read, the characters, the form of a
// Proportions row, the page's checks and the measure's conditions; then at
// least 2 studies.
std::variant<FileRefusal, StudyFile> readStudyFile(const Records& records,
                                                   std::optional<std::string_view> measure);

// A file's rows as a table of one variant holds them: for each row its label
// and its texts in the order of studyColumnNames.
struct StudyRows {
    const Variant* variant = nullptr;
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> texts;
};

// The rows of a file as such a table, or none when the file cannot be shown
// so: a row names no variant, or another than the first row's, or has text
// in a column that the variant does not read. A row refused for anything
// else (a label, a character, the page's checks) is kept as it stands.
std::optional<StudyRows> studyRows(const Records& records);

// The records that these rows make, as a file of them would read: the
// header study, test, variant and every column of studyColumnNames.
Records studyRecords(const StudyRows& rows);

// A study file of these rows, as the Pool window saves it: the header study,
// test, variant and the variant's columns that the rows use (Proportions:
// the columns of a form only when a row gives it, the proportions' also for
// a row that gives neither, as it then reads in that form), one row a study;
// a cell quoted only when it holds a comma, a quote or a line break; LF line
// ends.
std::string studyFileText(const StudyRows& rows);

}  // namespace brevant::pool
