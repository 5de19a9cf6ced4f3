/*
 * Fits a weighted intercept-only model, or intercept plus one covariate, at a given tau^2, and
 * estimates tau^2 itself. sums computes everything at one tau^2 in one pass, and every estimator,
 * summary and spread reads from it. fit chains tau2 and sums; summary turns the resulting Model
 * into a Fit's estimate, test, interval and prediction interval. The iterative estimators (ML and
 * REML by Fisher scoring, PM and EB by a bracketed TOMS 748 root of Q_gen) give a reason instead
 * of a value when they fail, and fit passes that reason on.
 */
#include "PoolModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DetailsCommon.h"

namespace brevant::pool::model {
namespace {

namespace bm = boost::math;

// Reaching this cap without a step within tolerance gives kScoringFailed.
constexpr int kMaxScoringSteps = 1000;
// metafor's check that a boundary estimate is no worse than the optimum:
// the double epsilon to the power 1/4.
constexpr double kBoundaryTolerance = 1.220703125e-4;

double sampleVariance(std::span<const double> y) {
    if (y.size() < 2) return 0;
    double mean = 0;
    for (double v : y) mean += v;
    mean /= static_cast<double>(y.size());
    double ss = 0;
    for (double v : y) ss += (v - mean) * (v - mean);
    return ss / static_cast<double>(y.size() - 1);
}

// Hedges' estimator, with the unweighted least-squares fit.
double hedges(const Data& d) {
    const double k = static_cast<double>(d.k());
    double ybar = 0, xbar = 0;
    for (std::size_t i = 0; i < d.k(); ++i) {
        ybar += d.y[i];
        if (d.p() == 2) xbar += d.x[i];
    }
    ybar /= k;
    xbar /= k;
    double sxx = 0, sxy = 0;
    if (d.p() == 2)
        for (std::size_t i = 0; i < d.k(); ++i) {
            sxx += (d.x[i] - xbar) * (d.x[i] - xbar);
            sxy += (d.x[i] - xbar) * (d.y[i] - ybar);
        }
    const double b1 = d.p() == 2 && sxx > 0 ? sxy / sxx : 0;
    // h is study i's leverage in the unweighted fit (1/k for the intercept alone); subtracting sum
    // v_i(1-h) removes the sampling part of the expected residual sum of squares, leaving tau^2
    // times k-p.
    double rss = 0, vTerm = 0;
    for (std::size_t i = 0; i < d.k(); ++i) {
        const double xc = d.p() == 2 ? d.x[i] - xbar : 0;
        const double r = d.y[i] - ybar - b1 * xc;
        rss += r * r;
        const double h = 1 / k + (d.p() == 2 && sxx > 0 ? xc * xc / sxx : 0);
        vTerm += d.v[i] * (1 - h);
    }
    // Truncated at 0. Example: y = {0, 2}, v = {1, 1}, intercept only: rss = 2, vTerm = 1, tau^2 =
    // (2-1)/1 = 1.
    return std::max(0.0, (rss - vTerm) / (k - static_cast<double>(d.p())));
}

// Constants are left out; the boundary check takes a difference on fixed data, where they cancel.
double logLikelihood(const Sums& s, bool reml) {
    const double ll = -0.5 * s.sumLogVt - 0.5 * s.q;
    return reml ? ll - 0.5 * s.logDetA : ll;
}

Tau2 scoring(const Data& d, bool reml) {
    const double kp = static_cast<double>(d.k() - d.p());
    // (k-p)/tr P at tau^2 = 0 is a typical sampling variance; it makes the tolerance relative even
    // when tau^2 is 0.
    const double s2 = kp / sums(d, 0).trP;
    double tau2 = hedges(d);
    Tau2 out;
    bool converged = false;
    for (int step = 1; step <= kMaxScoringSteps; ++step) {
        const Sums s = sums(d, tau2);
        // Score over expected information: for ML, sum w and sum w^2 take the places of tr P and
        // tr PP. A non-finite step ends the loop unconverged.
        double delta = reml ? (s.yppy - s.trP) / s.trPP : (s.yppy - s.sumW) / s.sumW2;
        if (!std::isfinite(delta)) break;
        const double tol = 1e-12 * (tau2 + s2);
        // A step crossing below 0 is halved; once within tolerance it becomes 0, which counts as
        // convergence at the boundary.
        while (tau2 + delta < 0) {
            delta /= 2;
            if (std::fabs(delta) <= tol) delta = 0;  // at the boundary
        }
        tau2 += delta;
        out.steps = step;
        if (std::fabs(delta) <= tol) {
            converged = true;
            break;
        }
    }
    if (!converged || !std::isfinite(tau2)) {
        out.reason = kScoringFailed;
        return out;
    }
    // A positive root whose log-likelihood falls short of the one at 0 by more than the tolerance
    // gives way to 0.
    if (tau2 > 0 &&
        logLikelihood(sums(d, 0), reml) - logLikelihood(sums(d, tau2), reml) > kBoundaryTolerance)
        tau2 = 0;
    out.value = tau2;
    return out;
}

}  // namespace

// sum_i a_i (sum_{j != i} a_j) = (sum a)^2 - sum a^2 for positive a, without
// the cancellation of that difference when one term dominates: each sum of
// the others from running sums before and after it.
double crossSum(std::span<const double> a) {
    // after[i] is a[i] + ... + a[n-1] and before the sum ahead of i; a = {1, 2, 3} gives 1*5 + 2*4
    // + 3*3 = 22 = 36 - 14.
    std::vector<double> after(a.size() + 1, 0.0);
    for (std::size_t i = a.size(); i-- > 0;) after[i] = after[i + 1] + a[i];
    double before = 0, cross = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        cross += a[i] * (before + after[i + 1]);
        before += a[i];
    }
    return cross;
}

