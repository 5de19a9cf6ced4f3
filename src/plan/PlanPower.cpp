#include "PlanPower.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "BoostMath.h"
#include "DetailsCommon.h"

namespace brevant::plan {

// Read through functions of this file only: a thread_local that other
// files (and libraries) name directly goes through a wrapper that the
// sanitizers take for a null pointer.
namespace {
thread_local std::uintmax_t tEffectSearchIterations = 200;
}  // namespace

EffectSearchLimit::EffectSearchLimit(std::uintmax_t iterations) : saved_(tEffectSearchIterations) {
    tEffectSearchIterations = iterations;
}

EffectSearchLimit::~EffectSearchLimit() { tEffectSearchIterations = saved_; }

std::uintmax_t EffectSearchLimit::iterations() { return tEffectSearchIterations; }

namespace {

namespace bm = boost::math;

// Boost under the core's non-throwing policy, in double arithmetic: a
// failure is NaN, which the solver's gate turns into its reason.
using Policy = calc::FastPolicy;
using calc::fast::Binomial;
using calc::fast::ChiSquared;
using calc::fast::FisherF;
using calc::fast::NoncentralT;
using calc::fast::Normal;
using calc::fast::StudentsT;

// The 61-point Kronrod rule of the fixed quadratures and its embedded
// 30-point Gauss rule (the Gauss nodes are the Kronrod nodes of odd index):
// a mean whose two sums differ by more than this is no figure.
constexpr double kQuadratureTolerance = 1e-9;

// One piece (its middle and half width) of a mean by quadrature: its
// Kronrod weights (density and change of variable included) and values in
// node order, and its sums by both rules.
struct Piece {
    double mid = 0, half = 0;
    std::vector<double> w, v;
    double kronrod = 0, kronrodTotal = 0, gauss = 0, gaussTotal = 0;

    // The node of Kronrod index i of a piece of half width `half`, with its
    // density, the factor of a change of variable, and its value.
    void add(std::size_t i, double half, double density, double change, double value) {
        static const auto& kronrodWeights = calc::Kronrod61::weights();
        static const auto& gaussWeights = calc::Gauss30::weights();
        const double wk = kronrodWeights[i] * half * density * change;
        w.push_back(wk);
        v.push_back(value);
        kronrodTotal += wk;
        kronrod += wk * value;
        if (i % 2 == 1) {  // a node of the Gauss rule
            const double wg = gaussWeights[i / 2] * half * density * change;
            gaussTotal += wg;
            gauss += wg * value;
        }
    }
};

// The mean of the values over the pieces, each made by evaluate(mid, half). The
// Gauss sums of a piece estimate its error, pessimistically: a piece whose
// Gauss sums differ from its Kronrod sums by more than its share of 1e-9
// is checked against its two halves, kept where their Kronrod sums agree
// with its own and else replaced by them, each checked alike. NaN when 512
// pieces do not settle it. The sums run in piece and node order, so that a
// mean that needs no halving is the fixed rule's to the last bit.
template <class Evaluate>
double settledMean(std::vector<Piece> pieces, const Evaluate& evaluate) {
    constexpr std::size_t kMostPieces = 512;
    double mass = 0;
    for (const Piece& p : pieces) mass += p.kronrodTotal;
    const double tolerance = kQuadratureTolerance / 10 * mass;
    const auto agree = [&](double x, double y) { return std::fabs(x - y) <= tolerance; };
    std::vector<bool> settled(pieces.size(), false);
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (settled[i] || (agree(p.kronrod, p.gauss) && agree(p.kronrodTotal, p.gaussTotal))) {
            ++i;
            continue;
        }
        if (pieces.size() >= kMostPieces) return std::numeric_limits<double>::quiet_NaN();
        const double quarter = p.half / 2;
        Piece left = evaluate(p.mid - quarter, quarter), right = evaluate(p.mid + quarter, quarter);
        if (agree(left.kronrod + right.kronrod, p.kronrod) &&
            agree(left.kronrodTotal + right.kronrodTotal, p.kronrodTotal)) {
            settled[i] = true;
            ++i;
            continue;
        }
        pieces[i] = std::move(left);
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(right));
        settled.insert(settled.begin() + static_cast<std::ptrdiff_t>(i) + 1, false);
    }
    double sum = 0, total = 0;
    for (const Piece& p : pieces)
        for (std::size_t k = 0; k < p.w.size(); ++k) {
            total += p.w[k];
            sum += p.w[k] * p.v[k];
        }
    return sum / total;
}

