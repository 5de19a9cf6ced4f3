// Default Bayes factors from summary figures, all computed in logs:
// - the JZS Bayes factor of a t test (Rouder, Speckman, Sun, Morey & Iverson
//   2009; Zellner & Siow 1980), delta ~ Cauchy(0, r) written as
//   delta | g ~ N(0, g), g ~ InvGamma(1/2, r^2/2), integrated over g; its
//   one-sided forms through P(delta > 0 | t, g), which is a central t CDF
//   (Morey & Wagenmakers 2014);
// - two independent binomials with uniform priors (Gunel & Dickey 1974);
// - one binomial, a uniform prior against a point (Jeffreys 1961, 5.1).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "DetailsCommon.h"
#include "Evidence.h"

namespace brevant::calc {
namespace {

namespace bm = boost::math;
using VF = ValueFormat;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLog2 = 0.69314718055994530942;
constexpr double kHalfLog2Pi = 0.91893853320467274178;
// Beyond this |log BF| the factor leaves the range of a double.
constexpr double kLargestLogBf = 700;

// log(2 e^a - e^b) for b <= log 2 + a: the larger one-sided BF from BF10 and
// the smaller one (their sum is 2 BF10).
double logTwiceMinus(double a, double b) { return a + std::log(2 - std::exp(b - a)); }

// The relative error the JZS integrals ask for, and the most their estimate
// may show: a sum that stays above the second is no figure.
constexpr double kQuadratureTolerance = 1e-9;
constexpr double kQuadratureTarget = 1e-7;

// One integrator a thread: building one lays out its node tables. Boost
// 1.74 declares integrate() as `auto integrate(...) -> decltype(...) const`:
// that `const` follows the trailing return type and qualifies the returned
// value, not the function, so a const integrator cannot integrate.
bm::quadrature::sinh_sinh<double, Policy>& integrator() {
    thread_local bm::quadrature::sinh_sinh<double, Policy> instance;
    return instance;
}

// log of the integrand of BF10 over u = log g, times g, divided by the
// likelihood under H0 (the constant c0).
struct JzsIntegrand {
    double t2, n, nu, r, logR, c0;

