/*
 * Parses CSV text into records, checks each study row against its test variant, and turns the rows
 * into the studies of one pool with one measure. It can also go the other way, from rows back to
 * records and CSV text. readRecords gathers cells through RecordCollector. readStudyFile then
 * locates the header's columns with columnsOf and refuses rows in a fixed order: variant, label,
 * stray cells, characters, proportions form, then the page's checks. studyRows, studyRecords and
 * studyFileText use the same header and stray-cell rules to round-trip the cell text without
 * computing effects. The first record is always the header, and every variant lookup depends on
 * the header having study, test and variant columns.
 */
#include "StudyFile.h"

#include <algorithm>
#include <utility>

#include "CsvReader.h"
#include "NumberText.h"

namespace brevant::pool {
namespace {

// Whether some variant reads a column of this name.
bool isOptionName(std::string_view name) {
    // A name counts as known if any variant uses it, even when the row's own variant does not.
    const auto all = allVariants();
    return std::any_of(all.begin(), all.end(), [&](const Variant& v) { return v.uses(name); });
}

bool readableName(std::string_view name) {
    // The events and items columns are not variant options, so they are listed here by name.
    return name == kEvents1 || name == kEvents2 || name == kEvents || name == kItems1 ||
           name == kItems2 || isOptionName(name);
}

// Where the columns of the header stand.
struct Columns {
    std::optional<std::size_t> study, test, variant;
    // The first column of each name that some row may read.
    std::vector<std::pair<std::string, std::size_t>> known;
    // Linear search that returns the first column holding the name, because columnsOf records only
    // the first.
    std::optional<std::size_t> find(std::string_view name) const {
        for (const auto& [n, i] : known)
            if (n == name) return i;
        return std::nullopt;
    }
};

// The first column of each name wins. A later duplicate stays out of known, so that strayCell can
// report it when it has text.
Columns columnsOf(const std::vector<std::string>& header) {
    Columns columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& name = header[i];
        if (name == "study" && !columns.study)
            columns.study = i;
        else if (name == "test" && !columns.test)
            columns.test = i;
        else if (name == "variant" && !columns.variant)
            columns.variant = i;
        else if (readableName(name) && !columns.find(name))
            columns.known.emplace_back(name, i);
    }
    return columns;
}

// One row of the records with its cells past the end read as empty.
struct Row {
    // Holds a reference, so a Row must not outlive the record it views.
    const std::vector<std::string>& cells;
    // Short rows read as empty past their end, so a missing cell counts the same as an empty one.
    std::string_view operator()(std::size_t i) const {
        return i < cells.size() ? std::string_view(cells[i]) : std::string_view();
    }
};

// Whether a variant's rows read a column (beyond study, test and variant).
bool reads(const Variant& variant, std::string_view name) {
    if (variant.uses(name)) return true;
    const StudyColumns extra = studyColumns(variant);
    // Items columns are read only by variants whose StudyColumns set the items flag.
    if (extra.items && (name == kItems1 || name == kItems2)) return true;
    return std::find(extra.events.begin(), extra.events.end(), name) != extra.events.end();
}

// Why a row has text where its variant reads none, in header order; empty
// when it has none such.
std::string strayCell(const std::vector<std::string>& header, const Columns& columns, Row cell,
                      const Variant& variant) {
    // The loop runs to the longer of row and header, so cells beyond the header are found too.
    for (std::size_t i = 0; i < std::max(cell.cells.size(), header.size()); ++i) {
        if (cell(i).empty()) continue;
        if (i >= header.size())
            return "cell " + std::to_string(i + 1) + " of this row has no column in the header";
        // The study, test and variant positions are dereferenced, so callers must first make sure
        // all three are present.
        if (i == *columns.study || i == *columns.test || i == *columns.variant) continue;
        const std::string& name = header[i];
        const auto at = columns.find(name);
        // A name whose first column lies elsewhere means this cell sits under a repeated header
        // name.
        if (at && *at != i)
            return "column " + inQuotes(name) + " appears more than once in the header";
        if (!readableName(name))
            return "column " + inQuotes(name) + " is not an option of any test";
        if (!reads(variant, name))
            return "column " + name + " is not used by " + std::string(variant.test) + " " +
                   std::string(variant.variant);
    }
    return {};
}

FileRefusal refusalOf(FileRefusal::Kind kind, std::string message) {
    FileRefusal r;
    r.kind = kind;
    r.message = std::move(message);
    return r;
}

std::string variantName(const Variant& v) {
    return std::string(v.test) + " " + std::string(v.variant);
}

}  // namespace

