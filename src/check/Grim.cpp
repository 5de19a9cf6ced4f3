/*
 * Decides GRIM and GRIMMER in arbitrary-precision integers. checkMeans turns the printed mean into
 * the range of whole sums T it can round from, and gives the nearest possible means when that
 * range is empty. For GRIMMER it walks T upward, looking for a sum of squares Q that lies in the
 * SD's rounding range and has T's parity. readDecimal builds the PrintedNumber that checkMeans
 * takes from command-line text.
 */
#include "Grim.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace brevant::check {
namespace {

using Int = boost::multiprecision::cpp_int;

// Division rounded down and up, for a positive divisor.
Int floorDiv(const Int& a, const Int& b) {
    // cpp_int division truncates, so a negative quotient with a remainder is one too high: -7/2
    // gives -3, corrected to -4.
    Int q = a / b;  // toward zero
    if (a < 0 && q * b != a) --q;
    return q;
}
Int ceilDiv(const Int& a, const Int& b) {
    Int q = a / b;
    if (a > 0 && q * b != a) ++q;
    return q;
}

Int pow10(int k) {
    Int p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// The digits as a whole number (a string with a leading 0 would be read as octal).
Int mantissa(const PrintedNumber& n) {
    const std::size_t first = n.digits.find_first_not_of('0');
    const Int m(first == std::string::npos ? std::string("0") : n.digits.substr(first));
    return n.negative ? Int(-m) : m;
}

// T/U rounded half away from zero to d decimals, as text.
std::string meanText(const Int& t, const Int& u, int d) {
    // Adding U before dividing by 2U gives floor(|T|·10^d/U + 1/2). For N = 28, T = 145 gives
    // 29028/56 = 518, shown as "5.18". A quotient shorter than d + 1 digits is zero-padded, so 5
    // with d = 2 becomes "0.05".
    const Int scaled = abs(t) * pow10(d) * 2 + u;
    const Int r = scaled / (2 * u);
    std::string digits = r.str();
    if (digits.size() <= static_cast<std::size_t>(d))
        digits.insert(0, static_cast<std::size_t>(d) + 1 - digits.size(), '0');
    if (d > 0) digits.insert(digits.size() - static_cast<std::size_t>(d), ".");
    return (t < 0 && r != 0 ? "-" : "") + digits;
}

}  // namespace

std::string_view reasonText(MeanReason reason) {
    switch (reason) {
    case MeanReason::Mean: return "mean";
    case MeanReason::SumOfSquares: return "sum of squares";
    case MeanReason::Parity: return "parity";
    case MeanReason::None: break;
    }
    return {};
}

std::optional<PrintedNumber> readDecimal(std::string_view text, bool sign) {
    PrintedNumber n;
    n.text = std::string(text);
    if (sign && text.starts_with('-')) {
        n.negative = true;
        text.remove_prefix(1);
    }
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            n.digits += c;
            if (point) ++n.decimals;
        } else {
            return std::nullopt;
        }
    }
    if (n.digits.empty() || n.digits.size() > kMaxDigits || n.decimals > kMaxDecimals)
        return std::nullopt;
    // A minus on an all-zero value such as "-0.00" is dropped.
    if (n.negative && n.digits.find_first_not_of('0') == std::string::npos) n.negative = false;
    return n;
}

MeanCheck checkMeans(const PrintedNumber& mean, const std::optional<PrintedNumber>& sd,
                     std::int64_t n, std::int64_t items) {
    MeanCheck out;
    const Int a = mantissa(mean), scale = pow10(mean.decimals);
    const Int u = Int(n) * items;
    // The whole sums T with T/U in [(2a - 1)/(2 10^d), (2a + 1)/(2 10^d)].
    const Int lowSide = (2 * a - 1) * u, highSide = (2 * a + 1) * u;
    // Worked for M = 5.19, N = 28, k = 1: the sides are 1037·28 = 29036 and 1039·28 = 29092, over
    // 200, so first = 146 and last = 145. The range is empty, and T = 145 and T = 146 give the
    // nearest means 5.18 and 5.21.
    const Int first = ceilDiv(lowSide, 2 * scale), last = floorDiv(highSide, 2 * scale);
    // Once U reaches 10^d, the steps of 1/U are no wider than the mean's rounding interval, so a
    // matching sum is expected for every mean.
    out.testable = u < scale;
    if (first > last) {
        out.possible = false;
        out.reason = MeanReason::Mean;
        out.nearest = {meanText(first - 1, u, mean.decimals), meanText(last + 1, u, mean.decimals)};
        return out;
    }
    if (!sd) {
        out.witnessSum = first.str();
        return out;
    }
    out.testable = true;
    // Q in [(N - 1) k^2 S_lo^2 + T^2/N, (N - 1) k^2 S_hi^2 + T^2/N], all over
    // D = 4 10^(2 d_S) N, and Q of T's parity.
    const Int s = mantissa(*sd);
    const Int f = 4 * pow10(2 * sd->decimals);
    const Int c = Int(n) * (n - 1) * items * items;
    // The SD's interval counted in halves of its last digit; an SD printed as zero has 0 as its
    // lower end.
    const Int sLow = s > 0 ? Int(2 * s - 1) : Int(0), sHigh = 2 * s + 1;
    const Int cLow = c * sLow * sLow, cHigh = c * sHigh * sHigh;
    const Int d = f * n;
    bool anyRange = false;
    for (Int t = first; t <= last; ++t) {
        const Int t2 = f * t * t;
        const Int qLow = ceilDiv(cLow + t2, d), qHigh = floorDiv(cHigh + t2, d);
        if (qLow > qHigh) continue;
        anyRange = true;
        Int q = qLow;
        // Each x² has the parity of x, so Q must have T's parity. The % result takes the
        // dividend's sign, hence the test against nonzero.
        if ((q - t) % 2 != 0) ++q;
        if (q <= qHigh) {
            out.witnessSum = t.str();
            out.witnessSumOfSquares = q.str();
            return out;
        }
    }
    out.possible = false;
    // Parity when some T had a Q range but no Q of the right parity in it; sum of squares when no
    // T had a Q range at all.
    out.reason = anyRange ? MeanReason::Parity : MeanReason::SumOfSquares;
    return out;
}

}  // namespace brevant::check
