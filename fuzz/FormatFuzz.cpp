// The two result formats over arbitrary doubles: every double, also the
// infinities, NaNs, negative zero and subnormals, is written in one of the
// documented forms, rounded as printf rounds in the C locale.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzChecks.h"
#include "NumberText.h"

using fuzzcheck::require;

namespace {

std::string printed(double magnitude, int decimals) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, magnitude);
    std::string s(buf);
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return s;
}

void checkOne(double value) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%a", value);

    const std::string stat = brevant::formatStatistic(value);
    require(fuzzcheck::isStatisticText(stat), "statistic text out of form", stat);
    const std::string prob = brevant::formatProbability(value);
    require(fuzzcheck::isProbabilityText(prob), "probability text out of form", prob);

    if (std::isnan(value)) {
        require(stat == "undefined" && prob == "undefined", "NaN not written as undefined", shown);
        return;
    }
    if (std::isinf(value)) {
        const char* expected = value > 0 ? "+inf" : "-inf";
        require(stat == expected && prob == expected, "infinity misnamed", shown);
        return;
    }
    // Finite: the sign, then the digits that printf writes for the magnitude.
    const std::string sign = value < 0 ? "-" : "+";
    require(stat == sign + printed(std::fabs(value), 3), "statistic differs from printf", shown);
    const std::string psign = value < 0 ? "-" : "";
    require(prob == psign + printed(std::fabs(value), 4), "probability differs from printf", shown);

    // Read back, the texts lie within half a unit of their last decimal.
    const double readStat = std::strtod(stat.c_str(), nullptr);
    const double readProb = std::strtod(prob.c_str(), nullptr);
    const double slack = std::fabs(value) * 1e-15;
    require(std::fabs(readStat - value) <= 0.0005 + slack, "statistic off by more than rounding",
            stat);
    require(std::fabs(readProb - value) <= 0.00005 + slack, "probability off by more than rounding",
            prob);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every 8 bytes are one double, bit for bit.
    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        checkOne(value);
    }
    // Short inputs still say something: the text read as a number.
    if (size < sizeof(double)) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        checkOne(std::strtod(text.c_str(), nullptr));
    }
    return 0;
}
