/*
 * Turns what the scanner finds in a text into output records and renders them. TextCheck takes
 * bytes through feed(), which may be called many times, then finish() once; the scanner hands each
 * find to take(), which judges a test or checks a mean, counts the record in the summary and
 * passes it to the sink. plainLine, jsonLine and csvRow each render one record as one line, and
 * plainSummary and jsonSummary render the counts. sniff, notTextMessage and nulMessage give
 * one-line messages for input that is not text. JSON is built by hand from Object and jsonString.
 */
#include "CheckText.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "DetailsCommon.h"
#include "NumberText.h"

namespace brevant::check {
namespace {

// JSON has no NaN or infinity, so any value that is not finite becomes null. std::to_chars without
// a precision writes the shortest text that reads back to the same double, e.g. 0.1 gives "0.1",
// not "0.10000000000000001".
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest that reads back
    return std::string(buf, res.ptr);
}

// A missing value is written as null, the same as one that is not finite.
std::string number(const std::optional<double>& v) { return v ? number(*v) : "null"; }

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Gives an empty text for a value outside the enum.
std::string_view familyText(Family f) {
    switch (f) {
    case Family::t: return "t";
    case Family::F: return "F";
    case Family::r: return "r";
    case Family::chi2: return "chi2";
    case Family::z: return "z";
    case Family::Q: return "Q";
    }
    return {};
}

std::string_view tailText(Tail t) {
    switch (t) {
    case Tail::Two: return "two";
    case Tail::One: return "one";
    case Tail::Upper: return "upper";
    }
    return {};
}

// Members are written "name": value, separated by ", ", as one line.
class Object {
public:
    // Values go in as they are, so the caller must pass valid JSON: strings through jsonString,
    // numbers through number or std::to_string. text_ holds only "{" until the first member, so a
    // size above 1 means a separator is needed.
    Object& add(std::string_view name, const std::string& json) {
        text_ += (text_.size() > 1 ? ", " : "") + jsonString(name) + ": " + json;
        return *this;
    }
    // Appends the closing brace without changing text_, so str() can be called more than once.
    std::string str() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};

// A mean given as an option has no place in the text, so its line and column are null.
std::string placeJson(const std::optional<Place>& p, bool line) {
    if (!p) return "null";
    return std::to_string(line ? p->line : p->column);
}

std::string printedJson(const PrintedNumber& n) {
    return Object()
        .add("text", jsonString(n.text))
        .add("decimals", std::to_string(n.decimals))
        .str();
}

}  // namespace

std::string_view comparisonText(Comparison c) {
    switch (c) {
    case Comparison::Equal: return "=";
    case Comparison::Less: return "<";
    case Comparison::Greater: return ">";
    case Comparison::Ns: return "ns";
    }
    return {};
}

// ---- Counting and checking -----------------------------------------------------

void Summary::count(const Record& record) {
    // A test record is counted by its verdict, a mean record by whether its check found it
    // possible.
    if (const auto* t = std::get_if<TestRecord>(&record)) {
        switch (t->verdict) {
        case Verdict::Consistent: ++consistent; break;
        case Verdict::Inconsistent: ++inconsistent; break;
        case Verdict::DecisionInconsistent: ++decisionInconsistent; break;
        }
    } else {
        ++(std::get<MeanRecord>(record).check.possible ? possible : impossible);
    }
}

// The lambda holds this, so every find the scanner reports reaches this object's take().
// summary_.means keeps whether mean checks are on; plainSummary writes the means part only then.
TextCheck::TextCheck(CheckOptions options, RecordSink sink)
    : options_(options),
      sink_(std::move(sink)),
      scanner_(options.means),
      foundSink_([this](Found&& f) { take(std::move(f)); }) {
    summary_.means = options.means;
}

// judge() may return no record; such a find is dropped and not counted.
void TextCheck::take(Found&& found) {
    if (auto* t = std::get_if<FoundTest>(&found)) {
        auto record = judge(std::move(*t), options_.alpha);
        if (!record) return;
        const Record r = std::move(*record);
        summary_.count(r);
        sink_(r);
        return;
    }
    auto& m = std::get<FoundMeans>(found);
    // Skips a mean whose n times items would exceed kMaxValues; dividing instead of multiplying
    // keeps the test from overflowing.
    if (m.n > kMaxValues / options_.items) return;
    MeanRecord rec;
    rec.start = m.start;
    rec.end = m.end;
    rec.text = std::move(m.text);
    rec.mean = m.mean;
    rec.sd = m.sd;
    rec.n = m.n;
    rec.items = options_.items;
    rec.check = checkMeans(rec.mean, rec.sd, rec.n, rec.items);
    const Record r = std::move(rec);
    summary_.count(r);
    sink_(r);
}