// Beyond this noncentrality the power is 1 to double precision (both
// neglected probabilities are far below 1e-300 for every df >= 1 and alpha
// >= 1e-6), and Boost 1.74's noncentral t fails (NaN) not far above it.
constexpr double kLargestNoncentrality = 50000.0;

// The per-tail level: alpha/2 on each side when two-sided.
double tailLevel(const Level& level) { return level.twoSided ? level.alpha / 2 : level.alpha; }

double tCritical(double df, const Level& level) {
    return bm::quantile(bm::complement(StudentsT(df), tailLevel(level)));
}

double zCritical(const Level& level) {
    return bm::quantile(bm::complement(Normal(), tailLevel(level)));
}

// nctPower with its critical value already at hand.
double nctPowerAt(double delta, double df, double critical, bool twoSided) {
    delta = std::fabs(delta);
    if (delta > kLargestNoncentrality) return 1.0;
    const NoncentralT t(df, delta);
    double power = bm::cdf(bm::complement(t, critical));
    if (twoSided) power += bm::cdf(t, -critical);
    return std::min(power, 1.0);
}

// The mean of f(X) for X with the chi distribution on k degrees of freedom
// (the square root of a chi-square), where f steps from one level to another
// around x = step over about +-halfWidth. The 61-point Kronrod rule is
// applied over 9 units on either side of the mode (the SD is below 0.71 for
// every k, so the density beyond is below 1e-30), on three pieces that keep
// the step apart from the flat parts. The density is taken relative to the
// mode and normalised on the same nodes, which keeps 1e-12 at k = 10^6.
// Pieces are halved where the embedded Gauss rule disagrees (settledMean).
double chiMean(double k, double step, double halfWidth, const std::function<double(double)>& f) {
    static const auto& nodes = calc::Kronrod61::abscissa();
    const double mode = std::sqrt(std::max(k - 1, 0.0));
    const double lo = std::max(0.0, mode - 9), hi = mode + 9;
    const auto logDensity = [&](double x) {
        if (k == 1) return -x * x / 2;
        const double t = x - mode;
        return (k - 1) * std::log1p(t / mode) - mode * t - t * t / 2;
    };
    const auto evaluate = [&](double mid, double half) {
        Piece piece;
        piece.mid = mid;
        piece.half = half;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (const double sign : {1.0, -1.0}) {
                if (i == 0 && sign < 0) continue;  // the centre node once
                const double x = mid + sign * half * nodes[i];
                if (x <= 0) continue;
                piece.add(i, half, std::exp(logDensity(x)), 1.0, f(x));
            }
        }
        return piece;
    };
    const double cuts[4] = {lo, std::clamp(step - halfWidth, lo, hi),
                            std::clamp(step + halfWidth, lo, hi), hi};
    std::vector<Piece> pieces;
    for (int piece = 0; piece < 3; ++piece)
        if (cuts[piece + 1] > cuts[piece])
            pieces.push_back(
                evaluate((cuts[piece] + cuts[piece + 1]) / 2, (cuts[piece + 1] - cuts[piece]) / 2));
    return settledMean(std::move(pieces), evaluate);
}

// The binomial probabilities of the counts within 12 SD of the mean (the
// rest is below 1e-30), by the recurrence from the mode.
struct BinomialTerms {
    std::int64_t first = 0;
    std::vector<double> pdf;
};

