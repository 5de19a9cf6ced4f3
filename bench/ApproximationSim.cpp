// How far each approximate planning figure is from the power of the page's
// test as it is run: for every design of a named grid, samples are drawn
// under the planned alternative, the page's statistic is computed from them
// by the calculation core's own functions (calc::pageZ, calc::pageT), its
// exact p is taken from the statistic's reference distribution (the details'
// exact p), and the rejections at alpha are counted. A sample that the page
// refuses (a correlation beyond .9999, a proportion of 0 or 1 where the z is
// undefined, an alpha below .0001, an SE of 0) counts as no rejection.
//
// Sufficient statistics are drawn where they have a closed law: correlation
// matrices from the Wishart law by Bartlett's decomposition, binomial counts,
// and for two tests of k parallel items the covariance of their item means
// plus the chi-square of the item contrasts. AUCs are Mann-Whitney
// statistics of binormal ratings (equal variances), drawn case by case.
//
// The engine is Boost.Random's mt19937_64 with its own normal, chi-square
// and binomial draws (the same on every machine with this Boost), seeded per
// design, so the table is the same on every run:
//
//   build-bench/bin/approximation_sim [replicates]   (default 40000)
//
// Its output is kept in bench/approximation_sim.txt; the help texts quote
// the range of "sim - plan" of each variant's summary line.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/random/binomial_distribution.hpp>
#include <boost/random/chi_squared_distribution.hpp>
#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include "Inputs.h"
#include "PlanPower.h"

namespace {

using namespace brevant;
using plan::Level;
using plan::Sizes;

constexpr std::uint64_t kSeed = 20261214;

class Draws {
public:
    explicit Draws(std::uint64_t seed) : engine_(seed) {}
    double normal() { return normal_(engine_); }
    double chiSquare(double df) {
        return boost::random::chi_squared_distribution<double>(df)(engine_);
    }
    std::int64_t binomial(std::int64_t n, double p) {
        return boost::random::binomial_distribution<std::int64_t, double>(n, p)(engine_);
    }

private:
    boost::random::mt19937_64 engine_;
    boost::random::normal_distribution<double> normal_;
};

// ---- The rejection rule of the page's test ----------------------------------

// The critical value of a reference distribution at the per-tail level;
// t when df > 0, else normal.
double critical(const Level& level, double df) {
    const double tail = level.twoSided ? level.alpha / 2 : level.alpha;
    if (df > 0)
        return boost::math::quantile(boost::math::complement(boost::math::students_t(df), tail));
    return boost::math::quantile(boost::math::complement(boost::math::normal(), tail));
}

// p <= alpha, two-sided or in the direction of the planned effect (sign).
bool rejects(double statistic, double criticalValue, const Level& level, double sign) {
    if (!std::isfinite(statistic)) return false;
    return level.twoSided ? std::fabs(statistic) >= criticalValue
                          : sign * statistic >= criticalValue;
}

// ---- Samples ---------------------------------------------------------------

// A sample correlation of n bivariate normal pairs with correlation rho:
// Bartlett's decomposition of the 2 x 2 Wishart on n - 1 df.
double sampleCorrelation(double rho, std::int64_t n, Draws& d) {
    const double b11 = std::sqrt(d.chiSquare(static_cast<double>(n - 1)));
    const double b21 = d.normal();
    const double b22 = std::sqrt(d.chiSquare(static_cast<double>(n - 2)));
    const double s = std::sqrt(1 - rho * rho);
    const double x = rho * b11 + s * b21;
    return x / std::sqrt(x * x + s * s * b22 * b22);
}

// The three sample correlations (ab, bc, ac) of n trivariate normal rows.
struct Three {
    double ab, bc, ac;
};
Three sampleCorrelations(double rab, double rbc, double rac, std::int64_t n, Draws& d) {
    // Cholesky factor of the correlation matrix in the order a, b, c.
    const double l00 = 1, l10 = rab, l11 = std::sqrt(1 - rab * rab), l20 = rac,
                 l21 = (rbc - rac * rab) / l11, l22 = std::sqrt(1 - l20 * l20 - l21 * l21);
    const auto df = static_cast<double>(n - 1);
    const double b00 = std::sqrt(d.chiSquare(df)), b11 = std::sqrt(d.chiSquare(df - 1)),
                 b22 = std::sqrt(d.chiSquare(df - 2));
    const double b10 = d.normal(), b20 = d.normal(), b21 = d.normal();
    // M = L B, both lower triangular; the scatter matrix is M M'.
    const double m00 = l00 * b00;
    const double m10 = l10 * b00 + l11 * b10, m11 = l11 * b11;
    const double m20 = l20 * b00 + l21 * b10 + l22 * b20, m21 = l21 * b11 + l22 * b21,
                 m22 = l22 * b22;
    const double aa = m00 * m00, bb = m10 * m10 + m11 * m11, cc = m20 * m20 + m21 * m21 + m22 * m22;
    const double ab = m00 * m10, ac = m00 * m20, bc = m10 * m20 + m11 * m21;
    return {ab / std::sqrt(aa * bb), bc / std::sqrt(bb * cc), ac / std::sqrt(aa * cc)};
}

constexpr double kLargestR = 0.9999;
bool pageTakesR(double r) { return std::fabs(r) <= kLargestR; }

// ---- The table -------------------------------------------------------------

struct Summary {
    int designs = 0, beyond = 0;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    std::string lowestAt, highestAt;
};

struct Design {
    std::string inputs;  // as the plan command takes them
    Level level;
    double plan;                                              // the planning figure
    double extra = std::numeric_limits<double>::quiet_NaN();  // an exact figure beside it
    std::function<bool(Draws&)> once;  // one simulated test: true when it rejects
};

int gReplicates = 40000;
// The simulation against the exact binomial power, where there is one: a
// check of the simulation itself.
Summary gAgainstExact;
std::uint64_t gDesignNumber = 0;

std::string levelText(const Level& level) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", level.alpha, level.twoSided ? "two" : "one");
    return text;
}

