#include "OutcomeFormat.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace brevant::cli {
namespace {

using nlohmann::ordered_json;

// A value as JSON writes it: strings escaped, invalid UTF-8 replaced, and
// doubles in the shortest text that reads back to the same double.
std::string dumped(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// An object on one line with a blank after each colon and comma, as our
// users see it in the documentation; objects inside it alike.
std::string spaced(const ordered_json& value) {
    if (!value.is_object()) return dumped(value);
    std::string text = "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
        if (!first) text += ", ";
        first = false;
        text += dumped(ordered_json(key));
        text += ": ";
        text += spaced(member);
    }
    return text + "}";
}

ordered_json legacyObject(const Results& results) {
    ordered_json object = ordered_json::object();
    object["df"] = results.df ? ordered_json(*results.df) : ordered_json(nullptr);
    object["statistic"] = results.statisticLabel;
    object["value"] = results.statistic;
    object["p_label"] = results.pLabel;
    object["p"] = results.p;
    return object;
}

ordered_json refusalObject(const Refusal& refusal, const VariantSpec& variant) {
    ordered_json object = ordered_json::object();
    object["error"] = refusal.message;
    object["field"] = std::string(variant.optionNameFor(refusal.field));
    return object;
}

// A field's value: null when absent; a whole number where the field is a
// count or a df that is one (df of a t test, df1, df2, items, count); else
// the double itself.
ordered_json fieldValue(const DetailField& field) {
    if (field.format == ValueFormat::Label || field.format == ValueFormat::Sentence)
        return field.text.empty() ? ordered_json(nullptr) : ordered_json(field.text);
    if (!field.value || !std::isfinite(*field.value)) return nullptr;
    if (field.format == ValueFormat::YesNo) return *field.value != 0;
    if (field.format == ValueFormat::Integer)
        return static_cast<std::int64_t>(std::llround(*field.value));
    return *field.value;
}

ordered_json detailsObject(const Details& details) {
    ordered_json object = ordered_json::object();
    for (const DetailBlock& block : details.blocks) {
        ordered_json fields = ordered_json::object();
        for (const DetailField& field : block.fields)
            fields[std::string(field.name)] = fieldValue(field);
        if (!block.complete() && !block.reason.empty()) fields["reason"] = block.reason;
        object[std::string(block.name)] = std::move(fields);
    }
    object["report"] = details.report ? ordered_json(*details.report) : ordered_json(nullptr);
    return object;
}

}  // namespace

std::string plainResults(const Results& results) {
    std::string text;
    if (results.df) text += "df " + *results.df + "\n";
    text += results.statisticLabel + " " + results.statistic + "\n";
    text += results.pLabel + " " + results.p + "\n";
    return text;
}

std::string plainDetailedResults(const DetailedResults& detailed) {
    std::string text = plainResults(detailed.results) + "\n";
    for (const DetailBlock& block : detailed.details.blocks) text += detailLine(block) + "\n";
    return text + reportLine(detailed.details) + "\n";
}

std::string jsonOutcome(const Outcome& outcome, const VariantSpec& variant) {
    if (const auto* refusal = std::get_if<Refusal>(&outcome))
        return spaced(refusalObject(*refusal, variant)) + "\n";
    return spaced(legacyObject(std::get<Results>(outcome))) + "\n";
}

std::string jsonDetailedOutcome(const DetailedOutcome& outcome, const VariantSpec& variant) {
    if (const auto* refusal = std::get_if<Refusal>(&outcome))
        return spaced(refusalObject(*refusal, variant)) + "\n";
    const auto& detailed = std::get<DetailedResults>(outcome);
    ordered_json object = legacyObject(detailed.results);
    object["details"] = detailsObject(detailed.details);
    return spaced(object) + "\n";
}

std::string compactDetails(const Details& details) { return dumped(detailsObject(details)); }

}  // namespace brevant::cli