BinomialTerms binomialTerms(std::int64_t n, double p) {
    const double sd = std::sqrt(static_cast<double>(n) * p * (1 - p));
    const double mean = static_cast<double>(n) * p;
    const auto lo =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(mean - 12 * sd - 1)));
    const auto hi =
        std::min<std::int64_t>(n, static_cast<std::int64_t>(std::ceil(mean + 12 * sd + 1)));
    auto mode = static_cast<std::int64_t>(std::floor(static_cast<double>(n + 1) * p));
    mode = std::clamp(mode, lo, hi);
    BinomialTerms terms;
    terms.first = lo;
    terms.pdf.assign(static_cast<std::size_t>(hi - lo + 1), 0.0);
    const double odds = p / (1 - p);
    const auto at = [&](std::int64_t k) -> double& {
        return terms.pdf[static_cast<std::size_t>(k - lo)];
    };
    at(mode) = bm::pdf(Binomial(static_cast<double>(n), p), static_cast<double>(mode));
    for (std::int64_t k = mode; k < hi; ++k)
        at(k + 1) = at(k) * static_cast<double>(n - k) / static_cast<double>(k + 1) * odds;
    for (std::int64_t k = mode; k > lo; --k)
        at(k - 1) = at(k) * static_cast<double>(k) / static_cast<double>(n - k + 1) / odds;
    return terms;
}

// A z exactly on the critical value rejects, as p <= alpha does.
constexpr double kBoundarySlack = 1e-12;

}  // namespace

double nctPower(double delta, double df, const Level& level) {
    return nctPowerAt(delta, df, tCritical(df, level), level.twoSided);
}

double zPower(double delta, double s0, double s1, const Level& level) {
    const double z = zCritical(level);
    const double d = std::fabs(delta);
    const Normal unit;
    double power = bm::cdf(unit, (d - z * s0) / s1);
    if (level.twoSided) power += bm::cdf(unit, (-d - z * s0) / s1);
    return std::min(power, 1.0);
}

double correlationPower(double rho, std::int64_t n, const Level& level) {
    // Given the sums of squares, the t of the slope is noncentral t(n - 2,
    // beta X) with X = sqrt(chi-square(n - 1)) (a random predictor): it
    // rejects when Z + beta X >= c Y/sqrt(n - 2) (or <= -c Y/sqrt(n - 2)),
    // Y = sqrt(chi-square(n - 2)), Z normal, all three independent. The power
    // is the mean over the chi densities of X and Y of normal tails.
    const double beta = std::fabs(rho) / std::sqrt(1 - rho * rho);
    const double df = static_cast<double>(n - 2);
    const double critical = tCritical(df, level);
    if (beta == 0) return nctPowerAt(0, df, critical, level.twoSided);
    // |rho| of 1 to double precision (a variance ratio of 1e160, or 1e-160):
    // the chance that X falls below (c Y/sqrt(n - 2) + |Z|)/beta is then far
    // below 1e-16 for every n >= 3.
    if (beta > 1e10 * std::max(1.0, critical)) return 1.0;
    const Normal unit;
    const double scale = critical / std::sqrt(df);
    const double modeX = std::sqrt(static_cast<double>(n - 2));
    // Z + beta X against scale Y: in y the step is at beta X/scale, in x at
    // scale y/beta, each over about 8 SD of what varies with it.
    const double power =
        chiMean(df, beta * modeX / scale, 8 * std::sqrt(1 + beta * beta) / scale, [&](double y) {
            const double at = scale * y;
            return chiMean(static_cast<double>(n - 1), at / beta, 8 / beta, [&](double x) {
                double p = bm::cdf(bm::complement(unit, at - beta * x));
                if (level.twoSided) p += bm::cdf(unit, -at - beta * x);
                return p;
            });
        });
    return std::clamp(power, 0.0, 1.0);
}

double varianceRatioPower(double theta, double df1, double df2, const Level& level) {
    const FisherF f(df1, df2);
    const double a = tailLevel(level);
    const double upper = bm::cdf(bm::complement(f, bm::quantile(bm::complement(f, a)) / theta));
    const double lower = bm::cdf(f, bm::quantile(f, a) / theta);
    if (!level.twoSided) return theta >= 1 ? upper : lower;
    return std::min(upper + lower, 1.0);
}

double meansIndependentPower(double d, const Sizes& s, const Level& level) {
    const auto n1 = static_cast<double>(s.n1), n2 = static_cast<double>(s.n2);
    return nctPower(d * std::sqrt(n1 * n2 / (n1 + n2)), n1 + n2 - 2, level);
}