// Resizing pads any skipped columns with empty strings before this cell is set.
void RecordCollector::cell(std::size_t column, std::string_view text) {
    if (current_.size() <= column) current_.resize(column + 1);
    current_[column].assign(text);
}

void RecordCollector::endRecord(std::size_t cells) {
    // The reader's cell count sets the record's length, trimming or padding it.
    current_.resize(cells);
    records.push_back(std::move(current_));
    // clear puts the moved-from vector back into a known empty state for the next record.
    current_.clear();
}

std::variant<Records, std::string> readRecords(std::string_view text) {
    RecordCollector collector;
    csv::CsvReader reader(
        [&](std::size_t column, std::string_view cell) { collector.cell(column, cell); },
        [&](std::size_t, std::size_t cells) { collector.endRecord(cells); });
    // Both a feed failure and a finish failure return the reader's own error text.
    if (!reader.feed(text.data(), text.size()) || !reader.finish()) return reader.error();
    // Input with no records at all is refused as having no header.
    if (collector.records.empty()) return std::string(kNoHeader);
    return std::move(collector.records);
}

std::vector<std::string_view> studyColumnNames(const Variant& variant) {
    const StudyColumns extra = studyColumns(variant);
    std::vector<std::string_view> names;
    for (const Field& f : variant.options) {
        names.push_back(f.name);
        // Each proportion option is followed at once by its paired events column. For proportions
        // independent, the option p1 is followed by kEvents1.
        for (std::size_t i = 0; i < extra.proportions.size() && i < extra.events.size(); ++i)
            if (extra.proportions[i] == f.name) names.push_back(extra.events[i]);
    }
    // The two items columns come after all the options.
    if (extra.items) {
        names.push_back(kItems1);
        names.push_back(kItems2);
    }
    return names;
}

std::string refusalText(const FileRefusal& r) {
    // A row of 0 marks a file-level refusal, so the message stands alone. Otherwise it reads like
    // "row 5 (label), field: message".
    if (!r.row) return r.message;
    std::string where = "row " + std::to_string(r.row);
    if (!r.label.empty()) where += " (" + r.label + ")";
    if (!r.field.empty()) where += ", " + r.field;
    return where + ": " + r.message;
}

