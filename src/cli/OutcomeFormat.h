// The forms in which brevant-calc writes the outcome of one test: the plain
// result column and the one-line JSON object, each with or without the
// details, and the compact details object of a batch row.
#pragma once

#include <string>

#include "Calculations.h"
#include "Details.h"
#include "TestCatalog.h"

namespace brevant::cli {

// The result column as the desktop program shows it, a line each:
// "df 24\nt -.425\np .6747\n" (no df line where the test shows none).
std::string plainResults(const Results& results);

// The result column, an empty line, a line for each block of the details
// ("cohens_d estimate=-0.1672 ci_lower=-0.9379 ci_upper=0.6070") and the
// report line.
std::string plainDetailedResults(const DetailedResults& detailed);

// {"df": "24", "statistic": "t", "value": "-.425", "p_label": "p", "p": ".6747"}
// or, for a refusal, {"error": "...", "field": "n1"} with the option that
// stands for the field that gets the focus. One line, ending in a newline.
std::string jsonOutcome(const Outcome& outcome, const VariantSpec& variant);

// The same object with one more member, "details": an object with a member
// for each block and the member "report". A refusal has no details.
std::string jsonDetailedOutcome(const DetailedOutcome& outcome, const VariantSpec& variant);

// The details object on one line without blanks, for the details column of
// a batch: {"exact":{"statistic":-0.4249127432026095,"df":24,...},...,"report":"..."}
std::string compactDetails(const Details& details);

}  // namespace brevant::cli