double meansRelatedPower(double dz, const Sizes& s, const Level& level) {
    const auto n = static_cast<double>(s.n1);
    return nctPower(dz * std::sqrt(n), n - 1, level);
}

double meansSamplePopulationPower(double d, const Sizes& s, const Level& level) {
    return meansRelatedPower(d, s, level);
}

double variancesIndependentPower(double theta, const Sizes& s, const Level& level) {
    return varianceRatioPower(theta, static_cast<double>(s.n1 - 1), static_cast<double>(s.n2 - 1),
                              level);
}

double pitmanMorganRho(double theta, double r) {
    // var1 = theta, var2 = 1 (Pitman 1939; Morgan 1939). (theta + 1)^2
    // overflows above about 1e154: there the form divided through by theta,
    // which agrees to rounding; the plain form keeps ordinary figures as
    // they have been.
    if (theta > 1e100) {
        const double u = 1 / theta;
        return (1 - u) / std::sqrt((1 + u) * (1 + u) - 4 * r * r * u);
    }
    return (theta - 1) / std::sqrt((theta + 1) * (theta + 1) - 4 * r * r * theta);
}

double variancesRelatedPower(double theta, double r, const Sizes& s, const Level& level) {
    return correlationPower(pitmanMorganRho(theta, r), s.n1, level);
}

double correlationsIndependentPower(double r1, double r2, const Sizes& s, const Level& level) {
    const double q = std::atanh(r1) - std::atanh(r2);
    const double se =
        std::sqrt(1.0 / static_cast<double>(s.n1 - 3) + 1.0 / static_cast<double>(s.n2 - 3));
    return zPower(q, se, se, level);
}

double steigerCovariance(double rjk, double rjh, double rkh) {
    const double psi = rkh * (1 - rjk * rjk - rjh * rjh) -
                       0.5 * rjk * rjh * (1 - rjk * rjk - rjh * rjh - rkh * rkh);
    return psi / ((1 - rjk * rjk) * (1 - rjh * rjh));
}

double correlationsRelatedPower(double rab, double rbc, double rac, const Sizes& s,
                                const Level& level) {
    // Common index b: j = b, k = a, h = c (Steiger 1980, eqs. 3, 11, 14).
    const double pooled = (rab + rbc) / 2;
    const double c0 = steigerCovariance(pooled, pooled, rac);
    const double c1 = steigerCovariance(rab, rbc, rac);
    const auto m = static_cast<double>(s.n1 - 3);
    return zPower(std::atanh(rab) - std::atanh(rbc), std::sqrt((2 - 2 * c0) / m),
                  std::sqrt((2 - 2 * c1) / m), level);
}

double proportionsIndependentPower(double p1, double p2, const Sizes& s, const Level& level) {
    const auto n1 = static_cast<double>(s.n1), n2 = static_cast<double>(s.n2);
    const double pooled = (n1 * p1 + n2 * p2) / (n1 + n2);
    const double s0 = std::sqrt(pooled * (1 - pooled) * (1 / n1 + 1 / n2));
    const double s1 = std::sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2);
    return zPower(p1 - p2, s0, s1, level);
}

double proportionsObservedExpectedPower(double observed, double expected, const Sizes& s,
                                        const Level& level) {
    const auto n = static_cast<double>(s.n1);
    return zPower(observed - expected, std::sqrt(expected * (1 - expected) / n),
                  std::sqrt(observed * (1 - observed) / n), level);
}

