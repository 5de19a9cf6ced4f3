// Every variant of every page, calculated from arbitrary entry texts. The
// first byte picks the variant; the rest, split at line feeds, fills the
// variant's fields in order (a missing line leaves its field empty, lines
// beyond them go to fields of other variants, which must not matter).
//
// Each outcome must be either a refusal with one of the variant's fixed
// messages, naming one of its fields, or a result column in the documented
// forms. Hangs are caught by the fuzzer's -timeout.
//
// The details of the same entries (with the two lines after the variant's
// fields as the numbers of items) must refuse exactly when the page does,
// give the page's result unchanged, and hold in every field a finite number
// or null, a null only with a reason (an alpha's items may be null when not
// given); the report is there exactly when the exact block is complete.
//
// The three lines after those fill the Details window's row of the
// equivalence test and the Bayes factor: the two bound fields and the prior
// scale; the last byte of the input sets raw or d bounds and the Bayes
// factor check box. An unreadable row gives its message, never a crash;
// a readable one gives the blocks it asks for, with the same rules, and a
// report that starts with the report without them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "CalculateOracle.h"
#include "Details.h"
#include "EvidenceOptions.h"
#include "FuzzChecks.h"
#include "Variants.h"
#include "../tests/support/ByNumber.h"

using fuzzcheck::OracleCase;
using fuzzcheck::require;

namespace {

// Fields of other pages and variants, which the calculation must ignore.
constexpr std::string_view kOtherFields[] = {"n2fld", "r5Fld", "n4fld2", "m2fld", "zzfld"};

template <typename C>
bool contains(const C& c, std::string_view s) {
    return std::find(c.begin(), c.end(), s) != c.end();
}

// "null", "<.0001", or plain decimals: an optional minus, digits, an
// optional point with digits; never an exponent, and never a minus on a
// text that reads as zero.
bool isDetailValueText(std::string_view s) {
    if (s == "null" || s == "<.0001") return true;
    // A Bayes factor beyond 0.0001 to 1e6: "5.506e+45".
    if (const std::size_t e = s.find('e');
        e != std::string_view::npos && e + 2 < s.size() && (s[e + 1] == '+' || s[e + 1] == '-'))
        return isDetailValueText(s.substr(0, e)) &&
               s.substr(e + 2).find_first_not_of("0123456789") == std::string_view::npos;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty()) return false;
    bool digit = false, nonZero = false, point = false;
    for (char c : s) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (fuzzcheck::isDigit(c)) {
            digit = true;
            nonZero |= c != '0';
        } else {
            return false;
        }
    }
    return digit && (!negative || nonZero);
}

bool sameResults(const brevant::Results& a, const brevant::Results& b) {
    return a.df == b.df && a.statistic == b.statistic && a.statisticLabel == b.statisticLabel &&
           a.p == b.p && a.pDoubled == b.pDoubled && a.pLabel == b.pLabel;
}

void checkDetails(const OracleCase& v, const brevant::Outcome& outcome,
                  const brevant::DetailedOutcome& detailed) {
    if (const auto* refusal = std::get_if<brevant::Refusal>(&outcome)) {
        const auto* same = std::get_if<brevant::Refusal>(&detailed);
        require(same && same->message == refusal->message && same->field == refusal->field,
                "details refuse differently from the page", v.name);
        return;
    }
    const auto* d = std::get_if<brevant::DetailedResults>(&detailed);
    require(d != nullptr, "details refuse what the page accepts", v.name);
    require(sameResults(std::get<brevant::Results>(outcome), d->results),
            "the page's result changes with the details", v.name);
    require(!d->details.blocks.empty() && d->details.blocks.front().name == "exact",
            "no exact block first", v.name);
    for (const brevant::DetailBlock& block : d->details.blocks) {
        bool complete = true;
        for (const brevant::DetailField& field : block.fields) {
            const bool text = field.format == brevant::ValueFormat::Label ||
                              field.format == brevant::ValueFormat::Sentence;
            // Not applicable: items not given, the scale of a uniform prior.
            const bool optional =
                field.name == "items" || (block.name == "bayes_factor" && field.name == "scale");
            if (field.value) {
                require(std::isfinite(*field.value), "a field is not finite", field.name);
            } else if (!optional && (!text || field.text.empty())) {
                complete = false;
                require(!block.reason.empty(), "a null field without a reason", field.name);
            }
        }
        require(complete == block.reason.empty(), "a reason on a complete block", block.name);
        for (const brevant::DetailField& field : block.fields) {
            const std::string shown = brevant::formatDetailValue(field);
            if (field.format == brevant::ValueFormat::YesNo)
                require(shown == "yes" || shown == "no" || shown == "null", "yes/no out of form",
                        shown);
            else if (field.format == brevant::ValueFormat::Label ||
                     field.format == brevant::ValueFormat::Sentence)
                require(!shown.empty() && shown.find('\n') == std::string::npos,
                        "label out of form", shown);
            else
                require(isDetailValueText(shown), "value text out of form", shown);
        }
        const std::string line = brevant::detailLine(block);
        require(line.rfind(std::string(block.name) + " ", 0) == 0, "block line out of form", line);
    }
    const brevant::DetailBlock* exact = d->details.block("exact");
    require(d->details.report.has_value() == exact->complete(),
            "a report without a complete exact block, or none with one", v.name);
    const std::string report = brevant::reportLine(d->details);
    require(report.rfind("report ", 0) == 0, "report line out of form", report);
}

}  // namespace