    double operator()(double u) const {
        const double g = std::exp(u);
        if (!(g > 0) || !std::isfinite(g)) return -kInf;
        const double x = n * g;
        return -0.5 * std::log1p(x) - (nu + 1) / 2 * std::log1p(t2 / (nu * (1 + x))) + logR -
               kHalfLog2Pi - u / 2 - r * r / (2 * g) + c0;
    }
};

DetailField numberField(std::string_view name, VF format, double value) {
    DetailField f{name, format, std::nullopt};
    if (std::isfinite(value)) f.value = value;
    return f;
}

// A prior scale in the report: two decimals ("1.00"), or where those would
// read 0.00 two significant digits ("0.0012"), in exponent form below 1e-6
// ("2.0e-08"), so that a scale the user typed is never shown as zero.
std::string priorScaleText(double scale) {
    const std::string twoDecimals = fixedText(scale, 2);
    if (twoDecimals != "0.00" || !(scale > 0)) return twoDecimals;
    if (scale >= 1e-6) return fixedText(scale, 1 - static_cast<int>(std::floor(std::log10(scale))));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1e", scale);
    return buf;
}

}  // namespace

LogBayesFactors jzsBayesFactors(double t, double n, double nu, double r) {
    const JzsIntegrand h{t * t, n, nu, r, std::log(r), (nu + 1) / 2 * std::log1p(t * t / nu)};
    // The mode of the integrand and its curvature set the scale of the
    // substitution u = u* + s x.
    // Boost's Brent gives at most half the bits of a double, 26.
    const LogBayesFactors failed{kNaN, kNaN, kNaN, reason::noConvergence};
    const std::uintmax_t cap = rootIterations();
    std::uintmax_t iterations = cap;
    const auto minimum =
        bm::tools::brent_find_minima([&](double u) { return -h(u); }, -60.0, 60.0, 26, iterations);
    if (searchExhausted(iterations, cap)) return failed;
    const double mode = minimum.first;
    const double hMode = h(mode);
    constexpr double step = 1e-3;
    const double curvature = (h(mode + step) - 2 * hMode + h(mode - step)) / (step * step);
    double s = 1 / std::sqrt(-curvature);
    if (!std::isfinite(s) || !(s > 0)) s = 1;

    auto& quad = integrator();
    // NaN when the error estimate stays above the target (the integrands are
    // positive, so L1 is the sum itself).
    const auto integral = [&](auto factor) {
        double error = 0, l1 = 0;
        const double sum = quad.integrate(
            [&](double x) {
                const double u = mode + s * x;
                const double e = std::exp(h(u) - hMode);
                if (!(e > 0)) return 0.0;  // before the factor: u may be +-inf
                return e * factor(u);
            },
            kQuadratureTolerance, &error, &l1);
        return error <= quadratureErrorLimit(kQuadratureTarget) * l1 ? sum : kNaN;
    };
    const double i10 = integral([](double) { return 1.0; });
    if (std::isnan(i10)) return failed;
    const double logBf10 = hMode + std::log(s * i10);
    if (t == 0) return {logBf10, logBf10, logBf10};

    // The smaller one-sided factor directly: P(delta has the sign opposite
    // to t | t, g) = T_{nu+1}(-|t| sqrt((nu+1)/(nu (1/x + 1) + t^2/x))), x = N g.
    const StudentsT dist(nu + 1);
    const double absT = std::fabs(t);
    const double iSmall = integral([&](double u) {
        const double x = n * std::exp(u);
        const double a = absT * std::sqrt((nu + 1) / (nu * (1 / x + 1) + t * t / x));
        return bm::cdf(dist, -a);
    });
    if (std::isnan(iSmall)) return failed;
    const double logSmall = kLog2 + hMode + std::log(s * iSmall);
    const double logLarge = logTwiceMinus(logBf10, logSmall);
    if (t > 0) return {logBf10, logLarge, logSmall};
    return {logBf10, logSmall, logLarge};
}

LogBayesFactors twoProportionBayesFactors(std::int64_t y1, std::int64_t n1, std::int64_t y2,
                                          std::int64_t n2) {
    const double a1 = static_cast<double>(y1 + 1), b1 = static_cast<double>(n1 - y1 + 1);
    const double a2 = static_cast<double>(y2 + 1), b2 = static_cast<double>(n2 - y2 + 1);
    const auto lbeta = [](double a, double b) {
        return bm::lgamma(a, Policy()) + bm::lgamma(b, Policy()) - bm::lgamma(a + b, Policy());
    };
    const double logBf10 = lbeta(a1, b1) + lbeta(a2, b2) - lbeta(a1 + a2 - 1, b1 + b2 - 1);

    // The smaller of P(p1 > p2 | data) and P(p1 < p2 | data). With whole
    // counts the posteriors are Beta with integer parameters, and
    // P(X > Y), X ~ Beta(aX, bX), Y ~ Beta(aY, bY), is the finite sum of
    // positive terms
    //   sum_{i=0}^{aX-1} B(aY + i, bY + bX) / ((bX + i) B(1 + i, bX) B(aY, bY))
    // (the integral of the Beta density of Y against P(X > y), which is a
    // binomial tail for integer aX, bX), summed in logs: no cancellation.
    const bool firstAbove = a1 / (a1 + b1) >= a2 / (a2 + b2);
    const auto above = [&](double aX, double bX, double aY, double bY) {
        const double base = lbeta(aY, bY);
        double largest = -kInf;
        std::vector<double> terms;
        terms.reserve(static_cast<std::size_t>(aX));
        for (double i = 0; i < aX; ++i) {
            const double term = lbeta(aY + i, bY + bX) - std::log(bX + i) - lbeta(1 + i, bX) - base;
            terms.push_back(term);
            largest = std::max(largest, term);
        }
        double sum = 0;
        for (const double term : terms) sum += std::exp(term - largest);
        return largest + std::log(sum);  // the log of the probability
    };
    // P(p1 < p2) = P(p2 > p1) when p1 lies above, else P(p1 > p2).
    const double logSmall =
        kLog2 + logBf10 + (firstAbove ? above(a2, b2, a1, b1) : above(a1, b1, a2, b2));
    const double logLarge = logTwiceMinus(logBf10, logSmall);
    if (firstAbove) return {logBf10, logLarge, logSmall};
    return {logBf10, logSmall, logLarge};
}
LogBayesFactors oneProportionBayesFactors(std::int64_t k, std::int64_t n, double p0) {
    const double a = static_cast<double>(k + 1), b = static_cast<double>(n - k + 1);
    const double logBeta =
        bm::lgamma(a, Policy()) + bm::lgamma(b, Policy()) - bm::lgamma(a + b, Policy());
    const double logBf10 = logBeta - static_cast<double>(k) * std::log(p0) -
                           static_cast<double>(n - k) * std::log1p(-p0);
    // Posterior P(p > p0) and P(p < p0), each directly.
    return {logBf10, kLog2 + logBf10 + std::log(bm::ibetac(a, b, p0, Policy())),
            kLog2 + logBf10 + std::log(bm::ibeta(a, b, p0, Policy()))};
}

std::string bayesFactorText(double bf) {
    if (bf >= 0.0001 && bf < 1e6) return fixedText(bf, 4);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3e", bf);
    return buf;
}

DetailBlock bayesFactorBlock(const LogBayesFactors& bf, std::optional<double> scale,
                             std::initializer_list<CountField> counts) {
    DetailBlock block{blockKey::bayesFactor, BlockKind::BayesFactor, {}, {}};
    auto& f = block.fields;
    DetailField prior{fieldKey::prior, VF::Label, std::nullopt};
    prior.text = scale ? "cauchy" : "beta(1,1)";
    f.push_back(prior);
    // The prior scale of a Cauchy prior; the uniform priors have none.
    DetailField scaleField = numberField(fieldKey::scale, VF::Number, scale ? *scale : kNaN);
    scaleField.optional = !scale;
    f.push_back(scaleField);
    const bool inRange = std::fabs(bf.bf10) <= kLargestLogBf && std::isfinite(bf.bf10);
    const auto factor = [&](double logBf) { return inRange ? std::exp(logBf) : kNaN; };
    f.push_back(numberField(fieldKey::bf10, VF::BayesFactor, factor(bf.bf10)));
    f.push_back(numberField(fieldKey::bf01, VF::BayesFactor, factor(-bf.bf10)));
    f.push_back(numberField(fieldKey::logBf10, VF::Number, bf.bf10));
    f.push_back(numberField(fieldKey::bfGreater, VF::BayesFactor, factor(bf.greater)));
    f.push_back(numberField(fieldKey::bfLess, VF::BayesFactor, factor(bf.less)));
    for (const CountField& c : counts) f.push_back(numberField(c.name, VF::Integer, c.value));
    bool missing = false;
    for (const DetailField& field : f)
        missing |= !field.value && field.text.empty() && !field.optional;
    if (!bf.failure.empty())
        block.reason = bf.failure;
    else if (!inRange && std::isfinite(bf.bf10))
        block.reason = reason::bayesRange;
    else if (missing)
        block.reason = reason::outOfRange;
    return block;
}

DetailBlock unavailableBayesFactorBlock(std::string_view why) {
    DetailBlock block = bayesFactorBlock({kNaN, kNaN, kNaN}, std::nullopt, {});
    block.fields[0].text.clear();
    block.reason = why;
    return block;
}

std::optional<std::string> bayesFactorClause(const DetailBlock& block, bool uniformPriors,
                                             double scale) {
    const auto logBf = block.value(fieldKey::logBf10);
    if (!logBf) return std::nullopt;
    const bool forH1 = *logBf >= 0;
    const double x = std::exp(std::fabs(*logBf));  // inf beyond the range: "> 1000"
    std::string s = forH1 ? "BF10" : "BF01";
    s += x >= 1000 ? " > 1000" : " = " + fixedText(x, 2);
    if (uniformPriors)
        s += " (uniform priors)";
    else if (scale != kMediumPriorScale)
        s += " (Cauchy r = " + priorScaleText(scale) + ")";
    return s;
}

}  // namespace brevant::calc