std::variant<FileRefusal, StudyFile> readStudyFile(const Records& records,
                                                   std::optional<std::string_view> askedMeasure) {
    using Kind = FileRefusal::Kind;
    // Empty records are refused as having no header.
    if (records.empty()) return refusalOf(Kind::Header, std::string(kNoHeader));
    const auto& header = records.front();
    const Columns columns = columnsOf(header);
    // The three required columns are checked in order, so the first missing one is named.
    for (const auto& [name, at] :
         {std::pair{"study", columns.study}, {"test", columns.test}, {"variant", columns.variant}})
        if (!at)
            return refusalOf(Kind::Header,
                             "the header row has no " + std::string(name) + " column");

    StudyFile file;
    // The row that fixed the variant, quoted when a later row's variant differs.
    std::size_t firstRow = 0;
    // Labels accepted so far with their rows, which labelRefusal checks each new label against.
    std::vector<std::pair<std::string, std::size_t>> labels;  // label, row

    for (std::size_t r = 1; r < records.size(); ++r) {
        const Row cell{records[r]};
        // The row number is 1-based and counts the header as row 1, so records[1] is row 2.
        const std::size_t row = r + 1;
        const std::string label(cell(*columns.study));
        const auto refuse = [&](std::string message, std::string field = {}) {
            FileRefusal r = refusalOf(Kind::Study, std::move(message));
            r.row = row;
            r.label = label;
            r.field = std::move(field);
            return r;
        };

        // 1-2: the test and variant, one for the whole pool, and its measure.
        const auto resolution = resolveVariant(cell(*columns.test), cell(*columns.variant));
        if (const auto* error = std::get_if<std::string>(&resolution)) return refuse(*error);
        const Variant& variant = *std::get<const Variant*>(resolution);
        // The first study row fixes the pool's variant and its measure. An asked measure is
        // matched ignoring case; otherwise the variant's first measure is used.
        if (!file.variant) {
            file.variant = &variant;
            firstRow = row;
            file.measure =
                askedMeasure ? findMeasure(variant, *askedMeasure) : &measuresOf(variant).front();
            if (!file.measure) {
                // The measure refusal carries the variant and no message, so the caller can
                // describe that variant's measures.
                FileRefusal refusal = refusalOf(Kind::Measure, {});
                refusal.variant = &variant;
                return refusal;
            }
        } else if (&variant != file.variant) {
            return refuse(variantName(variant) + " differs from " + variantName(*file.variant) +
                          " in row " + std::to_string(firstRow) +
                          "; a pool holds one test variant");
        }
        // 3: the label.
        if (auto why = labelRefusal(label, labels); !why.empty()) return refuse(std::move(why));
        // 4: stray cells, in header order.
        if (auto why = strayCell(header, columns, cell, variant); !why.empty())
            return refuse(std::move(why));
        // 5: characters, in header order.
        for (const auto& [name, i] : columns.known)
            if (reads(variant, name) && !isFieldText(cell(i)))
                return refuse("column " + name + " " + notFieldText(cell(i)), name);

        StudyText text;
        text.label = label;
        for (const auto& option : variant.options)
            if (const auto at = columns.find(option.name))
                text.entries.set(option.field, cell(*at));
        const auto textOf = [&](std::string_view name) {
            const auto at = columns.find(name);
            // A column missing from the header reads as empty text.
            return at ? std::string(cell(*at)) : std::string();
        };
        const StudyColumns extra = studyColumns(variant);
        if (extra.items) {
            text.items1 = textOf(kItems1);
            text.items2 = textOf(kItems2);
        }
        // 6: the form of a Proportions row.
        if (!extra.events.empty()) {
            // Proportion names with text come first, then event names with text, so the message
            // lists them in that order.
            std::vector<std::string_view> withText;
            for (const auto name : extra.proportions)
                if (!textOf(name).empty()) withText.push_back(name);
            const std::size_t proportionCells = withText.size();
            for (const auto name : extra.events)
                if (!textOf(name).empty()) withText.push_back(name);
            const bool anyCounts = withText.size() > proportionCells;
            if (proportionCells > 0 && anyCounts) {
                std::string list;
                for (const auto name : withText)
                    list += (list.empty() ? "" : ", ") + std::string(name);
                return refuse(extra.events.size() == 2
                                  ? "the row gives both proportions and counts (" + list +
                                        "); give p1 and p2, or events1 and events2"
                                  : "the row gives both a proportion and a count (" + list +
                                        "); give observed or events");
            }
            // A row counts as the counts form if it has any event text, or if it is empty in both
            // forms and the header has the first events column but not the first proportion
            // column.
            text.counts = anyCounts || (proportionCells == 0 && columns.find(extra.events[0]) &&
                                        !columns.find(extra.proportions[0]));
            text.events1 = textOf(extra.events[0]);
            if (extra.events.size() == 2) text.events2 = textOf(extra.events[1]);
        }
        // 7-8: the page's checks and the measure's conditions.
        auto read = readStudy(variant, *file.measure, text);
        if (const auto* refusal = std::get_if<Refusal>(&read))
            return refuse(refusal->message,
                          refusal->field.empty()
                              ? std::string()
                              : std::string(variant.optionNameFor(refusal->field)));
        file.studies.push_back(std::move(std::get<Study>(read)));
        // rows stays parallel to studies, giving each study's file row.
        file.rows.push_back(row);
        labels.emplace_back(label, row);
    }
    // Only successful rows count, and a pool needs at least 2 of them.
    if (file.studies.size() < 2)
        return refusalOf(Kind::Pool, "the pool needs at least 2 studies; the file has " +
                                         std::to_string(file.studies.size()));
    return file;
}