double alphasIndependentPower(double a1, double a2, std::int64_t items1, std::int64_t items2,
                              const Sizes& s, const Level& level) {
    const auto df1 = static_cast<double>(s.n1 - 1), df2 = static_cast<double>(s.n2 - 1);
    const double kappa = (1 - a1) / (1 - a2);
    // Feldt's W = (1 - a2^)/(1 - a1^) = (F1/F2)/kappa, referred to F(df1, df2).
    if (items1 == 0 && items2 == 0) return varianceRatioPower(1 / kappa, df1, df2, level);

    const FisherF reference(df1, df2);
    const double a = tailLevel(level);
    const double upperAt = kappa * bm::quantile(bm::complement(reference, a));
    const double lowerAt = kappa * bm::quantile(reference, a);
    const bool upperTail = level.twoSided || a1 >= a2;
    const bool lowerTail = level.twoSided || a1 < a2;
    // F1 ~ F(df1, df1 (k1 - 1)), or chi-square(df1)/df1 without items
    // (Feldt 1965; Kristof 1963); F2 likewise; P(F1/F2 >= x) is the mean
    // of P(F1 >= x F2) over F2.
    const auto tailsOfF1 = [&](double y, bool upper) {
        if (items1 == 0) {
            const ChiSquared c(df1);
            return upper ? bm::cdf(bm::complement(c, df1 * y)) : bm::cdf(c, df1 * y);
        }
        const FisherF f(df1, df1 * static_cast<double>(items1 - 1));
        return upper ? bm::cdf(bm::complement(f, y)) : bm::cdf(f, y);
    };
    // The mean over F2, on the log scale between its 1e-15 quantiles (the
    // tails beyond hold 2e-15): the 61-point Kronrod rule on four pieces,
    // the density normalised on the same nodes. When group 1 is much larger
    // than group 2, P(F1 >= x F2) steps from 1 to 0 over a narrow range of
    // F2 that a fixed piece cannot resolve: a piece whose Kronrod and Gauss
    // sums disagree is halved until they agree, and the mean is NaN when the
    // two rules still disagree by more than 1e-9 in the end.
    const auto meanOverF2 = [&](const auto& g) {
        const bool limit = items2 == 0;
        const ChiSquared c(df2);
        const FisherF f2(df2, df2 * static_cast<double>(std::max<std::int64_t>(items2, 2) - 1));
        const auto q = [&](double p, bool upper) {
            if (limit)
                return (upper ? bm::quantile(bm::complement(c, p)) : bm::quantile(c, p)) / df2;
            return upper ? bm::quantile(bm::complement(f2, p)) : bm::quantile(f2, p);
        };
        const auto density = [&](double y) {
            return limit ? df2 * bm::pdf(c, df2 * y) : bm::pdf(f2, y);
        };
        static const auto& nodes = calc::Kronrod61::abscissa();
        // Boost's inverse of the incomplete beta may not converge this far
        // out in the tail of an F with one numerator df (N = 2, with items);
        // the range then ends at the first of the 1e-12, 1e-9 and 1e-6
        // quantiles that it finds, whose tails hold too little to move a
        // power shown to four decimals.
        const auto end = [&](bool upper) {
            for (const double p : {1e-15, 1e-12, 1e-9})
                if (const double x = q(p, upper); std::isfinite(x)) return x;
            return q(1e-6, upper);
        };
        const auto evaluate = [&](double mid, double half) {
            Piece piece;
            piece.mid = mid;
            piece.half = half;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                for (const double sign : {1.0, -1.0}) {
                    if (i == 0 && sign < 0) continue;
                    const double y = std::exp(mid + sign * half * nodes[i]);
                    piece.add(i, half, density(y), y, g(y));
                }
            return piece;
        };
        const double lo = std::log(end(false)), hi = std::log(end(true));
        constexpr int kPieces = 4;
        std::vector<Piece> pieces;
        for (int piece = 0; piece < kPieces; ++piece) {
            const double a = lo + (hi - lo) * piece / kPieces;
            const double half = (hi - lo) / kPieces / 2;
            pieces.push_back(evaluate(a + half, half));
        }
        return settledMean(std::move(pieces), evaluate);
    };
    const double power = meanOverF2([&](double q2) {
        double p = 0;
        if (upperTail) p += tailsOfF1(upperAt * q2, true);
        if (lowerTail) p += tailsOfF1(lowerAt * q2, false);
        return p;
    });
    return std::clamp(power, 0.0, 1.0);
}

double alphasRelatedPower(double a1, double a2, double r, const Sizes& s, const Level& level) {
    const auto n = static_cast<double>(s.n1);
    const double delta =
        (a1 - a2) * std::sqrt(n - 2) / std::sqrt(4 * (1 - a1) * (1 - a2) * (1 - r * r));
    return nctPower(delta, n - 2, level);
}