void tally(Summary& summary, const std::string& at, double distance, double se) {
    ++summary.designs;
    if (std::fabs(distance) > 3 * se) ++summary.beyond;
    if (distance < summary.lowest) {
        summary.lowest = distance;
        summary.lowestAt = at;
    }
    if (distance > summary.highest) {
        summary.highest = distance;
        summary.highestAt = at;
    }
}

// Runs a design and counts it in the variant's summary and in the summary
// of its part of the grid, if any.
void run(const Design& design, Summary& summary, Summary* part = nullptr) {
    Draws draws(kSeed + gDesignNumber++);
    int count = 0;
    for (int i = 0; i < gReplicates; ++i) count += design.once(draws) ? 1 : 0;
    const double p = static_cast<double>(count) / gReplicates;
    const double se = std::sqrt(p * (1 - p) / gReplicates);
    const double distance = p - design.plan;
    std::printf("  %-44s %-8s %7.4f %7.4f %7.4f %+8.4f", design.inputs.c_str(),
                levelText(design.level).c_str(), design.plan, p, se, distance);
    if (std::isfinite(design.extra)) std::printf("  exact %7.4f", design.extra);
    std::printf("\n");
    const std::string at = design.inputs + " " + levelText(design.level);
    if (std::isfinite(design.extra)) tally(gAgainstExact, at, p - design.extra, se);
    tally(summary, at, distance, se);
    if (part) tally(*part, at, distance, se);
}

void header(const char* variant, const char* model) {
    std::printf("\n%s\n  (%s)\n  %-44s %-8s %7s %7s %7s %8s\n", variant, model, "design", "alpha",
                "plan", "sim", "SE", "sim-plan");
}

void footer(const std::string& variantText, const Summary& s, bool part = false) {
    const char* variant = variantText.c_str();
    if (!part) {
        static std::clock_t last = 0;
        const std::clock_t now = std::clock();
        std::fprintf(stderr, "%s: %.1f s of processor time\n", variant,
                     static_cast<double>(now - last) / CLOCKS_PER_SEC);
        last = now;
    }
    std::printf(
        "SUMMARY %s: %d designs with plan power .20-.95; sim - plan from %+.3f (%s) "
        "to %+.3f (%s); %d beyond 3 SE\n",
        variant, s.designs, s.lowest, s.lowestAt.c_str(), s.highest, s.highestAt.c_str(), s.beyond);
}

