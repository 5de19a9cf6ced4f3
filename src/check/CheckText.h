// Checking a whole text: the scanner, the verdicts and the means together,
// the records in the order of the text with their counts, and the texts
// that the command line and the desktop print for them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "Found.h"
#include "Grim.h"
#include "Judge.h"
#include "Scanner.h"

namespace brevant::check {

// A mean, or a mean and SD, checked by GRIM or GRIMMER: from the text (with
// its place) or from an option (with the option and its value).
struct MeanRecord {
    std::optional<Place> start, end;
    std::string option;  // "--grim 5.19,28"; empty for a text's triple
    std::string text;    // as found, or "5.19, N = 28" for an option
    PrintedNumber mean;
    std::optional<PrintedNumber> sd;
    std::int64_t n = 0, items = 1;
    MeanCheck check;
};

using Record = std::variant<TestRecord, MeanRecord>;
using RecordSink = std::function<void(const Record&)>;

struct Summary {
    std::uint64_t consistent = 0, inconsistent = 0, decisionInconsistent = 0;
    std::uint64_t possible = 0, impossible = 0;
    std::uint64_t notUtf8Bytes = 0;
    bool means = false;  // means were asked for (--means, --grim, --grimmer)

    void count(const Record& record);
    bool flagged() const { return inconsistent + decisionInconsistent + impossible > 0; }
};

struct CheckOptions {
    double alpha = 0.05;
    bool means = false;
    std::int64_t items = 1;
};

// Checks a text that arrives in pieces; each record goes to the sink as soon
// as its sentence is complete.
class TextCheck {
public:
    TextCheck(CheckOptions options, RecordSink sink);
    TextCheck(const TextCheck&) = delete;  // the scanner's sink points at this object
    TextCheck& operator=(const TextCheck&) = delete;
    void feed(std::string_view bytes);
    void finish();
    const Summary& summary() const { return summary_; }
    std::optional<std::uint64_t> nulByte() const { return scanner_.nulByte(); }

private:
    void take(Found&& found);
    CheckOptions options_;
    RecordSink sink_;
    Scanner scanner_;
    FoundSink foundSink_;
    Summary summary_;
};

// A mean (and SD) given as an option, checked.
MeanRecord optionRecord(std::string option, const PrintedNumber& mean,
                        const std::optional<PrintedNumber>& sd, std::int64_t n, std::int64_t items);

// Input that is not text, known by its first bytes.
enum class NotText { Pdf, Zip, Utf16 };
// The kind, from the first bytes; needs 5 bytes unless the input is shorter.
std::optional<NotText> sniff(std::string_view firstBytes);
// "FILE: this is a PDF file, not text: ...", with the name as given.
std::string notTextMessage(NotText kind, std::string_view file);
std::string nulMessage(std::string_view file, std::uint64_t byte);

// One record as a plain line and as a JSON object (each without a line end).
std::string plainLine(const Record& record, std::string_view source);
std::string jsonLine(const Record& record);
std::string plainSummary(const Summary& summary);
// source: absent for --grim and --grimmer.
std::string jsonSummary(const Summary& summary, const std::optional<std::string>& source);

// The detail of a GRIM or GRIMMER record: "GRIM: 140/28", "GRIM: nearest
// possible 5.18 and 5.21", ...
std::string meanDetail(const MeanRecord& record);

// Copy as CSV (RFC 4180, LF line ends): the header and one row a record, the
// place as "line:column" (an option record: the option), numbers at full
// precision as in the JSON. A reported statistic or p compared with "<" or
// ">" keeps its comparison ("<0.001", "ns"), so that no row reads as exact
// what the text gave as a bound. GRIM and GRIMMER rows leave the test
// columns empty and put their detail under notes.
std::string csvHeader();
std::string csvRow(const Record& record);

// A p as the details print it: ".0362", "<.0001", "1.0000".
std::string pText(double p);
std::string_view verdictText(Verdict verdict);
// How a statistic or p was given: "=", "<", ">" or "ns".
std::string_view comparisonText(Comparison c);

}  // namespace brevant::check
