#include "Details.h"

#include <cmath>

#include "DetailsCommon.h"
#include "Evidence.h"
#include "NumberText.h"

namespace brevant {

bool DetailBlock::complete() const {
    for (const DetailField& f : fields)
        if (!f.value && f.text.empty() && !f.optional) return false;
    return true;
}

bool DetailBlock::unavailable() const {
    for (const DetailField& f : fields)
        if (f.value || !f.text.empty()) return false;
    return true;
}

ItemsCount readItems(std::string_view text) {
    if (text.empty()) return {};
    const std::int64_t k = readCount(text);
    return {k, k >= kItemsMin && k <= kItemsMax};
}

const DetailField* DetailBlock::field(std::string_view fieldName) const {
    for (const DetailField& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::optional<double> DetailBlock::value(std::string_view fieldName) const {
    const DetailField* f = field(fieldName);
    return f ? f->value : std::nullopt;
}

const DetailBlock* Details::block(std::string_view blockName) const {
    for (const DetailBlock& b : blocks)
        if (b.name == blockName) return &b;
    return nullptr;
}

std::string formatDetailValue(const DetailField& field) {
    if (field.format == ValueFormat::Label || field.format == ValueFormat::Sentence)
        return field.text.empty() ? "null" : field.text;
    if (!field.value) return "null";
    const double v = *field.value;
    switch (field.format) {
    case ValueFormat::Probability: {
        if (v < 0.00005) return "<.0001";
        return dropLeadingZero(fixedText(v, 4));  // "1.0000" keeps its digit
    }
    case ValueFormat::Statistic: return fixedText(v, 3);
    case ValueFormat::Integer: return fixedText(v, 0);
    case ValueFormat::WelchDf: return fixedText(v, 2);
    case ValueFormat::Number: return fixedText(v, 4);
    case ValueFormat::BayesFactor: return calc::bayesFactorText(v);
    case ValueFormat::YesNo: return v != 0 ? "yes" : "no";
    case ValueFormat::Label:
    case ValueFormat::Sentence: break;
    }
    return fixedText(v, 4);
}

std::string detailLine(const DetailBlock& block) {
    std::string line(block.name);
    if (block.unavailable()) return line + " unavailable: " + block.reason;
    for (const DetailField& f : block.fields) {
        if (f.format == ValueFormat::Sentence) continue;  // JSON only
        line += ' ';
        line += f.name;
        line += '=';
        line += formatDetailValue(f);
    }
    if (!block.reason.empty()) line += " (" + block.reason + ")";
    return line;
}

std::string reportLine(const Details& details) {
    if (details.report) return "report " + *details.report;
    return "report unavailable: " + details.reportReason;
}

}  // namespace brevant
