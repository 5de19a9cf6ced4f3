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
#include <boost/math/policies/error_handling.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/sinh_sinh.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/minima.hpp>
#include <boost/math/tools/roots.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#pragma GCC diagnostic pop

#include <limits>

// ---- Errors of Boost.Math -----------------------------------------------------

// A figure far outside any study (an SD of 1e-200, a mean of 1e308) can take
// a distribution or special function beyond its range. Under `calc::Policy`
// such a result is NaN or an infinity instead of an exception, and the block
// that receives it shows that field as null with the out-of-range reason
// (makeBlock, finishDetails). A series that does not converge returns NaN
// rather than its last partial sum, which could read as a figure.
namespace boost::math::policies {
template <class T>
T user_evaluation_error(const char*, const char*, const T&) {
    return std::numeric_limits<T>::quiet_NaN();
}
}  // namespace boost::math::policies

namespace brevant::calc {

namespace bmp = boost::math::policies;
using Policy =
    bmp::policy<bmp::domain_error<bmp::ignore_error>, bmp::pole_error<bmp::ignore_error>,
                bmp::overflow_error<bmp::ignore_error>, bmp::evaluation_error<bmp::user_error>,
                bmp::rounding_error<bmp::ignore_error>,
                bmp::indeterminate_result_error<bmp::ignore_error>>;

// The distributions of the details, each under that policy.
using Normal = boost::math::normal_distribution<double, Policy>;
using StudentsT = boost::math::students_t_distribution<double, Policy>;
using FisherF = boost::math::fisher_f_distribution<double, Policy>;
using ChiSquared = boost::math::chi_squared_distribution<double, Policy>;
using NoncentralT = boost::math::non_central_t_distribution<double, Policy>;
using Binomial = boost::math::binomial_distribution<double, Policy>;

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
