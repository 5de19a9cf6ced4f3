#include "ProbModule.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ProbModule {
namespace {

constexpr double kCap = 0.9999;
constexpr double kBelowCap = 0.99999;  // set for |t| < kTinyT and z = 0
constexpr double kTinyT = 0.00009;
constexpr double kOddFactor = 0.36338023;  // 1 - 2/pi, cut to eight decimals
constexpr double kAsymptoticZ = 6.8;
constexpr double kInvSqrt2Pi = 0.3989422804014327;
constexpr double kCorrA = 0.22;
constexpr double kCorrB = 0.704;
constexpr double kCorrC = 3;
constexpr double kTolOneDf = 0.00001;
constexpr double kTol = 0.001;
constexpr double kLanczos[6] = {76.18009173,  -86.50532033, 24.01409822,
                                -1.231739516, 0.00120858,   -0.000005364};
constexpr double kLanczosScale = 2.506628275;  // sqrt(2 pi), ten digits
constexpr double kLanczosShift = 5.5;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The largest df of the domain (see the header).
constexpr double kMaxDf = 1000000;

// Whether df, truncated toward zero, lies in lowest..kMaxDf. False for NaN.
bool dfInDomain(double df, double lowest) { return df > lowest - 1 && df < kMaxDf + 1; }

double cap(double p) { return p > kCap ? kCap : p; }

// Whether adding this term, and so every later one, leaves the sum of the t
// series as it is. Each term is the one before times c * c * j / (j + 1) with
// 0 <= c <= 1, and each of those roundings is monotone, so no term is larger
// than the one before it, and the sum never falls. Once A + term rounds to A,
// A + a smaller term rounds to A as well: the remaining passes would add
// nothing, and leaving the loop there gives the very bits of the full loop.
// (In the tail, with |t| large against sqrt(df), this is after a few passes
// instead of up to half a million.)
bool addsNothing(double A, double term) { return A + term == A; }

}  // namespace

double tprob(double t, double df) {
    if (std::isnan(t) || !dfInDomain(df, 0)) return kNaN;
    const std::int64_t n = static_cast<std::int64_t>(df);  // truncated toward zero
    const double nd = static_cast<double>(n);
    const double a = std::fabs(t);

    const double theta = std::atan(a / std::sqrt(nd));
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const std::int64_t odd = static_cast<std::int64_t>(nd - 2 * std::floor(nd / 2));

    double A;
    if (odd != 0) {
        A = theta;
        if (n != 1) {
            double term = s * c;
            A = A + term;
            if (n != 3) {
                const std::int64_t k = (n - 3) / 2;
                for (std::int64_t i = 1; i <= k; ++i) {
                    term =
                        term * c * c * static_cast<double>(2 * i) / static_cast<double>(2 * i + 1);
                    if (addsNothing(A, term)) break;
                    A = A + term;
                }
            }
        }
        A = (1 - static_cast<double>(odd) * kOddFactor) * A;
    } else {
        A = s;
        if (n != 2) {
            double term = s;
            const std::int64_t k = (n - 2) / 2;
            for (std::int64_t i = 1; i <= k; ++i) {
                term = term * c * c * static_cast<double>(2 * i - 1) / static_cast<double>(2 * i);
                if (addsNothing(A, term)) break;
                A = A + term;
            }
        }
    }

    double p = (1 - 0.5 * (1 + A)) * 2;
    // Far in the tail the rounding of the sum can leave A a unit or two of
    // its last place above 1, and p a tiny negative number: it is 0.
    if (p < 0) p = 0;
    if (a < kTinyT) p = kBelowCap;
    return cap(p);
}

double zprob(double z) {
    // Neither loop below could end on a NaN.
    if (std::isnan(z)) return kNaN;
    const double a = std::fabs(z);
    double p;
    if (a > kAsymptoticZ) {
        const double x2 = a * a;
        const double g = 1 - 1 / ((x2 + kCorrC) - 1 / (kCorrA * x2 + kCorrB));
        const double q = kInvSqrt2Pi * std::exp(-x2 / 2) * g / a;
        p = 2 * q;
    } else {
        const double y = a * a / 4;
        double u = y;
        double v = 1;
        double S = 1;
        double prev = 0;
        long k = 2;
        for (;;) {
            v = (u - v) * y / static_cast<double>(k);
            ++k;
            S = S + v / static_cast<double>(k);
            if (S == prev) break;
            u = (v - u) * y / static_cast<double>(k);
            ++k;
            prev = S;
        }
        p = (0.5 - kInvSqrt2Pi * a * std::exp(-y / 2) * S) * 2;
    }
    if (a == 0) p = kBelowCap;
    return cap(p);
}

double lngamma(double z) {
    const double x = z - 1;
    double tmp = x + kLanczosShift;
    tmp = (x + 0.5) * std::log(tmp) - tmp;
    double ser = 1;
    for (int j = 0; j < 6; ++j) ser = ser + kLanczos[j] / (x + (j + 1));
    return tmp + std::log(kLanczosScale * ser);
}

double fprob(double F, double df1, double df2) {
    // Outside the domain the sum need not converge, so the loop below could
    // run for ever.
    if (!(F >= 0) || !dfInDomain(df1, 1) || !dfInDomain(df2, 1)) return kNaN;
    const std::int64_t d1 = static_cast<std::int64_t>(df1);  // truncated toward zero
    const std::int64_t d2 = static_cast<std::int64_t>(df2);

    const double eps = d1 == 1 ? kTolOneDf : kTol;
    const double a = static_cast<double>(d1) / 2;
    const double b = static_cast<double>(d2) / 2;
    double psq = a + b;
    const double lnB = lngamma(a) + lngamma(b) - lngamma(psq);
    const double x =
        static_cast<double>(d2) / (static_cast<double>(d2) + static_cast<double>(d1) * F);

    double xx, cx, pp, qq;
    bool swapped;
    if (b >= psq * x) {
        xx = x;
        cx = 1 - x;
        pp = b;
        qq = a;
        swapped = false;
    } else {
        xx = 1 - x;
        cx = x;
        pp = a;
        qq = b;
        swapped = true;
    }

    double term = 1;
    double ai = 1;
    double sum = 1;
    std::int64_t ns = static_cast<std::int64_t>(qq + cx * psq);
    double rx = xx / cx;

    // Soper's reduction: while ns >= 0 the factor is (qq - ai), afterwards
    // the running psq, raised by one each pass.
    double temp = qq - ai;
    if (ns == 0) rx = xx;
    for (;;) {
        term = term * temp * rx / (pp + ai);
        sum = sum + term;
        temp = std::fabs(term);
        if (temp <= eps && temp <= eps * sum) break;
        ai = ai + 1;
        ns = ns - 1;
        if (ns >= 0) {
            temp = qq - ai;
            if (ns == 0) rx = xx;
        } else {
            temp = psq;
            psq = psq + 1;
        }
    }

    const double I = std::exp(pp * std::log(xx) + (qq - 1) * std::log(cx) - lnB) * sum / pp;
    const double J = swapped ? I : 1 - I;
    return cap(1 - J);
}

}  // namespace ProbModule