double hanleyMcNeilVariance(double auc, double positives, double negatives) {
    const double q1 = auc / (2 - auc), q2 = 2 * auc * auc / (1 + auc);
    return (auc * (1 - auc) + (positives - 1) * (q1 - auc * auc) +
            (negatives - 1) * (q2 - auc * auc)) /
           (positives * negatives);
}

double aucsIndependentPower(double auc1, double auc2, const Sizes& s, const Level& level) {
    const double se =
        std::sqrt(hanleyMcNeilVariance(auc1, static_cast<double>(s.n1), static_cast<double>(s.n2)) +
                  hanleyMcNeilVariance(auc2, static_cast<double>(s.n3), static_cast<double>(s.n4)));
    return zPower(auc1 - auc2, se, se, level);
}

double aucsRelatedPower(double auc1, double auc2, double r, const Sizes& s, const Level& level) {
    const auto pos = static_cast<double>(s.n1), neg = static_cast<double>(s.n2);
    const double v1 = hanleyMcNeilVariance(auc1, pos, neg);
    const double v2 = hanleyMcNeilVariance(auc2, pos, neg);
    const double se = std::sqrt(std::max(0.0, v1 + v2 - 2 * r * std::sqrt(v1 * v2)));
    return zPower(auc1 - auc2, se, se, level);
}

double proportionsIndependentBinomialPower(double p1, double p2, const Sizes& s,
                                           const Level& level) {
    const double z = zCritical(level);
    const double threshold = z * z * (1 - 2 * kBoundarySlack);
    const auto n1 = static_cast<double>(s.n1), n2 = static_cast<double>(s.n2);
    const double scale = 1 / n1 + 1 / n2;
    const int side = level.twoSided ? 0 : (p1 >= p2 ? 1 : -1);
    const BinomialTerms t1 = binomialTerms(s.n1, p1), t2 = binomialTerms(s.n2, p2);
    const auto rejects = [&](double k1, double k2) {
        const double diff = k1 / n1 - k2 / n2;
        const double pooled = (k1 + k2) / (n1 + n2);
        const double var0 = pooled * (1 - pooled) * scale;
        // A pooled proportion of 0 or 1 leaves the z undefined: no rejection.
        if (var0 <= 0 || diff * diff < threshold * var0) return false;
        return !((side > 0 && diff <= 0) || (side < 0 && diff >= 0));
    };
    // Sums of the probabilities of k2 up to each count.
    std::vector<double> upTo(t2.pdf.size() + 1, 0.0);
    for (std::size_t j = 0; j < t2.pdf.size(); ++j) upTo[j + 1] = upTo[j] + t2.pdf[j];
    const auto last2 = t2.first + static_cast<std::int64_t>(t2.pdf.size()) - 1;
    double power = 0;
    for (std::size_t i = 0; i < t1.pdf.size(); ++i) {
        const std::int64_t k1 = t1.first + static_cast<std::int64_t>(i);
        const auto k1d = static_cast<double>(k1);
        double inner = 0;
        if (k1 == 0 || k1 == s.n1) {
            // The pooled proportion may reach 0 or 1: count term by term.
            for (std::size_t j = 0; j < t2.pdf.size(); ++j)
                if (rejects(k1d, static_cast<double>(t2.first + static_cast<std::int64_t>(j))))
                    inner += t2.pdf[j];
        } else {
            // For 0 < k1 < n1, diff^2 - threshold var0 is a quadratic in k2
            // with a positive leading term, negative where diff = 0: the z
            // rejects below one count and above another. Each is found by
            // bisection with the test itself.
            const double centre = k1d * n2 / n1;
            const auto split = std::clamp<std::int64_t>(
                static_cast<std::int64_t>(std::floor(centre)), t2.first - 1, last2);
            // Lower side: rejects on [first, lowEnd], not on (lowEnd, split].
            if (side >= 0 && split >= t2.first) {
                std::int64_t lo = t2.first - 1, hi = split + 1;  // rejects(lo), !rejects(hi)
                if (rejects(k1d, static_cast<double>(split))) {
                    lo = split;
                } else {
                    hi = split;
                    while (hi - lo > 1) {
                        const std::int64_t mid = lo + (hi - lo) / 2;
                        (rejects(k1d, static_cast<double>(mid)) ? lo : hi) = mid;
                    }
                }
                inner += upTo[static_cast<std::size_t>(lo - t2.first + 1)];
            }
            // Upper side: not on [split + 1, highStart), rejects on [highStart, last].
            if (side <= 0 && split < last2) {
                std::int64_t lo = split, hi = last2 + 1;  // !rejects(lo), rejects(hi)
                if (rejects(k1d, static_cast<double>(split + 1))) {
                    hi = split + 1;
                } else {
                    lo = split + 1;
                    while (hi - lo > 1) {
                        const std::int64_t mid = lo + (hi - lo) / 2;
                        (rejects(k1d, static_cast<double>(mid)) ? hi : lo) = mid;
                    }
                }
                inner += upTo.back() - upTo[static_cast<std::size_t>(hi - t2.first)];
            }
        }
        power += t1.pdf[i] * inner;
    }
    return std::clamp(power, 0.0, 1.0);
}