const Level kLevels[] = {{0.05, true}, {0.05, false}, {0.01, true}};

// The power range of the grid: designs outside it are left out.
bool inRange(double power) { return power >= 0.20 && power <= 0.95; }

std::string format(const char* pattern, double a, double b = 0, double c = 0, double d = 0,
                   double e = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c, d, e);
    return text;
}

double sign(double x) { return x >= 0 ? 1.0 : -1.0; }

// ---- The variants ----------------------------------------------------------

void correlationsIndependent() {
    header("Correlations, Independent: Fisher z, normal approximation",
           "bivariate normal samples; the page's z of Fisher's z's");
    const double pairs[][2] = {{.7, .85}, {.1, .3}, {.3, .5}, {.5, .7},
                               {.2, -.2}, {.6, .8}, {.8, .9}, {.0, .4}};
    const std::int64_t sizes[][2] = {{20, 20}, {40, 40},   {40, 160},  {160, 40}, {100, 100},
                                     {20, 80}, {300, 300}, {500, 500}, {60, 30}};
    Summary summary;
    for (const auto& pr : pairs)
        for (const auto& sz : sizes)
            for (const Level& level : kLevels) {
                const double r1 = pr[0], r2 = pr[1];
                const std::int64_t n1 = sz[0], n2 = sz[1];
                const double power = plan::correlationsIndependentPower(r1, r2, {n1, n2}, level);
                if (!inRange(power)) continue;
                const double c = critical(level, 0), dir = sign(r1 - r2);
                run({format("--r1 %g --r2 %g --n1 %.0f --n2 %.0f", r1, r2, double(n1), double(n2)),
                     level, power, std::numeric_limits<double>::quiet_NaN(),
                     [=](Draws& d) {
                         const calc::CorrelationsIndependentInputs in{
                             sampleCorrelation(r1, n1, d), n1, sampleCorrelation(r2, n2, d), n2};
                         if (!pageTakesR(in.r1) || !pageTakesR(in.r2)) return false;
                         return rejects(calc::pageZ(in), c, level, dir);
                     }},
                    summary);
            }
    footer("Correlations Independent", summary);
}

void correlationsRelated() {
    header("Correlations, Related: Steiger's Z (pooled r), normal approximation",
           "trivariate normal samples; the page's Williams's t with its exact t(n - 3) p");
    const double triples[][3] = {{-.1, .2, .7}, {.5, .3, .3}, {.5, .2, .3},
                                 {.4, .2, .5},  {.6, .4, .6}, {.3, .1, .1},
                                 {.7, .5, .8},  {.2, .5, .0}, {.0, .3, .9}};
    const std::int64_t sizes[] = {20, 40, 60, 103, 200, 500};
    Summary summary, low, high;  // rac .5 or less, rac .6 or more
    for (const auto& tr : triples)
        for (const std::int64_t n : sizes)
            for (const Level& level : kLevels) {
                const double rab = tr[0], rbc = tr[1], rac = tr[2];
                const double power = plan::correlationsRelatedPower(rab, rbc, rac, {n}, level);
                if (!inRange(power)) continue;
                const double c = critical(level, static_cast<double>(n - 3)), dir = sign(rab - rbc);
                run({format("--rab %g --rbc %g --rac %g --n %.0f", rab, rbc, rac, double(n)), level,
                     power, std::numeric_limits<double>::quiet_NaN(),
                     [=](Draws& d) {
                         const Three r = sampleCorrelations(rab, rbc, rac, n, d);
                         const calc::CorrelationsRelatedInputs in{r.ab, r.bc, r.ac, n};
                         if (!pageTakesR(in.rab) || !pageTakesR(in.rbc)) return false;
                         return rejects(calc::pageT(in), c, level, dir);
                     }},
                    summary, rac <= .5 ? &low : &high);
            }
    footer("Correlations Related", summary);
    footer("Correlations Related, rac .5 or less", low, true);
    footer("Correlations Related, rac .6 or more", high, true);
}