Sums sums(const Data& d, double tau2) {
    Sums s;
    const bool two = d.p() == 2;
    std::vector<double> w(d.k());
    double swy = 0, swx = 0;
    for (std::size_t i = 0; i < d.k(); ++i) {
        const double vt = d.v[i] + tau2;
        w[i] = 1 / vt;
        s.sumLogVt += std::log(vt);
        s.sumW += w[i];
        swy += w[i] * d.y[i];
        if (two) swx += w[i] * d.x[i];
    }
    const double ybar = swy / s.sumW;
    // Centring x makes the intercept at xbar the weighted mean of y and the slope separate, so A =
    // X'WX is diagonal: sum w and sxx.
    s.xbar = two ? swx / s.sumW : 0;
    double sxy = 0;
    if (two)
        for (std::size_t i = 0; i < d.k(); ++i) {
            const double xc = d.x[i] - s.xbar;
            s.sxx += w[i] * xc * xc;
            sxy += w[i] * xc * (d.y[i] - ybar);
        }
    s.b0c = ybar;
    s.b1 = two ? sxy / s.sxx : 0;
    double w2x = 0, w2xx = 0, w3xx = 0;
    for (std::size_t i = 0; i < d.k(); ++i) {
        const double xc = two ? d.x[i] - s.xbar : 0;
        const double r = d.y[i] - ybar - s.b1 * xc;
        const double wi = w[i], w2 = wi * wi;
        // P y = W r, so q is r'Wr and yppy is y'PPy.
        s.q += wi * r * r;
        s.yppy += w2 * r * r;
        s.sumW2 += w2;
        w2x += w2 * xc;
        w2xx += w2 * xc * xc;
        w3xx += w2 * wi * xc * xc;
    }
    // m11 is the slope column's part of tr P; it and the extra tr PP terms vanish for the
    // intercept alone.
    const double m11 = two ? w2xx / s.sxx : 0;
    const double cross = two ? w2x * w2x / (s.sumW * s.sxx) : 0;
    // For the intercept: tr P = sum w - sum w^2/sum w and tr PP = sum P_ij^2,
    // written as sums of positive terms (P_ii = w_i (others of i)/sum w,
    // P_ij = -w_i w_j/sum w).
    std::vector<double> w2(d.k());
    double diag = 0;
    {
        std::vector<double> after(d.k() + 1, 0.0);
        for (std::size_t i = d.k(); i-- > 0;) after[i] = after[i + 1] + w[i];
        double before = 0;
        for (std::size_t i = 0; i < d.k(); ++i) {
            const double pii = w[i] * (before + after[i + 1]) / s.sumW;
            diag += pii * pii;
            before += w[i];
            w2[i] = w[i] * w[i];
        }
    }
    // (sumW^2 - sum w^2)/sumW, and the off-diagonal part of tr PP, both through crossSum.
    const double trP1 = crossSum(w) / s.sumW;
    const double trPP1 = diag + crossSum(w2) / (s.sumW * s.sumW);
    s.trP = trP1 - m11;
    s.trPP = trPP1 + (two ? -2 * w3xx / s.sxx + 2 * cross + m11 * m11 : 0);
    // The log of A's two diagonal entries multiplied.
    s.logDetA = std::log(s.sumW) + (two ? std::log(s.sxx) : 0);
    return s;
}

Tau2 qRoot(const Data& d, double target, double hint) {
    const auto f = [&](double t) { return sums(d, t).q - target; };
    Tau2 out;
    const double f0 = f(0);
    // Q_gen falls as tau^2 grows; at or under the target at 0 (or NaN), the truncated root is 0.
    if (!(f0 > 0)) {
        out.value = 0;
        return out;
    }
    // Starts at the largest of 100, ten times the hint and ten times the estimates' variance,
    // doubling until Q_gen drops below the target.
    double h = std::max({100.0, 10 * hint, 10 * sampleVariance(d.y)});
    double fh = f(h);
    while (!(fh < 0)) {
        h *= 2;
        if (h > 1e300 || std::isnan(fh)) {
            out.reason = "tau^2 is beyond 1e300";
            return out;
        }
        fh = f(h);
    }
    constexpr std::uintmax_t kMostSteps = 300;  // named in the reason below
    std::uintmax_t iterations = kMostSteps;
    // iterations goes in as the cap and comes back as the count used; the tolerance asks for about
    // 50 bits.
    const auto [lo, hi] = bm::tools::toms748_solve(
        f, 0.0, h, f0, fh, bm::tools::eps_tolerance<double>(50), iterations, calc::Policy());
    if (calc::searchExhausted(iterations, kMostSteps) || !std::isfinite(lo) || !std::isfinite(hi)) {
        out.reason = "the search for tau^2 did not converge in 300 steps";
        return out;
    }
    out.value = lo + (hi - lo) / 2;
    out.steps = static_cast<int>(iterations);
    return out;
}