double proportionsObservedExpectedBinomialPower(double observed, double expected, const Sizes& s,
                                                const Level& level) {
    const double z = zCritical(level);
    const auto n = static_cast<double>(s.n1);
    const double s0 = std::sqrt(expected * (1 - expected) / n);
    const double critical = z * s0 * (1 - kBoundarySlack);
    const int side = level.twoSided ? 0 : (observed >= expected ? 1 : -1);
    const BinomialTerms t = binomialTerms(s.n1, observed);
    double power = 0;
    for (std::size_t i = 0; i < t.pdf.size(); ++i) {
        const double diff =
            static_cast<double>(t.first + static_cast<std::int64_t>(i)) / n - expected;
        const bool reject = side == 0  ? std::fabs(diff) >= critical
                            : side > 0 ? diff >= critical
                                       : -diff >= critical;
        if (reject) power += t.pdf[i];
    }
    return std::clamp(power, 0.0, 1.0);
}

SizeSearch smallestSize(const std::function<double(std::int64_t)>& power, std::int64_t n1Min,
                        std::int64_t n1Max, double target) {
    const double goal = target - 1e-12;
    double p = power(n1Min);
    if (p >= goal) return {n1Min, p};
    std::int64_t below = n1Min, above = n1Min;
    double aboveP = p;
    for (;;) {
        below = above;
        if (above == n1Max) return {std::nullopt, aboveP};
        above = std::min(n1Max, above * 2);
        aboveP = power(above);
        if (aboveP >= goal) break;
    }
    while (above - below > 1) {
        const std::int64_t mid = below + (above - below) / 2;
        const double midP = power(mid);
        if (midP >= goal) {
            above = mid;
            aboveP = midP;
        } else {
            below = mid;
        }
    }
    return {above, aboveP};
}

std::optional<double> solveEffect(const std::function<double(double)>& power, double nearEnd,
                                  double farEnd, double target) {
    const auto f = [&](double e) { return power(e) - target; };
    const double fNear = f(nearEnd), fFar = f(farEnd);
    if (!(fFar >= 0)) return std::nullopt;
    if (fFar == 0) return farEnd;
    if (!(fNear < 0)) return nearEnd;
    const std::uintmax_t most = EffectSearchLimit::iterations();
    std::uintmax_t iterations = most;
    const bool rising = nearEnd < farEnd;  // TOMS 748 wants the bracket in order
    const auto [lo, hi] = bm::tools::toms748_solve(
        f, rising ? nearEnd : farEnd, rising ? farEnd : nearEnd, rising ? fNear : fFar,
        rising ? fFar : fNear, bm::tools::eps_tolerance<double>(45), iterations, Policy());
    // A search that ran out of iterations has no figure; nor has one that met
    // a power that is not a number.
    if (calc::searchExhausted(iterations, most) || !std::isfinite(lo) || !std::isfinite(hi))
        return std::numeric_limits<double>::quiet_NaN();
    return lo + (hi - lo) / 2;
}

}  // namespace brevant::plan