// The scanner's running count of bytes that are not UTF-8 replaces the summary's, so the summary
// is current after every call.
void TextCheck::feed(std::string_view bytes) {
    scanner_.feed(bytes, foundSink_);
    summary_.notUtf8Bytes = scanner_.notUtf8Bytes();
}

// Lets the scanner report what it still holds at the end of input, so finish() must follow the
// last feed() for the counts to be complete.
void TextCheck::finish() {
    scanner_.finish(foundSink_);
    summary_.notUtf8Bytes = scanner_.notUtf8Bytes();
}

// Builds a mean record from options that have no place in a text. Its text is written from the
// parts: mean "2.5", SD "1.1", N 10 and 3 items give "2.5, SD 1.1, N = 10, 3 items"; the items
// part appears only when items is above 1.
MeanRecord optionRecord(std::string option, const PrintedNumber& mean,
                        const std::optional<PrintedNumber>& sd, std::int64_t n,
                        std::int64_t items) {
    MeanRecord rec;
    rec.option = std::move(option);
    rec.text = mean.text + (sd ? ", SD " + sd->text : "") + ", N = " + std::to_string(n) +
               (items > 1 ? ", " + std::to_string(items) + " items" : "");
    rec.mean = mean;
    rec.sd = sd;
    rec.n = n;
    rec.items = items;
    rec.check = checkMeans(mean, sd, n, items);
    return rec;
}

// ---- Input that is not text ------------------------------------------------------