Tau2 tau2(const Data& d, Method method) {
    const double kp = static_cast<double>(d.k() - d.p());
    Tau2 out;
    switch (method) {
    case Method::FE: out.value = 0; return out;
    case Method::DL: {
        const Sums s = sums(d, 0);
        // Example: Q = 10, k = 5, p = 1, tr P = 2 gives (10 - 4)/2 = 3.
        out.value = std::max(0.0, (s.q - kp) / s.trP);
        return out;
    }
    case Method::HE: out.value = hedges(d); return out;
    case Method::SJ: {
        double ybar = 0;
        for (double y : d.y) ybar += y;
        ybar /= static_cast<double>(d.k());
        double t0 = 0;
        for (double y : d.y) t0 += (y - ybar) * (y - ybar);
        t0 /= static_cast<double>(d.k());
        // Starts from the variance of y with divisor k and rescales it by Q_gen there over k-p;
        // identical estimates give 0.
        out.value = t0 > 0 ? t0 * sums(d, t0).q / kp : 0.0;
        return out;
    }
    case Method::ML: return scoring(d, false);
    case Method::REML: return scoring(d, true);
    case Method::PM:
    case Method::EB:  // the fixed point of the empirical Bayes iteration is the PM root
        return qRoot(d, kp, hedges(d));
    }
    return out;
}

Model fit(const Data& d, Method method) {
    Model m;
    const Tau2 t = tau2(d, method);
    if (!t.value) {
        m.reason = t.reason;
        return m;
    }
    m.ok = true;
    m.tau2 = *t.value;
    m.at = sums(d, m.tau2);
    return m;
}

double upperChiSquared(double q, double df) {
    return bm::cdf(bm::complement(calc::ChiSquared(df), q));
}

Fit summary(const Data& d, const Model& m, bool knapp, bool prediction) {
    Fit f;
    if (!m.ok) {
        f.failed = true;
        f.reason = m.reason;
        return f;
    }
    const Sums& s = m.at;
    const double mu = s.intercept();
    double se = std::sqrt(s.varIntercept());
    double crit = calc::kZ975;
    f.estimate = mu;
    f.tau2 = m.tau2;
    // Percent w_i/sum w; v = {1, 3} at tau^2 = 0 gives w = {1, 1/3}, weights 75 and 25.
    for (std::size_t i = 0; i < d.k(); ++i) f.weights.push_back(100 / (d.v[i] + m.tau2) / s.sumW);
    if (knapp) {
        // Knapp-Hartung scales the standard error by sqrt(Q_gen/(k-p)) with the t quantile on k-p
        // df; a Q_gen at or below about the double epsilon counts as 0.
        const int df = static_cast<int>(d.k() - d.p());
        f.df = df;
        crit = bm::quantile(bm::complement(calc::StudentsT(df), 0.025));
        const double sw2 = s.q <= 2.220446e-16 ? 0.0 : s.q / df;
        se *= std::sqrt(sw2);
        f.se = se;
        // A zero standard error gives no statistic or p, only the reason, and an interval
        // collapsed onto the estimate.
        if (sw2 == 0) {
            f.reason = kKnappZero;
        } else {
            const double t = mu / se;
            f.statistic = t;
            f.p = 2 * bm::cdf(bm::complement(calc::StudentsT(df), std::fabs(t)));
        }
    } else {
        f.se = se;
        const double z = mu / se;
        f.statistic = z;
        f.p = 2 * bm::cdf(bm::complement(calc::Normal(0, 1), std::fabs(z)));
    }
    f.ciLower = mu - crit * se;
    f.ciUpper = mu + crit * se;
    if (prediction) {
        // Adds tau^2 to the squared standard error, with the interval's critical value.
        const double half = crit * std::sqrt(se * se + m.tau2);
        f.piLower = mu - half;
        f.piUpper = mu + half;
    }
    return f;
}

Spread spread(const Data& d, const std::optional<double>& tau2) {
    Spread out;
    const Sums s = sums(d, 0);
    const double df = static_cast<double>(d.k() - 1);
    out.q = s.q;
    out.qp = upperChiSquared(s.q, df);
    // The typical within-study variance (k-1)/tr P, which turns tau^2 into I^2 and H^2.
    out.s2 = df / s.trP;
    if (tau2) {
        out.i2 = 100 * *tau2 / (*tau2 + out.s2);
        out.h2 = *tau2 / out.s2 + 1;
    } else {
        // Example: Q = 12, df = 4 gives I^2 = 66.67 and H^2 = 3.
        out.i2 = s.q > 0 ? std::max(0.0, 100 * (s.q - df) / s.q) : 0.0;
        out.h2 = s.q / df;
    }
    return out;
}

}  // namespace brevant::pool::model
