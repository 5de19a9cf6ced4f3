// The models of the pool inside its library: the weighted fit of an
// intercept (or, for Egger's test and the side of trim-and-fill, an
// intercept and the standard errors), the tau^2 estimators and the root
// searches, with the closed forms of the sums (O(k) per tau^2).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Pool.h"

namespace brevant::pool::model {

inline constexpr std::string_view kScoringFailed =
    "the Fisher scoring iterations did not converge in 1000 steps";
inline constexpr std::string_view kKnappZero =
    "the estimates do not vary: the Knapp-Hartung standard error is 0";

// The studies of one model: y, v and, for the two-column model, x.
struct Data {
    std::span<const double> y, v;
    std::span<const double> x;  // empty: the intercept alone
    std::size_t p() const { return x.empty() ? 1 : 2; }
    std::size_t k() const { return y.size(); }
};

// The sums of a model at one tau^2 (x centred at its weighted mean, which
// leaves P, its traces and det A as they are and makes A diagonal).
struct Sums {
    double sumW = 0;         // sum w
    double sxx = 0;          // sum w (x - xbar)^2
    double xbar = 0;         // weighted mean of x
    double b0c = 0, b1 = 0;  // intercept at xbar, slope
    double q = 0;            // Q_gen = sum w r^2
    double yppy = 0;         // sum w^2 r^2
    double trP = 0, trPP = 0;
    double sumW2 = 0;
    double logDetA = 0;
    double sumLogVt = 0;  // sum ln(v + tau^2)
    // The intercept (at x = 0) and the variances of the coefficients (for the
    // intercept-only model: b0 and 1/sum w).
    double intercept() const { return b0c - b1 * xbar; }
    double varIntercept() const { return 1 / sumW + (sxx > 0 ? xbar * xbar / sxx : 0); }
    double varSlope() const { return 1 / sxx; }
};
Sums sums(const Data& d, double tau2);

// tau^2 by one estimator (FE: 0).
Tau2 tau2(const Data& d, Method method);

// The root in tau^2 >= 0 of Q_gen(tau^2) = target, given Q_gen(0) > target;
// hint sizes the first bracket.
Tau2 qRoot(const Data& d, double target, double hint);

// A fitted model: tau^2 and the sums there, or the reason there are none.
struct Model {
    bool ok = false;
    std::string reason;
    double tau2 = 0;
    Sums at;
};
Model fit(const Data& d, Method method);

// The random-effects (or, with FE, common-effect) block figures of an
// intercept-only model with the chosen interval.
Fit summary(const Data& d, const Model& m, bool knapp, bool prediction);

// Q, I^2 and H^2 of the intercept-only model on the studies given, with the
// tau^2 of the model (FE: I^2 and H^2 from Q).
struct Spread {
    double q = 0, qp = 0, i2 = 0, h2 = 0, s2 = 0;
};
Spread spread(const Data& d, const std::optional<double>& tau2);

double upperChiSquared(double q, double df);

}  // namespace brevant::pool::model