// A table that lacks a variant would leave it unfuzzed without a word.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    require(fuzzcheck::oracleCases().size() == brevant::allVariants().size(),
            "the oracle table and allVariants() differ in size", "");
    for (const brevant::Variant& v : brevant::allVariants())
        require(fuzzcheck::oracleCaseOf(v) != nullptr, "a variant without an oracle row",
                v.heading());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& all = fuzzcheck::oracleCases();
    const OracleCase& v = all[data[0] % all.size()];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < rest.size()) lines.push_back(rest.substr(start));
            break;
        }
        lines.push_back(rest.substr(start, end - start));
        start = end + 1;
    }

    brevant::Entries entries;
    std::size_t line = 0;
    for (; line < lines.size() && line < v.fields.size(); ++line)
        entries.set(v.fields[line], lines[line]);
    for (std::size_t i = 0; line < lines.size() && i < std::size(kOtherFields); ++line, ++i)
        if (!contains(v.fields, kOtherFields[i])) entries.set(kOtherFields[i], lines[line]);

    brevant::DetailOptions options;
    if (v.fields.size() < lines.size()) options.items1 = lines[v.fields.size()];
    if (v.fields.size() + 1 < lines.size()) options.items2 = lines[v.fields.size() + 1];

    const brevant::Outcome outcome = brevant::calculate(v.test, v.variant, entries);
    const brevant::DetailedOutcome plain =
        brevant::calculateWithDetails(v.test, v.variant, entries, options);
    checkDetails(v, outcome, plain);

    const auto lineAt = [&](std::size_t i) {
        return i < lines.size() ? std::string(lines[i]) : std::string();
    };
    const std::size_t row = v.fields.size() + 2;
    if (row < lines.size()) {
        const std::uint8_t flags = data[size - 1];
        brevant::EvidenceRow evidenceRow{lineAt(row), lineAt(row + 1), (flags & 1) != 0,
                                         (flags & 2) != 0, lineAt(row + 2)};
        brevant::DetailOptions asked = options;
        const brevant::Variant& record = brevant::variantOf(v.test, v.variant);
        if (const auto message = brevant::readEvidenceRow(evidenceRow, record, asked)) {
            require(!message->empty() && message->find('\n') == std::string::npos,
                    "an evidence message out of form", *message);
        } else {
            const brevant::DetailedOutcome withEvidence =
                brevant::calculateWithDetails(v.test, v.variant, entries, asked);
            checkDetails(v, outcome, withEvidence);
            if (const auto* a = std::get_if<brevant::DetailedResults>(&plain)) {
                const auto& b = std::get<brevant::DetailedResults>(withEvidence);
                require(
                    a->details.report.has_value() == b.details.report.has_value() &&
                        (!a->details.report || b.details.report->rfind(*a->details.report, 0) == 0),
                    "the report changes with the evidence", v.name);
                require(b.details.blocks.size() >= a->details.blocks.size() &&
                            b.details.blocks.size() <= a->details.blocks.size() + 2,
                        "blocks lost or too many", v.name);
            }
        }
    }

    if (const auto* refusal = std::get_if<brevant::Refusal>(&outcome)) {
        require(contains(v.messages, refusal->message), v.name, refusal->message);
        require(contains(v.fields, refusal->field), v.name, refusal->field);
        return 0;
    }
    const auto& r = std::get<brevant::Results>(outcome);
    require(fuzzcheck::isStatisticText(r.statistic), "statistic out of form", r.statistic);
    require(fuzzcheck::isShownProbability(r.p), "probability out of form", r.p);
    require(r.statistic != "undefined" || r.p == "undefined",
            "a statistic that is not a number has a probability", r.p);
    require(r.statisticLabel == v.statisticLabel, "wrong statistic label", r.statisticLabel);
    require(r.pLabel == v.pLabel, "wrong probability label", r.pLabel);
    require(r.df.has_value() == v.hasDf, "df present or absent wrongly", v.name);
    if (r.df) {
        require(fuzzcheck::isDfText(*r.df), "df out of form", *r.df);
        require((r.df->find(',') != std::string::npos) == v.dfPair, "df pair or single wrongly",
                *r.df);
        for (std::size_t at = 0; at <= r.df->size();) {
            const std::size_t comma = std::min(r.df->find(',', at), r.df->size());
            require(comma - at <= 5 && std::stol(r.df->substr(at, comma - at)) <= 19996,
                    "df beyond the largest N allows", *r.df);
            at = comma + 1;
        }
    }
    return 0;
}