std::optional<NotText> sniff(std::string_view b) {
    if (b.starts_with("%PDF-")) return NotText::Pdf;
    if (b.starts_with(std::string_view("PK\x03\x04", 4))) return NotText::Zip;
    if (b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF")) return NotText::Utf16;
    return std::nullopt;
}

// Each message names the file and says how to turn it into UTF-8 text.
std::string notTextMessage(NotText kind, std::string_view file) {
    const std::string f(file);
    switch (kind) {
    case NotText::Pdf:
        return f + ": this is a PDF file, not text: convert it first, e.g. pdftotext " + f + " -";
    case NotText::Zip:
        return f +
               ": this is a ZIP archive (such as DOCX or ODT), not text: save it as plain "
               "text first";
    case NotText::Utf16:
        return f +
               ": this is UTF-16 text: convert it to UTF-8 first, e.g. iconv -f UTF-16 -t "
               "UTF-8 " +
               f;
    }
    return f;
}

std::string nulMessage(std::string_view file, std::uint64_t byte) {
    return std::string(file) + ": binary data, not text (a NUL byte at byte " +
           std::to_string(byte) + ")";
}

// ---- Texts ---------------------------------------------------------------------

std::string meanDetail(const MeanRecord& m) {
    const MeanCheck& c = m.check;
    if (c.reason == MeanReason::Mean)
        return "GRIM: nearest possible " + c.nearest->first + " and " + c.nearest->second;
    if (c.reason == MeanReason::SumOfSquares)
        return "GRIMMER: no whole-number sum of squares fits SD " + m.sd->text;
    if (c.reason == MeanReason::Parity)
        return "GRIMMER: every sum of squares that fits has the wrong parity";
    if (m.sd) return "GRIMMER: sum " + *c.witnessSum + ", sum of squares " + *c.witnessSumOfSquares;
    const std::string u = std::to_string(m.n * m.items);
    if (!c.testable)
        return "GRIM: any mean with " + std::to_string(m.mean.decimals) +
               " decimals is possible for " + u + " values";
    return "GRIM: " + *c.witnessSum + "/" + u;
}

// A p below 0.00005 would print as 0.0000 at four decimals, so it is written "<.0001". Otherwise
// the leading zero is dropped: 0.0321 gives ".0321", while 1 stays "1.0000".
std::string pText(double p) {
    if (p < 0.00005) return "<.0001";
    const std::string s = fixedText(p, 4);
    return s[0] == '0' ? s.substr(1) : s;
}

std::string_view verdictText(Verdict v) {
    switch (v) {
    case Verdict::Consistent: return "consistent";
    case Verdict::Inconsistent: return "inconsistent";
    case Verdict::DecisionInconsistent: return "decision-inconsistent";
    }
    return {};
}

// Writes source:line:column, the verdict, the text found, the recomputed p with its range, and the
// notes in brackets when there are any.
std::string plainLine(const Record& record, std::string_view source) {
    if (const auto* t = std::get_if<TestRecord>(&record)) {
        const FoundTest& f = t->found;
        std::string s = std::string(source) + ":" + std::to_string(f.start.line) + ":" +
                        std::to_string(f.start.column) + ": " +
                        std::string(verdictText(t->verdict)) + ": " + f.text +
                        " (p = " + pText(t->p) + (t->tail == Tail::One ? " one-sided" : "") + ", " +
                        pText(t->pMin) + " to " + pText(t->pMax) + ")";
        if (!t->notes.empty()) {
            s += " [";
            for (std::size_t k = 0; k < t->notes.size(); ++k) s += (k ? "; " : "") + t->notes[k];
            s += "]";
        }
        return s;
    }
    const auto& m = std::get<MeanRecord>(record);
    // A mean without a place in the text is located by its option name instead.
    const std::string where = m.start ? std::string(source) + ":" + std::to_string(m.start->line) +
                                            ":" + std::to_string(m.start->column)
                                      : m.option;
    return where + ": " + (m.check.possible ? "possible" : "impossible") + ": " + m.text + " (" +
           meanDetail(m) + ")";
}

std::string jsonLine(const Record& record) {
    if (const auto* t = std::get_if<TestRecord>(&record)) {
        const FoundTest& f = t->found;
        std::string df = "[";
        for (std::size_t k = 0; k < f.df.size(); ++k) df += (k ? ", " : "") + number(f.df[k]);
        df += "]";
        const bool ns = f.pComparison == Comparison::Ns;
        std::string notes = "[";
        for (std::size_t k = 0; k < t->notes.size(); ++k)
            notes += (k ? ", " : "") + jsonString(t->notes[k]);
        notes += "]";
        // Extra members depend on the family: t and z get both one-sided p values, r gets the
        // confidence interval, and chi2 gets w only when an n was found.
        Object also;
        if (f.family == Family::t || f.family == Family::z)
            also.add("p_greater", number(t->pGreater)).add("p_less", number(t->pLess));
        else if (f.family == Family::r)
            also.add("ci_lower", number(t->ciLower)).add("ci_upper", number(t->ciUpper));
        else if (f.family == Family::chi2 && f.n)
            also.add("w", number(t->w));
        // A p reported as "ns" has no value, so its value and decimals are null. The p's decimals
        // are its decimals minus its exponent, e.g. 1 and -5 give 6. one_sided_marker is true only
        // when a one-sided marker was found and no two-sided one.
        return Object()
            .add("kind", "\"test\"")
            .add("line", std::to_string(f.start.line))
            .add("column", std::to_string(f.start.column))
            .add("end_line", std::to_string(f.end.line))
            .add("end_column", std::to_string(f.end.column))
            .add("text", jsonString(f.text))
            .add("family", jsonString(familyText(f.family)))
            .add("label", jsonString(f.label))
            .add("df", df)
            .add("n", f.n ? std::to_string(*f.n) : "null")
            .add("statistic", Object()
                                  .add("comparison", jsonString(comparisonText(f.statComparison)))
                                  .add("value", number(printedValue(f.statistic)))
                                  .add("decimals", std::to_string(f.statistic.decimals))
                                  .str())
            .add("p",
                 Object()
                     .add("comparison", jsonString(comparisonText(f.pComparison)))
                     .add("value", ns ? "null" : number(printedValue(f.p)))
                     .add("decimals", ns ? "null" : std::to_string(f.p.decimals - f.p.exponent))
                     .str())
            .add("recomputed", Object()
                                   .add("p", number(t->p))
                                   .add("p_min", number(t->pMin))
                                   .add("p_max", number(t->pMax))
                                   .add("tail", jsonString(tailText(t->tail)))
                                   .str())
            .add("one_sided_marker", f.oneSidedMarker && !f.twoSidedMarker ? "true" : "false")
            .add("verdict", jsonString(verdictText(t->verdict)))
            .add("notes", notes)
            .add("report", t->report ? jsonString(*t->report) : "null")
            .add("also", also.str())
            .str();
    }
    const auto& m = std::get<MeanRecord>(record);
    const MeanCheck& c = m.check;
    Object o;
    // The kind is "grimmer" when an SD was given, "grim" otherwise.
    o.add("kind", m.sd ? "\"grimmer\"" : "\"grim\"")
        .add("line", placeJson(m.start, true))
        .add("column", placeJson(m.start, false))
        .add("end_line", placeJson(m.end, true))
        .add("end_column", placeJson(m.end, false))
        .add("option", m.option.empty() ? "null" : jsonString(m.option))
        .add("text", jsonString(m.text))
        .add("mean", printedJson(m.mean));
    // Unlike the other members, sd is left out, not written as null, when there is none.
    if (m.sd) o.add("sd", printedJson(*m.sd));
    // reason is null for MeanReason::None, and the witness's sum_of_squares is null when only a
    // sum was found.
    o.add("n", std::to_string(m.n))
        .add("items", std::to_string(m.items))
        .add("verdict", c.possible ? "\"possible\"" : "\"impossible\"")
        .add("testable", c.testable ? "true" : "false")
        .add("reason", c.reason == MeanReason::None ? "null" : jsonString(reasonText(c.reason)))
        .add("nearest", c.nearest ? "[" + jsonString(c.nearest->first) + ", " +
                                        jsonString(c.nearest->second) + "]"
                                  : "null")
        .add("witness", c.witnessSum
                            ? Object()
                                  .add("sum", *c.witnessSum)
                                  .add("sum_of_squares",
                                       c.witnessSumOfSquares ? *c.witnessSumOfSquares : "null")
                                  .str()
                            : "null");
    return o.str();
}

// The means part appears only when mean checks are on, and the count of bytes that are not UTF-8
// only when it is above zero.
std::string plainSummary(const Summary& s) {
    std::string out =
        "summary: " + std::to_string(s.consistent + s.inconsistent + s.decisionInconsistent) +
        " results: " + std::to_string(s.consistent) + " consistent, " +
        std::to_string(s.inconsistent) + " inconsistent, " +
        std::to_string(s.decisionInconsistent) + " decision-inconsistent";
    if (s.means)
        out += "; " + std::to_string(s.possible + s.impossible) +
               " means: " + std::to_string(s.possible) + " possible, " +
               std::to_string(s.impossible) + " impossible";
    if (s.notUtf8Bytes > 0) out += "; " + std::to_string(s.notUtf8Bytes) + " bytes not UTF-8";
    return out;
}

// Thirteen columns, in the order of the thirteen cells that csvRow writes for either kind of
// record.
std::string csvHeader() {
    return "where,found,test,df,statistic,reported_p,recomputed_p,p_min,p_max,tail,verdict,notes,"
           "report";
}

std::string csvRow(const Record& record) {
    // A cell is quoted only when it holds a comma, quote, carriage return or line feed; a quote
    // inside is doubled, so a"b becomes "a""b".
    const auto field = [](std::string_view s) {
        if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
        std::string out = "\"";
        for (const char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    };
    const auto row = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t k = 0; k < cells.size(); ++k) out += (k ? "," : "") + field(cells[k]);
        return out;
    };
    // An exact value is written bare; any other comparison is put in front, so "<" and 0.001 give
    // "<0.001".
    const auto bounded = [](Comparison c, const std::string& value) {
        return c == Comparison::Equal ? value : std::string(comparisonText(c)) + value;
    };
    if (const auto* t = std::get_if<TestRecord>(&record)) {
        const FoundTest& f = t->found;
        std::string df, notes;
        // Several df are joined with ", ", so the cell is quoted whenever it holds more than one.
        for (std::size_t k = 0; k < f.df.size(); ++k) df += (k ? ", " : "") + number(f.df[k]);
        for (std::size_t k = 0; k < t->notes.size(); ++k) notes += (k ? "; " : "") + t->notes[k];
        const bool ns = f.pComparison == Comparison::Ns;
        return row({std::to_string(f.start.line) + ":" + std::to_string(f.start.column), f.text,
                    f.label, df, bounded(f.statComparison, number(printedValue(f.statistic))),
                    ns ? "ns" : bounded(f.pComparison, number(printedValue(f.p))), number(t->p),
                    number(t->pMin), number(t->pMax), std::string(tailText(t->tail)),
                    std::string(verdictText(t->verdict)), notes, t->report ? *t->report : ""});
    }
    const auto& m = std::get<MeanRecord>(record);
    // Unlike plainLine, the place has no source name, and a mean without one is located by its
    // option name.
    const std::string where =
        m.start ? std::to_string(m.start->line) + ":" + std::to_string(m.start->column) : m.option;
    // A mean row leaves the test columns empty and puts its kind in the test column and its detail
    // in the notes column.
    return row({where, m.text, m.sd ? "grimmer" : "grim", "", "", "", "", "", "", "",
                m.check.possible ? "possible" : "impossible", meanDetail(m), ""});
}

// The means counts are always written, even when mean checks are off; source is null when none is
// given.
std::string jsonSummary(const Summary& s, const std::optional<std::string>& source) {
    return Object()
        .add("kind", "\"summary\"")
        .add("source", source ? jsonString(*source) : "null")
        .add("results", std::to_string(s.consistent + s.inconsistent + s.decisionInconsistent))
        .add("consistent", std::to_string(s.consistent))
        .add("inconsistent", std::to_string(s.inconsistent))
        .add("decision_inconsistent", std::to_string(s.decisionInconsistent))
        .add("means", std::to_string(s.possible + s.impossible))
        .add("possible", std::to_string(s.possible))
        .add("impossible", std::to_string(s.impossible))
        .add("not_utf8_bytes", std::to_string(s.notUtf8Bytes))
        .str();
}

}  // namespace brevant::check