void proportionsIndependent() {
    header("Proportions, Independent: pooled z, normal approximation",
           "binomial counts; the page's pooled z over every pair of counts for which it is "
           "defined; exact = power_binomial");
    const double pairs[][2] = {{.6, .4},   {.3, .15}, {.5, .3},  {.1, .25},
                               {.05, .15}, {.8, .9},  {.45, .55}};
    const std::int64_t sizes[][2] = {{20, 20},   {40, 40},   {100, 100}, {100, 200},
                                     {200, 100}, {300, 300}, {500, 500}};
    Summary summary;
    for (const auto& pr : pairs)
        for (const auto& sz : sizes)
            for (const Level& level : kLevels) {
                const double p1 = pr[0], p2 = pr[1];
                const std::int64_t n1 = sz[0], n2 = sz[1];
                const double power = plan::proportionsIndependentPower(p1, p2, {n1, n2}, level);
                if (!inRange(power)) continue;
                const double c = critical(level, 0), dir = sign(p1 - p2);
                run({format("--p1 %g --p2 %g --n1 %.0f --n2 %.0f", p1, p2, double(n1), double(n2)),
                     level, power,
                     plan::proportionsIndependentBinomialPower(p1, p2, {n1, n2}, level),
                     [=](Draws& d) {
                         const calc::ProportionsIndependentInputs in{
                             static_cast<double>(d.binomial(n1, p1)) / static_cast<double>(n1), n1,
                             static_cast<double>(d.binomial(n2, p2)) / static_cast<double>(n2), n2};
                         return rejects(calc::pageZ(in), c, level, dir);
                     }},
                    summary);
            }
    footer("Proportions Independent", summary);
}

void proportionsObservedExpected() {
    header("Proportions, Observed-Expected: score z, normal approximation",
           "binomial counts; the page's z with its SE at the expected proportion, over every "
           "count; exact = power_binomial");
    const double pairs[][2] = {{.6, .5}, {.6, .8},  {.3, .2}, {.1, .05},
                               {.7, .5}, {.95, .9}, {.4, .5}, {.2, .3}};
    const std::int64_t sizes[] = {20, 40, 100, 200, 500};
    Summary summary;
    for (const auto& pr : pairs)
        for (const std::int64_t n : sizes)
            for (const Level& level : kLevels) {
                const double observed = pr[0], expected = pr[1];
                const double power =
                    plan::proportionsObservedExpectedPower(observed, expected, {n}, level);
                if (!inRange(power)) continue;
                const double c = critical(level, 0), dir = sign(observed - expected);
                run({format("--observed %g --expected %g --n %.0f", observed, expected, double(n)),
                     level, power,
                     plan::proportionsObservedExpectedBinomialPower(observed, expected, {n}, level),
                     [=](Draws& d) {
                         const calc::ProportionsObservedInputs in{
                             static_cast<double>(d.binomial(n, observed)) / static_cast<double>(n),
                             expected, n, 4};
                         return rejects(calc::pageZ(in), c, level, dir);
                     }},
                    summary);
            }
    footer("Proportions Observed-Expected", summary);
}

