// The oracle of CalculateFuzz: what each variant is known to take and to
// refuse, written out by hand rather than read from the record, one row a
// variant. The core tests check that it has a row for each record of
// allVariants() (and no other), so a variant added there is fuzzed too.
#pragma once

#include <string_view>
#include <vector>

#include "Variants.h"

namespace fuzzcheck {

using brevant::Test;

struct OracleCase {
    const char* name;
    Test test;
    int variant;
    std::vector<std::string_view> fields;
    std::vector<std::string_view> messages;
    std::string_view statisticLabel;
    std::string_view pLabel;
    bool hasDf;
    bool dfPair;
};

inline const std::vector<OracleCase>& oracleCases() {
    using namespace brevant::variant;
    static const std::vector<OracleCase> all = {
        {"means independent",
         Test::Means,
         Independent,
         {"m1fld", "sd1fld", "n1fld", "m2fld", "sd2fld", "n2fld"},
         {"Please enter the mean of the 1st sample", "Please enter the mean of the 2nd sample",
          "Please enter the standard deviation of the 1st sample",
          "Please enter the standard deviation of the 2nd sample",
          "Please enter the N of the 1st sample", "Please enter the N of the 2nd sample",
          "N for each sample must range from 2-9999"},
         "t",
         "p",
         true,
         false},
        {"means related",
         Test::Means,
         Related,
         {"m1fld", "sd1fld", "n1fld", "m2fld", "sd2fld", "n2fld"},
         {"Please enter the mean of the 1st sample", "Please enter the mean of the 2nd sample",
          "Please enter the standard deviation of the 1st sample",
          "Please enter the standard deviation of the 2nd sample",
          "Please enter the N of the related sample",
          "Please enter the correlation between Sample 1 and Sample 2",
          "N of paired samples must range from 2-9999",
          "Correlation must range from -1.00 thru +1.00"},
         "t",
         "p",
         true,
         false},
        {"means sample/population",
         Test::Means,
         SamplePopulation,
         {"m1fld", "sd1fld", "n1fld", "m2fld"},
         {"Please enter the mean of the sample", "Please enter the mean of the population",
          "Please enter the standard deviation of the sample", "Please enter the N of the sample",
          "N of the sample must range from 2-9999"},
         "t",
         "p",
         true,
         false},
        {"variances independent",
         Test::Variances,
         Independent,
         {"var1Fld", "n1fld1", "var2Fld", "n2fld1"},
         {"Please enter the variance of the 1st sample",
          "Please enter the variance of the 2nd sample", "Please enter the N of the 1st sample",
          "Please enter the N of the 2nd sample", "N for each sample must range from 2-9999"},
         "F",
         "p x 2",
         true,
         true},
        {"variances related",
         Test::Variances,
         Related,
         {"var1Fld", "var2Fld", "n1fld1", "n2fld1"},
         {"Please enter the variance of the 1st sample",
          "Please enter the variance of the 2nd sample", "Please enter the sample size",
          "Please enter the correlation between the two samples", "N must range from 2-9999",
          "Correlation must range from -1.00 thru +1.00"},
         "t",
         "p",
         true,
         false},
        {"correlations independent",
         Test::Correlations,
         Independent,
         {"r2Fld1", "n12fld", "r2Fld2", "n22fld"},
         {"N for each sample must range from 4-9999",
          "r for each sample must range from -.9999 to +.9999"},
         "z",
         "p",
         false,
         false},
        {"correlations related",
         Test::Correlations,
         Related,
         {"r2Fld1", "r2Fld2", "n22fld", "n12fld"},
         {"N must range from 4-9999", "r for each sample must range from -.9999 to +.9999",
          "Correlation must range from -1.00 thru +1.00"},
         "t",
         "p",
         true,
         false},
        {"proportions independent",
         Test::Proportions,
         Independent,
         {"p1fld", "n3fld1", "p2fld", "n3fld2"},
         {"Please enter the proportion of the 1st sample",
          "Please enter the proportion of the 2nd sample", "Please enter the N of the 1st sample",
          "Please enter the N of the 2nd sample", "N for each sample must range from 2-9999",
          "proportion for each sample must range from .0001 to .9999"},
         "z",
         "p",
         false,
         false},
        {"proportions observed-expected",
         Test::Proportions,
         ObservedExpected,
         {"p1fld", "p2fld", "n3fld1"},
         {"Please enter the observed proportion", "Please enter the Expected proportion",
          "Please enter the total N of the observed proportion",
          "N for observed proportion must range from 2-9999",
          "observed proportion must range from .0001 to .9999",
          "expected proportion must range from .0001 to .9999"},
         "z",
         "p",
         false,
         false},
        {"alphas independent",
         Test::Alphas,
         Independent,
         {"a1fld", "n4fld1", "a2fld", "n4fld2"},
         {"Please enter the coefficient alpha of the 1st Test",
          "Please enter the coefficient alpha of the 2nd Test",
          "Please enter the N of the 1st sample", "Please enter the N of the 2nd sample",
          "N for each sample must range from 2-9999",
          "Coefficient alpha for each test must range from .0001 to .9999"},
         "F",
         "p x 2",
         true,
         true},
        {"alphas related",
         Test::Alphas,
         Related,
         {"a1fld", "a2fld", "n4fld1", "n4fld2"},
         {"Please enter the coefficient alpha of the 1st sample",
          "Please enter the coefficient alpha of the 2nd sample",
          "Please enter the N of the 1st sample",
          "Please enter the correlation between the two tests",
          "N for each sample must range from 2-9999",
          "Coefficient alpha for each sample must range from .0001 to .9999",
          "Absolute value of correlation must range from .0001 to .9999"},
         "t",
         "p",
         true,
         false},
        {"aucs independent",
         Test::Aucs,
         Independent,
         {"m5fld1", "sefld1", "m5fld2", "sefld2"},
         {"Please enter the AUC of the 1st sample", "Please enter the AUC of the 2nd sample",
          "Please enter the standard error of the 1st AUC",
          "Please enter the standard error of the 2nd AUC", "SE for each sample must > 0.0001",
          "AUC for each sample must range from .0001 to .9999"},
         "z",
         "p",
         false,
         false},
        {"aucs related",
         Test::Aucs,
         Related,
         {"m5fld1", "sefld1", "m5fld2", "sefld2", "r5Fld"},
         {"Please enter the AUC of the 1st sample", "Please enter the AUC of the 2nd sample",
          "Please enter the standard error of the 1st AUC",
          "Please enter the standard error of the 2nd AUC",
          "Please enter the correlation between AUCs", "SE for each sample must > 0.0001",
          "AUC for each sample must range from .0001 to .9999",
          "Absolute value of correlation must range from .0001 to .9999"},
         "z",
         "p",
         false,
         false},
    };
    return all;
}

// The row of a record, or nullptr.
inline const OracleCase* oracleCaseOf(const brevant::Variant& v) {
    for (const OracleCase& c : oracleCases())
        if (c.test == v.page && c.variant == v.number) return &c;
    return nullptr;
}

}  // namespace fuzzcheck
