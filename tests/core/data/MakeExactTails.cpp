// Writes ExactTails.inc: exact tails of Student's t (two-tailed), the normal
// (two-tailed) and F (upper tail) on a grid, from Boost.Math, to 17
// significant digits. The legacy probability functions are checked against
// it (ProbPropertiesTest.cpp). Not part of the build; to remake the table:
//
//   g++ -std=c++20 -O2 tests/core/data/MakeExactTails.cpp -o /tmp/make-exact-tails
//   /tmp/make-exact-tails > tests/core/data/ExactTails.inc
#include <cstdio>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace bm = boost::math;

int main() {
    std::printf(
        "// Made by MakeExactTails.cpp with Boost.Math %d.%d: {function, x, df1, df2, exact}\n",
        BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000);
    for (double df : {1, 2, 3, 4, 5, 7, 10, 13, 24, 30, 60, 100, 999, 1000, 19996})
        for (double t : {0.001, 0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 6.0, 10.0, 20.0})
            std::printf("{'t', %.17g, %.17g, 0, %.17g},\n", t, df,
                        2 * bm::cdf(bm::complement(bm::students_t(df), t)));
    for (double z : {0.001, 0.1, 0.5, 1.0, 1.5,  1.96, 2.0, 2.5,  3.0,  3.5,  4.0,
                     5.0,   6.0, 6.5, 6.8, 6.81, 7.0,  8.0, 10.0, 15.0, 20.0, 30.0})
        std::printf("{'z', %.17g, 0, 0, %.17g},\n", z,
                    2 * bm::cdf(bm::complement(bm::normal(), z)));
    const double dfs[][2] = {{1, 1},       {1, 10},   {1, 5000}, {2, 2},    {3, 9998},
                             {5, 5},       {10, 10},  {40, 30},  {40, 150}, {150, 40},
                             {9998, 9998}, {1, 9998}, {9998, 1}};
    for (const auto& d : dfs)
        for (double f : {0.1, 0.5, 0.9, 1.0, 1.1, 1.5, 2.0, 3.0, 5.0, 10.0})
            std::printf("{'F', %.17g, %.17g, %.17g, %.17g},\n", f, d[0], d[1],
                        bm::cdf(bm::complement(bm::fisher_f(d[0], d[1]), f)));
}