void alphasRelated() {
    header("Alphas, Related: Feldt's t, plug-in noncentral t",
           "two tests of k parallel normal items, r the correlation of the total scores; the "
           "page's t with its exact t(n - 2) p");
    const double triples[][3] = {{.8, .7, .5},  {.82, .89, .74}, {.9, .85, .6}, {.7, .6, .4},
                                 {.8, .75, .3}, {.6, .7, .5},    {.85, .8, .8}};
    const std::int64_t sizes[] = {20, 27, 50, 100, 146, 300, 500};
    const std::int64_t itemCounts[] = {5, 10, 20};
    Summary summary, parts[std::size(itemCounts)];
    for (std::size_t part = 0; part < std::size(itemCounts); ++part)
        for (const auto& tr : triples)
            for (const std::int64_t n : sizes)
                for (const Level& level : kLevels) {
                    const std::int64_t k = itemCounts[part];
                    const double a1 = tr[0], a2 = tr[1], r = tr[2];
                    const double power = plan::alphasRelatedPower(a1, a2, r, {n}, level);
                    if (!inRange(power)) continue;
                    const double c = critical(level, static_cast<double>(n - 2)),
                                 dir = sign(a1 - a2);
                    const auto kd = static_cast<double>(k);
                    // Inter-item correlation giving alpha a with k items; the
                    // variance of the item mean times k, and of a contrast.
                    const auto itemR = [&](double a) { return a / (kd - (kd - 1) * a); };
                    const double rho1 = itemR(a1), rho2 = itemR(a2);
                    const double v1 = 1 + (kd - 1) * rho1, v2 = 1 + (kd - 1) * rho2;
                    const double e1 = 1 - rho1, e2 = 1 - rho2;
                    const auto df = static_cast<double>(n - 1);
                    run({format("--a1 %g --a2 %g --r %g --n %.0f", a1, a2, r, double(n)) + " (k " +
                             std::to_string(k) + ")",
                         level, power, std::numeric_limits<double>::quiet_NaN(),
                         [=](Draws& d) {
                             // The scatter of the two scaled totals (Bartlett) and
                             // the sums of squares of the item contrasts.
                             const double b11 = std::sqrt(d.chiSquare(df)), b21 = d.normal(),
                                          b22 = std::sqrt(d.chiSquare(df - 1));
                             const double s = std::sqrt(1 - r * r), x = r * b11 + s * b21;
                             const double ss1 = v1 * b11 * b11,
                                          ss2 = v2 * (x * x + s * s * b22 * b22);
                             const double c1 = e1 * d.chiSquare(df * (kd - 1)),
                                          c2 = e2 * d.chiSquare(df * (kd - 1));
                             const auto alphaOf = [&](double ss, double contrasts) {
                                 return kd / (kd - 1) * (1 - (ss + contrasts) / (kd * ss));
                             };
                             const calc::AlphasRelatedInputs in{
                                 alphaOf(ss1, c1), alphaOf(ss2, c2), n,
                                 x / std::sqrt(x * x + s * s * b22 * b22)};
                             const auto takes = [](double a) { return a >= .0001 && a <= .9999; };
                             if (!takes(in.a1) || !takes(in.a2) || !pageTakesR(in.r)) return false;
                             return rejects(calc::pageT(in), c, level, dir);
                         }},
                        summary, &parts[part]);
                }
    footer("Alphas Related", summary);
    for (std::size_t part = 0; part < std::size(itemCounts); ++part)
        footer("Alphas Related, " + std::to_string(itemCounts[part]) + " items a test", parts[part],
               true);
}

// ---- AUCs ----------------------------------------------------------------------

double binormalShift(double auc) {
    return std::sqrt(2.0) * boost::math::quantile(boost::math::normal(), auc);
}

// The Mann-Whitney AUC: the share of (positive, negative) pairs in which the
// positive case rates higher (no ties with continuous ratings).
double mannWhitney(const std::vector<double>& positives, std::vector<double>& negatives) {
    std::sort(negatives.begin(), negatives.end());
    double below = 0;
    for (const double x : positives)
        below += static_cast<double>(std::lower_bound(negatives.begin(), negatives.end(), x) -
                                     negatives.begin());
    return below / (static_cast<double>(positives.size()) * static_cast<double>(negatives.size()));
}

// The page's z from two AUCs with Hanley & McNeil SEs at the observed AUCs.
bool aucsRejects(double auc1, double auc2, double pos1, double neg1, double pos2, double neg2,
                 double r, double c, const Level& level, double dir) {
    const calc::AucsInputs in{r != 0,
                              auc1,
                              std::sqrt(plan::hanleyMcNeilVariance(auc1, pos1, neg1)),
                              auc2,
                              std::sqrt(plan::hanleyMcNeilVariance(auc2, pos2, neg2)),
                              r};
    const auto takes = [](double auc, double se) {
        return auc >= .0001 && auc <= .9999 && se >= .0001;
    };
    if (!takes(in.auc1, in.se1) || !takes(in.auc2, in.se2)) return false;
    return rejects(calc::pageZ(in), c, level, dir);
}

