// The two entry points of each variant (its page result, and its result
// with the details and evidence), made once from its reading, its page result
// and its details, so that every figure of a variant starts from one checked
// reading. The variant's record (Variants.cpp) holds them.
#pragma once

#include <utility>

#include "Calculations.h"
#include "Details.h"
#include "Inputs.h"

namespace brevant::calc {

// ---- The equivalence test and the Bayes factor (beside each variant's details)

// Appends the equivalence and bayes_factor blocks that the options ask for,
// after the variant's own blocks, and their clauses to the report. With
// neither option the details are left as they are.
void addEvidence(Details& details, const MeansIndependentInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const MeansRelatedInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const MeansSampleInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const VariancesIndependentInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const VariancesRelatedInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const CorrelationsIndependentInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const CorrelationsRelatedInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const ProportionsIndependentInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const ProportionsObservedInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const AlphasIndependentInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const AlphasRelatedInputs& in, const DetailOptions& o);
void addEvidence(Details& details, const AucsInputs& in, const DetailOptions& o);

// ---- The two entry points -------------------------------------------------

// The page's result alone, or with its details.
template <typename In, typename ResultsFn>
Outcome pageOutcome(const Read<In>& read, ResultsFn results) {
    if (const auto* refusal = std::get_if<Refusal>(&read)) return *refusal;
    return results(std::get<In>(read));
}

// The details of a variant, then its equivalence test and Bayes factor when
// the options ask for them (Evidence.h).
template <typename In, typename ResultsFn, typename DetailsFn>
DetailedOutcome detailedOutcome(const Read<In>& read, ResultsFn results, DetailsFn details,
                                const DetailOptions& options) {
    if (const auto* refusal = std::get_if<Refusal>(&read)) return *refusal;
    const In& in = std::get<In>(read);
    Details d = details(in);
    addEvidence(d, in, options);
    return DetailedResults{results(in), std::move(d)};
}

// The two entry points of a variant, made from its reading, its page result
// and its details; the variant's record (Variants.cpp) holds them.
struct VariantFunctions {
    Outcome (*calculate)(const Entries&);
    DetailedOutcome (*detailed)(const Entries&, const DetailOptions&);
};

template <auto read, auto results, auto details>
constexpr VariantFunctions variantFunctions() {
    return {[](const Entries& e) -> Outcome { return pageOutcome(read(e), results); },
            [](const Entries& e, const DetailOptions& options) -> DetailedOutcome {
                return detailedOutcome(
                    read(e), results,
                    [&](const auto& in) {
                        if constexpr (requires { details(in, options); })
                            return details(in, options);
                        else
                            return details(in);
                    },
                    options);
            }};
}

// ---- The entry points of each variant ---------------------------------------

extern const VariantFunctions meansIndependent, meansRelated, meansSamplePopulation;
extern const VariantFunctions variancesIndependent, variancesRelated;
extern const VariantFunctions correlationsIndependent, correlationsRelated;
extern const VariantFunctions proportionsIndependent, proportionsObservedExpected;
extern const VariantFunctions alphasIndependent, alphasRelated;
extern const VariantFunctions aucsIndependent, aucsRelated;

}  // namespace brevant::calc
