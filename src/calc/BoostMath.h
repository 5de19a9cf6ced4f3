// The Boost.Math that this program calls, in one place: the distributions,
// quadrature and root finding, under the one non-throwing policy of the core
// (calc::Policy: a failure is NaN, never an exception), and the same policy
// in double arithmetic for the searches that call a distribution thousands
// of times.
#pragma once

#pragma GCC diagnostic push
// Boost 1.74's F quantile trips GCC's uninitialised-use analysis.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#pragma GCC diagnostic pop

#include "DetailsCommon.h"

namespace brevant::calc {

// calc::Policy without the promotion of double to long double inside Boost:
// two to three times faster, and far inside the 1e-9 that planning needs.
using FastPolicy = bmp::normalise<Policy, bmp::promote_double<false>>::type;

namespace fast {
using Normal = boost::math::normal_distribution<double, FastPolicy>;
using StudentsT = boost::math::students_t_distribution<double, FastPolicy>;
using FisherF = boost::math::fisher_f_distribution<double, FastPolicy>;
using ChiSquared = boost::math::chi_squared_distribution<double, FastPolicy>;
using NoncentralT = boost::math::non_central_t_distribution<double, FastPolicy>;
using Binomial = boost::math::binomial_distribution<double, FastPolicy>;
}  // namespace fast

// The 61-point Gauss-Kronrod rule and its embedded 30-point Gauss rule, whose
// difference is the rule's error estimate.
using Kronrod61 = boost::math::quadrature::gauss_kronrod<double, 61>;
using Gauss30 = boost::math::quadrature::gauss<double, 30>;

}  // namespace brevant::calc