void aucsIndependent() {
    header("AUCs, Independent: Hanley & McNeil SE, Wald z",
           "binormal ratings with equal variances; Mann-Whitney AUCs; the page's z with Hanley "
           "& McNeil SEs at the observed AUCs");
    const double pairs[][2] = {{.8, .7}, {.9, .8}, {.75, .65}, {.95, .9}, {.85, .7}, {.7, .6}};
    const std::int64_t sizes[][2] = {{30, 30}, {50, 50}, {40, 120}, {100, 100}, {200, 200}};
    Summary summary;
    for (const auto& pr : pairs)
        for (const auto& sz : sizes)
            for (const Level& level : kLevels) {
                const double auc1 = pr[0], auc2 = pr[1];
                const std::int64_t pos = sz[0], neg = sz[1];
                const Sizes s{pos, neg, pos, neg};
                const double power = plan::aucsIndependentPower(auc1, auc2, s, level);
                if (!inRange(power)) continue;
                const double c = critical(level, 0), dir = sign(auc1 - auc2);
                const double mu1 = binormalShift(auc1), mu2 = binormalShift(auc2);
                run({format("--auc1 %g --auc2 %g --pos1 %.0f --neg1 %.0f (both)", auc1, auc2,
                            double(pos), double(neg)),
                     level, power, std::numeric_limits<double>::quiet_NaN(),
                     [=](Draws& d) {
                         std::vector<double> positives(static_cast<std::size_t>(pos)),
                             negatives(static_cast<std::size_t>(neg));
                         double a[2];
                         for (int study = 0; study < 2; ++study) {
                             const double mu = study == 0 ? mu1 : mu2;
                             for (double& x : positives) x = mu + d.normal();
                             for (double& y : negatives) y = d.normal();
                             a[study] = mannWhitney(positives, negatives);
                         }
                         const auto p = static_cast<double>(pos), q = static_cast<double>(neg);
                         return aucsRejects(a[0], a[1], p, q, p, q, 0, c, level, dir);
                     }},
                    summary);
            }
    footer("AUCs Independent", summary);
}

// The large-sample correlation of two Mann-Whitney AUCs from the same cases
// when the two binormal ratings correlate rho among positives and among
// negatives: the covariances of the placement values Phi(X) and Phi(mu - Y),
// by the midpoint rule over a standard normal on +-10 (4,000 points; the
// integrands are smooth and bounded).
double aucCorrelation(double mu1, double mu2, double rho, double pos, double neg) {
    const auto cdf = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const auto pdf = [](double x) { return std::exp(-x * x / 2) / std::sqrt(2 * M_PI); };
    const double s = std::sqrt(1 - rho * rho), shrink = std::sqrt(1 + s * s);
    constexpr int kPoints = 4000;
    constexpr double kLo = -10, kHi = 10, kStep = (kHi - kLo) / kPoints;
    double a1 = 0, a2 = 0, pp = 0, nn = 0, p11 = 0, p22 = 0, n11 = 0, n22 = 0;
    for (int i = 0; i < kPoints; ++i) {
        const double z = kLo + (i + 0.5) * kStep;
        const double w = pdf(z) * kStep;
        const double x1 = cdf(mu1 + z), y1 = cdf(mu1 - z);
        a1 += w * x1;
        a2 += w * cdf(mu2 + z);
        // X2 = mu2 + rho Z + s W, averaged over W: Phi((mu2 + rho z)/shrink).
        pp += w * x1 * cdf((mu2 + rho * z) / shrink);
        nn += w * y1 * cdf((mu2 - rho * z) / shrink);
        p11 += w * x1 * x1;
        p22 += w * cdf(mu2 + z) * cdf(mu2 + z);
        n11 += w * y1 * y1;
        n22 += w * cdf(mu2 - z) * cdf(mu2 - z);
    }
    const double cov = (pp - a1 * a2) / pos + (nn - a1 * a2) / neg;
    const double v1 = (p11 - a1 * a1) / pos + (n11 - a1 * a1) / neg;
    const double v2 = (p22 - a2 * a2) / pos + (n22 - a2 * a2) / neg;
    return cov / std::sqrt(v1 * v2);
}

