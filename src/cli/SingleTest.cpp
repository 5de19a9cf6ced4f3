#include "SingleTest.h"

#include "Calculations.h"
#include "OutcomeFormat.h"

namespace brevant::cli {

SingleTestOutput runSingleTest(const Command& command) {
    const VariantSpec& variant = *command.variant;
    Entries entries;
    for (const auto& [name, text] : command.options) entries.set(variant.option(name)->field, text);

    SingleTestOutput output;
    const Outcome outcome = calculate(variant.calcTest, variant.calcVariant, entries);
    const bool refused = std::holds_alternative<Refusal>(outcome);
    if (command.json)
        output.out = jsonOutcome(outcome, variant);
    else if (refused)
        output.err = std::get<Refusal>(outcome).message + "\n";
    else
        output.out = plainResults(std::get<Results>(outcome));
    output.status = refused ? 1 : 0;
    return output;
}

}  // namespace brevant::cli