// Lenient: it returns nullopt when the records cannot be shown as one variant's rows, and it does
// none of the page's field checks.
std::optional<StudyRows> studyRows(const Records& records) {
    if (records.empty()) return std::nullopt;
    const auto& header = records.front();
    const Columns columns = columnsOf(header);
    if (!columns.study || !columns.test || !columns.variant) return std::nullopt;
    StudyRows rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Row cell{records[r]};
        const auto resolution = resolveVariant(cell(*columns.test), cell(*columns.variant));
        const auto* found = std::get_if<const Variant*>(&resolution);
        // A row with no variant, or a variant other than the first row's, makes the whole set
        // unusable.
        if (!found || (rows.variant && *found != rows.variant)) return std::nullopt;
        rows.variant = *found;
        if (!strayCell(header, columns, cell, **found).empty()) return std::nullopt;
        rows.labels.emplace_back(cell(*columns.study));
        std::vector<std::string> texts;
        // Texts follow the studyColumnNames order, and a column missing from the header gives
        // empty text.
        for (const auto name : studyColumnNames(**found)) {
            const auto at = columns.find(name);
            texts.emplace_back(at ? cell(*at) : std::string_view());
        }
        rows.texts.push_back(std::move(texts));
    }
    return rows;
}

// It rebuilds the records with the canonical header: study, test and variant, then the variant's
// study columns. Missing texts are padded as empty.
Records studyRecords(const StudyRows& rows) {
    Records records;
    if (!rows.variant) return records;
    const auto names = studyColumnNames(*rows.variant);
    std::vector<std::string> header{"study", "test", "variant"};
    header.insert(header.end(), names.begin(), names.end());
    records.push_back(std::move(header));
    for (std::size_t r = 0; r < rows.labels.size(); ++r) {
        std::vector<std::string> record{rows.labels[r], std::string(rows.variant->test),
                                        std::string(rows.variant->variant)};
        for (std::size_t c = 0; c < names.size(); ++c)
            record.push_back(r < rows.texts.size() && c < rows.texts[r].size() ? rows.texts[r][c]
                                                                               : std::string());
        records.push_back(std::move(record));
    }
    return records;
}

namespace {

void appendCell(std::string& out, std::string_view text) {
    // Cells without a comma, quote, CR or LF are written as they are. Others are quoted, with each
    // quote doubled, so a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

// Writes the canonical records as CSV, leaving out the columns of a Proportions form that no row
// uses.
std::string studyFileText(const StudyRows& rows) {
    if (!rows.variant) return {};
    const Records records = studyRecords(rows);
    const auto names = studyColumnNames(*rows.variant);
    const StudyColumns extra = studyColumns(*rows.variant);
    const auto among = [](std::span<const std::string_view> set, std::string_view name) {
        return std::find(set.begin(), set.end(), name) != set.end();
    };
    // Which forms the rows give: a row with text in neither reads as the
    // proportions' form, so that form's columns go with it.
    bool proportions = false, counts = false;
    for (std::size_t r = 1; r < records.size(); ++r) {
        bool p = false, e = false;
        for (std::size_t c = 0; c < names.size(); ++c) {
            // The offset of 3 skips the study, test and variant columns, which come first in every
            // record.
            if (records[r][c + 3].empty()) continue;
            p |= among(extra.proportions, names[c]);
            e |= among(extra.events, names[c]);
        }
        counts |= e;
        // A row with text in neither form reads as the proportions form, matching readStudyFile.
        proportions |= p || !e;
    }
    // With no counts at all, including when there are no rows, the proportions columns are kept.
    if (!counts) proportions = true;
    // Columns are written by default, and only the two forms' columns can be switched off.
    std::vector<bool> written(records.front().size(), true);
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (among(extra.proportions, names[c])) written[c + 3] = proportions;
        if (among(extra.events, names[c])) written[c + 3] = counts;
    }
    std::string out;
    for (const auto& record : records) {
        bool first = true;
        for (std::size_t c = 0; c < record.size(); ++c) {
            if (!written[c]) continue;
            if (!first) out += ',';
            first = false;
            appendCell(out, record[c]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace brevant::pool