// The rating correlation that gives the AUCs the planned correlation r, by
// bisection (the AUC correlation rises with rho).
double ratingCorrelation(double mu1, double mu2, double r, double pos, double neg) {
    double lo = -0.999, hi = 0.999;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (aucCorrelation(mu1, mu2, mid, pos, neg) < r ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void aucsRelated() {
    header("AUCs, Related: Hanley & McNeil SE and r, Wald z",
           "correlated binormal ratings of the same cases, the rating correlation chosen so "
           "that the AUCs' large-sample correlation is the planned r; the page's z with Hanley "
           "& McNeil SEs at the observed AUCs and the planned r");
    const double triples[][3] = {{.85, .75, .5}, {.9, .85, .4}, {.8, .7, .6},
                                 {.75, .7, .3},  {.95, .9, .5}, {.7, .6, .7}};
    const std::int64_t sizes[][2] = {{30, 30}, {60, 90}, {100, 100}, {40, 120}, {200, 200}};
    Summary summary;
    for (const auto& tr : triples)
        for (const auto& sz : sizes) {
            const double auc1 = tr[0], auc2 = tr[1], r = tr[2];
            const std::int64_t pos = sz[0], neg = sz[1];
            const double mu1 = binormalShift(auc1), mu2 = binormalShift(auc2);
            const auto p = static_cast<double>(pos), q = static_cast<double>(neg);
            const double rho = ratingCorrelation(mu1, mu2, r, p, q);
            const double s = std::sqrt(1 - rho * rho);
            for (const Level& level : kLevels) {
                const double power = plan::aucsRelatedPower(auc1, auc2, r, {pos, neg}, level);
                if (!inRange(power)) continue;
                const double c = critical(level, 0), dir = sign(auc1 - auc2);
                run({format("--auc1 %g --auc2 %g --r %g --pos %.0f --neg %.0f", auc1, auc2, r, p,
                            q),
                     level, power, std::numeric_limits<double>::quiet_NaN(),
                     [=](Draws& d) {
                         std::vector<double> pos1(static_cast<std::size_t>(pos)), pos2(pos1.size()),
                             neg1(static_cast<std::size_t>(neg)), neg2(neg1.size());
                         for (std::size_t i = 0; i < pos1.size(); ++i) {
                             const double z = d.normal();
                             pos1[i] = mu1 + z;
                             pos2[i] = mu2 + rho * z + s * d.normal();
                         }
                         for (std::size_t j = 0; j < neg1.size(); ++j) {
                             const double z = d.normal();
                             neg1[j] = z;
                             neg2[j] = rho * z + s * d.normal();
                         }
                         return aucsRejects(mannWhitney(pos1, neg1), mannWhitney(pos2, neg2), p, q,
                                            p, q, r, c, level, dir);
                     }},
                    summary);
            }
        }
    footer("AUCs Related", summary);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        char* end = nullptr;
        const long replicates = std::strtol(argv[1], &end, 10);
        if (*end != '\0' || replicates < 100 || replicates > 100000000) {
            std::fprintf(stderr,
                         "approximation_sim: replicates must be a whole number from 100 "
                         "to 100000000\n");
            return 2;
        }
        gReplicates = static_cast<int>(replicates);
    }
    std::printf(
        "Simulated power of each page's test against the approximate planning figure\n"
        "%d replicates a design, seed %llu + design number; alpha .05 two- and "
        "one-sided, .01 two-sided;\nonly designs whose planning figure lies in .20-.95. "
        "sim - plan > 0: the test rejects more often than planned.\n",
        gReplicates, static_cast<unsigned long long>(kSeed));
    correlationsIndependent();
    correlationsRelated();
    proportionsIndependent();
    proportionsObservedExpected();
    alphasRelated();
    aucsIndependent();
    aucsRelated();
    std::printf(
        "\nCHECK simulation against the exact binomial power (proportions): %d designs, "
        "sim - exact from %+.4f to %+.4f; %d beyond 3 SE\n",
        gAgainstExact.designs, gAgainstExact.lowest, gAgainstExact.highest, gAgainstExact.beyond);
    return 0;
}
