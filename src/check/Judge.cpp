/*
 * Judges a found test. pOf turns a statistic into p through Boost's t, normal, F and chi-square
 * distributions, and printedRange gives the interval the statistic's rounding allows. judge maps
 * the ends of that interval to pMin and pMax, compares them with the reported p at alpha through
 * fits and decisionChanges, then fills the notes, a report line with the recomputed p and, per
 * family, the directional p's, a correlation's interval or Cohen's w.
 */
#include "Judge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "DetailsCommon.h"
#include "NumberText.h"

namespace brevant::check {
namespace {

namespace bmp = boost::math::policies;
// The details' error policy, evaluated in double instead of long double: a
// text may hold hundreds of thousands of results, each p is wanted to 1e-7
// relative, and Boost's double evaluation is accurate to a few ulps.
using Policy = bmp::normalise<calc::Policy, bmp::promote_double<false>>::type;
using StudentsT = boost::math::students_t_distribution<double, Policy>;
using Normal = boost::math::normal_distribution<double, Policy>;
using FisherF = boost::math::fisher_f_distribution<double, Policy>;
using ChiSquared = boost::math::chi_squared_distribution<double, Policy>;

double parse(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// m*10 + 5 or m*10 - 5 as decimal digits (m the printed digits): the ends of
// the interval with one more decimal. Nothing but the digit strings is
// rounded, and from_chars rounds their value once, correctly.
std::string endDigits(std::string digits, bool upper) {
    // Example: digits "100" (1.00) give upper "1005". For lower, trailing zeros become nines and
    // the digit before them is lowered, giving "0995". With the scale one decimal further, these
    // are 1.005 and 0.995.
    if (upper) return digits + "5";
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '0') digits[--k] = '9';
    if (k == 0) return {};  // m = 0: the lower end is below zero
    --digits[k - 1];
    return digits + "5";
}

double tTwoSided(double t, double df) {
    const StudentsT dist(df);
    return std::min(1.0, 2 * cdf(complement(dist, std::fabs(t))));
}

std::string reportP(double p) {
    const std::string s = fixedText(p, 3);
    // Three decimals that are all zero become the bound "p < .001". Otherwise a leading zero is
    // dropped, as in "p = .036", while "1.000" keeps its 1.
    if (s == "0.000") return "p < .001";
    return "p = " + (s[0] == '0' ? s.substr(1) : s);
}

// Whether the reported p fits a p range.
bool fits(const FoundTest& f, double pMin, double pMax, double alpha) {
    switch (f.pComparison) {
    case Comparison::Equal: {
        const Range r = printedRange(f.p);
        // Overlap of two intervals: a reported p = .04 stands for [.035, .045] and fits any
        // computed range reaching into it. The ends are clamped to [0, 1].
        return pMin <= std::min(r.upper, 1.0) && std::max(r.lower, 0.0) <= pMax;
    }
    // "p < v" fits when some p in the range lies below v, "p > v" when some lies above it, and
    // "ns" when some lies above alpha.
    case Comparison::Less: return pMin < printedValue(f.p);
    case Comparison::Greater: return pMax > printedValue(f.p);
    case Comparison::Ns: return pMax > alpha;
    }
    return false;
}

// Whether every value the statistic can stand for lands on the other side of
// alpha from the reported p's claim.
bool decisionChanges(const FoundTest& f, double pMin, double pMax, double alpha) {
    switch (f.pComparison) {
    case Comparison::Equal: {
        const double v = printedValue(f.p);
        // A reported p at or below alpha claims significance, and the decision changes only if
        // even pMin is above alpha. A larger p changes only if even pMax is at or below alpha.
        return v <= alpha ? pMin > alpha : pMax <= alpha;
    }
    case Comparison::Less: return printedValue(f.p) <= alpha && pMin > alpha;
    case Comparison::Greater: return printedValue(f.p) >= alpha && pMax <= alpha;
    case Comparison::Ns: return pMax <= alpha;
    }
    return false;
}

}  // namespace

double pOf(Family family, double x, const std::vector<double>& df) {
    switch (family) {
    case Family::t: return tTwoSided(x, df[0]);
    case Family::z: return std::min(1.0, 2 * cdf(complement(Normal(), std::fabs(x))));
    case Family::r: {
        const double a = std::fabs(x);
        // |r| = 1 would make t infinite, so p is 0 without dividing by zero.
        if (a >= 1) return 0;
        return tTwoSided(a * std::sqrt(df[0] / ((1 - a) * (1 + a))), df[0]);
    }
    case Family::F:
        if (x <= 0) return 1;
        return cdf(complement(FisherF(df[0], df[1]), x));
    case Family::chi2:
    case Family::Q:
        if (x <= 0) return 1;
        return cdf(complement(ChiSquared(df[0]), x));
    }
    // NaN for a family outside the switch, which judge refuses through its isfinite test.
    return std::nan("");
}

double printedValue(const PrintedNumber& n) {
    const std::string digits = n.digits.empty() ? "0" : n.digits;
    // p = 3.6e-2 is read as "36e-3"; empty digits, as for ns, are read as 0.
    const double v = parse(digits + "e" + std::to_string(n.exponent - n.decimals));
    return n.negative ? -v : v;
}

Range printedRange(const PrintedNumber& n) {
    const std::string scale = "e" + std::to_string(n.exponent - n.decimals - 1);
    const double upper = parse(endDigits(n.digits, true) + scale);
    const std::string lowerDigits = endDigits(n.digits, false);
    // A printed zero has no lower digits, so 0.0 stands for [-0.05, 0.05]. A negative number
    // mirrors its magnitude's interval: -2.50 gives [-2.505, -2.495].
    const double lower = lowerDigits.empty() ? -parse("5" + scale) : parse(lowerDigits + scale);
    if (n.negative) return {-upper, -lower};
    return {lower, upper};
}

std::optional<TestRecord> judge(FoundTest found, double alpha) {
    TestRecord rec;
    const FoundTest& f = found;
    const bool symmetric = f.family == Family::t || f.family == Family::z || f.family == Family::r;
    const double x = printedValue(f.statistic);
    double p = pOf(f.family, x, f.df), pMin = 0, pMax = 1;
    switch (f.statComparison) {
    case Comparison::Equal: {
        const Range r = printedRange(f.statistic);
        // The interval of |x| for t, z and r (|r| at most 1), of x for the others.
        double a = r.lower, b = r.upper;
        if (symmetric) {
            // An interval that straddles zero folds to [0, max |end|]. |r| is capped at 1, so r =
            // 1.00, which stands for values up to 1.005, reaches p = 0.
            a = r.lower <= 0 && r.upper >= 0 ? 0 : std::min(std::fabs(r.lower), std::fabs(r.upper));
            b = std::max(std::fabs(r.lower), std::fabs(r.upper));
            if (f.family == Family::r) b = std::min(b, 1.0);
        }
        // This keeps F = 0.0, whose lower end is -0.05, at 0.
        a = std::max(a, 0.0);
        // p falls as the statistic grows, so the largest statistic gives pMin and the smallest
        // gives pMax.
        pMin = pOf(f.family, b, f.df);
        pMax = pOf(f.family, a, f.df);
        break;
    }
    // A statistic below x can only give a larger p, and one above x a smaller p.
    case Comparison::Less:
        pMin = p;
        pMax = 1;
        break;
    case Comparison::Greater:
        pMin = 0;
        pMax = p;
        break;
    case Comparison::Ns: return std::nullopt;
    }
    if (!std::isfinite(p) || !std::isfinite(pMin) || !std::isfinite(pMax)) return std::nullopt;

    // A sentence that names both tails counts as naming neither.
    const bool marked = f.oneSidedMarker && !f.twoSidedMarker;
    rec.tail = symmetric ? Tail::Two : Tail::Upper;
    bool oneSidedFits = false;
    if (fits(f, pMin, pMax, alpha)) {
        rec.verdict = Verdict::Consistent;
    } else {
        // Only t, z and r have a one-sided reading: halving the two-sided range gives the tail on
        // the observed side.
        oneSidedFits = symmetric && fits(f, pMin / 2, pMax / 2, alpha);
        if (marked && oneSidedFits) {
            rec.verdict = Verdict::Consistent;
            rec.tail = Tail::One;
        } else {
            rec.verdict = decisionChanges(f, pMin, pMax, alpha) ? Verdict::DecisionInconsistent
                                                                : Verdict::Inconsistent;
        }
    }
    if (rec.tail == Tail::One) {
        p /= 2;
        pMin /= 2;
        pMax /= 2;
    }
    rec.p = p;
    rec.pMin = pMin;
    rec.pMax = pMax;

    if (!f.damagedSign.empty()) rec.notes.push_back("sign read from '" + f.damagedSign + "'");
    if (!f.dfLetter.empty()) rec.notes.push_back("df1 read as 1 from '" + f.dfLetter + "'");
    if (f.pComparison == Comparison::Equal &&
        f.p.digits.find_first_not_of('0') == std::string::npos)
        rec.notes.emplace_back(note::pZero);
    if (rec.tail == Tail::One) rec.notes.emplace_back(note::oneSided);
    if (rec.verdict != Verdict::Consistent && !marked && oneSidedFits)
        rec.notes.emplace_back(note::oneSidedUnnamed);

    if (f.statComparison == Comparison::Equal) {
        std::string s = f.label;
        if (!f.dfText.empty()) {
            s += "(" + f.dfText[0];
            for (std::size_t k = 1; k < f.dfText.size(); ++k) s += ", " + f.dfText[k];
            if (f.n) s += ", N = " + std::to_string(*f.n);
            s += ")";
        }
        // Gives, for example, "χ²(2, N = 150) = 6.10, p = …" with the recomputed p, not the
        // reported one; z has no df part.
        s += " = " + f.statistic.text + ", " + reportP(rec.p);
        if (rec.tail == Tail::One) s += ", one-tailed";
        rec.report = s;
        if (f.family == Family::t || f.family == Family::z) {
            // The tail beyond |x| is half the two-sided p (unless capped at 1);
            // the other tail is 1 minus it, exact enough at .5 or more.
            const double beyond = f.family == Family::t
                                      ? cdf(complement(StudentsT(f.df[0]), std::fabs(x)))
                                      : cdf(complement(Normal(), std::fabs(x)));
            // For x ≥ 0 the tail beyond |x| is the probability of a greater value; for negative x
            // it is that of a lesser one.
            rec.pGreater = x >= 0 ? beyond : 1 - beyond;
            rec.pLess = x >= 0 ? 1 - beyond : beyond;
        } else if (f.family == Family::r && f.df[0] >= 2 && f.df[0] == std::floor(f.df[0]) &&
                   f.df[0] < 1e12) {
            // A correlation's df is N - 2, so N = df + 2. The whole-number check and the 1e12
            // bound keep the int64 cast exact.
            const calc::Interval ci =
                calc::fisherInterval(x, static_cast<std::int64_t>(f.df[0]) + 2);
            if (std::isfinite(ci.lower) && std::isfinite(ci.upper)) {
                rec.ciLower = ci.lower;
                rec.ciUpper = ci.upper;
            }
        } else if (f.family == Family::chi2 && f.n) {
            rec.w = std::sqrt(x / static_cast<double>(*f.n));
        }
    }
    // Moved last because f refers to found, and f is read up to this point.
    rec.found = std::move(found);
    return rec;
}

}  // namespace brevant::check
