/*
 * Turns a resolved command into the text of one test run. Each option text is set on its entry
 * field, the core computes with or without details, and the outcome becomes JSON or plain text. A
 * refusal sets status 1. Only in plain form does its message go to the error text; in JSON form
 * the whole outcome, refusal included, goes to out.
 */
#include "CalculateCommand.h"

#include "Calculations.h"
#include "Details.h"
#include "OutcomeFormat.h"

namespace brevant::cli {

CalculateOutput runCalculate(const Command& command) {
    const VariantSpec& variant = *command.variant;
    Entries entries;
    // The option lookup is dereferenced unchecked, so every option name must be one the variant
    // uses, as parseCommandLine checks before building the command.
    for (const auto& [name, text] : command.options) entries.set(variant.option(name)->field, text);

    CalculateOutput output;
    const auto refused = [&](const Refusal& refusal) {
        if (!command.json) output.err = refusal.message + "\n";
        output.status = 1;
    };
    if (command.details) {
        DetailOptions options = command.evidence;
        options.items1 = command.items1;
        options.items2 = command.items2;
        const DetailedOutcome outcome = calculateWithDetails(variant, entries, options);
        if (command.json)
            output.out = jsonDetailedOutcome(outcome, variant);
        else if (const auto* detailed = std::get_if<DetailedResults>(&outcome))
            output.out = plainDetailedResults(*detailed);
        if (const auto* refusal = std::get_if<Refusal>(&outcome)) refused(*refusal);
        return output;
    }
    const Outcome outcome = calculate(variant, entries);
    if (command.json)
        output.out = jsonOutcome(outcome, variant);
    else if (const auto* results = std::get_if<Results>(&outcome))
        output.out = plainResults(*results);
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) refused(*refusal);
    return output;
}

}  // namespace brevant::cli
