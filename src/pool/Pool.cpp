// The pool of a set of studies: the models, heterogeneity, the small-study
// checks, leave-one-out, and the lines that the command line and the desktop
// print.
#include "Pool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "DetailsCommon.h"
#include "NumberText.h"
#include "PoolModel.h"

namespace brevant::pool {
namespace {

namespace bm = boost::math;
using model::Data;

// Used as the heterogeneity reason whenever the method is FE, so tau^2 and its bounds stay null
// with this explanation.
constexpr std::string_view kNoTau2 = "a common-effect model has no tau^2";
// Above this many studies (or with ties) the rank test takes the normal
// approximation: the exact distribution costs O(k^3) additions.
constexpr std::int64_t kExactRankLimit = 1000;
// The message set when trim-and-fill does not settle states this count in its text, so the two
// must change together.
constexpr int kTrimFillRounds = 100;

bool isFE(const Options& o) { return o.method == Method::FE; }

// NaN and infinite values are turned into absent ones, so they print as null and can trigger the
// out-of-range reason later in poolBlocks.
Figure number(std::string_view name, std::optional<double> v, Format f = Format::Fixed4) {
    if (v && !std::isfinite(*v)) v.reset();
    return Figure{name, v, f, {}};
}
Figure word(std::string_view name, std::string text, Format f = Format::Word) {
    return Figure{name, std::nullopt, f, std::move(text)};
}
// A JSON-only figure is skipped by blockLine. It is also ignored by the null sweep at the end of
// poolBlocks, so a JSON-only null never adds a reason.
Figure jsonOnly(Figure f) {
    f.jsonOnly = true;
    return f;
}

// The two-sided p of a z.
double zP(double z) { return 2 * bm::cdf(bm::complement(calc::Normal(0, 1), std::fabs(z))); }

// Pulls one double member from every study, in study order, so index i of the result still matches
// studies[i] and rows[i].
std::vector<double> column(const std::vector<Study>& studies, double Study::*member) {
    std::vector<double> out;
    out.reserve(studies.size());
    for (const Study& s : studies) out.push_back(s.*member);
    return out;
}

// Compares the standard errors, not the variances, with a relative tolerance. For example,
// variances 0.04 and 0.0400000001 give errors 0.2 and about 0.20000000025. The gap of 2.5e-10 is
// under 1e-7 × 0.2, so they count as the same. Callers check for at least 3 studies first.
bool sameSe(std::span<const double> v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    const double max = std::sqrt(*hi), min = std::sqrt(*lo);
    return max - min <= 1e-7 * max;
}

// ---- Egger's regression test ----

Block egger(std::span<const double> y, std::span<const double> v, const Options& o) {
    // The Block fields are, in order, name, figures, reason and unavailable.
    Block b{"egger", {}, {}, false};
    if (y.size() < 3) {
        b.unavailable = true;
        b.reason = "Egger's test needs at least 3 studies";
        return b;
    }
    if (sameSe(v)) {
        b.unavailable = true;
        b.reason = "all studies have the same standard error";
        return b;
    }
    // The standard error sqrt(v) is the single moderator. The slope b1 carries the test, and the
    // intercept is the estimate extrapolated to an error of zero, reported as the limit.
    std::vector<double> x(v.size());
    std::transform(v.begin(), v.end(), x.begin(), [](double vi) { return std::sqrt(vi); });
    const Data d{y, v, x};
    const model::Model m = model::fit(d, o.method);
    if (!m.ok) {
        b.unavailable = true;
        b.reason = m.reason;
        return b;
    }
    const model::Sums& s = m.at;
    double scale = 1, crit = calc::kZ975;
    std::optional<double> statistic, p;
    // Two coefficients are fitted, so df is k − 2; for example, 5 studies give df 3.
    const int df = static_cast<int>(y.size()) - 2;
    const double slopeSe = std::sqrt(s.varSlope()), interceptSe = std::sqrt(s.varIntercept());
    if (o.knapp) {
        // The Knapp-Hartung scale is sqrt(q/df). A q at or below double epsilon makes the scale 0,
        // so statistic and p stay null with kKnappZero as the reason, and the limit interval
        // collapses onto the intercept.
        scale = s.q <= 2.220446e-16 ? 0.0 : std::sqrt(s.q / df);
        crit = bm::quantile(bm::complement(calc::StudentsT(df), 0.025));
        if (scale > 0) {
            statistic = s.b1 / (slopeSe * scale);
            p = 2 * bm::cdf(bm::complement(calc::StudentsT(df), std::fabs(*statistic)));
        } else {
            b.reason = model::kKnappZero;
        }
    } else {
        // Without Knapp-Hartung the scale stays 1 and the critical value stays kZ975, so the test
        // is a Wald z with a two-sided normal p.
        statistic = s.b1 / slopeSe;
        p = zP(*statistic);
    }
    const double a = s.intercept(), ase = interceptSe * scale;
    // df is printed only under Knapp-Hartung. Otherwise a null df is kept for JSON alone, so both
    // cases carry the same field.
    b.figures = {number("statistic", statistic, Format::Statistic),
                 o.knapp ? number("df", df, Format::Integer)
                         : jsonOnly(number("df", std::nullopt, Format::Integer)),
                 number("p", p, Format::P),
                 number("limit_estimate", a),
                 number("limit_ci_lower", a - crit * ase),
                 number("limit_ci_upper", a + crit * ase)};
    return b;
}

// ---- The rank correlation test ----

// Tie sizes of a set of values (exact equality).
std::vector<double> tieSizes(std::vector<double> values) {
    // The vector is taken by value, so sorting it leaves the caller's data untouched. Sorting
    // makes equal values adjacent.
    std::sort(values.begin(), values.end());
    std::vector<double> ties;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i + 1;
        while (j < values.size() && values[j] == values[i]) ++j;
        // Only groups of two or more are kept; for example, {1, 2, 2, 3, 3, 3} gives {2, 3}.
        if (j - i > 1) ties.push_back(static_cast<double>(j - i));
        i = j;
    }
    return ties;
}

Block rank(std::span<const double> y, std::span<const double> v) {
    Block b{"rank", {}, {}, false};
    const std::size_t k = y.size();
    if (k < 3) {
        b.unavailable = true;
        b.reason = "the rank test needs at least 3 studies";
        return b;
    }
    // This uses exact equality on the variances, unlike the tolerance used by sameSe.
    if (std::all_of(v.begin(), v.end(), [&](double vi) { return vi == v[0]; })) {
        b.unavailable = true;
        b.reason = "all studies have the same sampling variance";
        return b;
    }
    // mu is the inverse-variance weighted mean and vc is its variance. They standardize each
    // estimate below.
    double sw = 0, swy = 0;
    for (std::size_t i = 0; i < k; ++i) {
        sw += 1 / v[i];
        swy += y[i] / v[i];
    }
    const double mu = swy / sw, vc = 1 / sw;
    std::vector<double> ys(k);
    // Each deviation from mu is divided by sqrt(v_i − vc). A difference of zero or below yields an
    // infinite or NaN value, which the check after this rejects.
    for (std::size_t i = 0; i < k; ++i) ys[i] = (y[i] - mu) / std::sqrt(v[i] - vc);
    if (!std::all_of(ys.begin(), ys.end(), [](double x) { return std::isfinite(x); })) {
        b.unavailable = true;
        b.reason = calc::reason::outOfRange;
        return b;
    }

    // Every pair is classified by its standardized estimates and its variances. A pair tied on
    // either one counts as neither concordant nor discordant.
    std::int64_t concordant = 0, discordant = 0;
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j) {
            const double a = ys[i] - ys[j], c = v[i] - v[j];
            if (a == 0 || c == 0) continue;
            ((a > 0) == (c > 0) ? concordant : discordant) += 1;
        }
    const double kd = static_cast<double>(k);
    const double pairs = kd * (kd - 1) / 2;
    const auto tiesY = tieSizes(ys), tiesV = tieSizes(std::vector<double>(v.begin(), v.end()));
    const auto sumOf = [](const std::vector<double>& t, auto term) {
        double s = 0;
        for (double x : t) s += term(x);
        return s;
    };
    const auto pairsIn = [](double t) { return t * (t - 1) / 2; };
    const double t1 = sumOf(tiesY, pairsIn), t2 = sumOf(tiesV, pairsIn);
    const double s = static_cast<double>(concordant - discordant);
    // This is Kendall's tau-b: ties are removed from each side of the denominator. With no ties
    // and k = 4 there are 6 pairs, so tau is (C − D)/6.
    const double tau = s / std::sqrt((pairs - t1) * (pairs - t2));
    std::optional<double> p;
    std::string method;
    // The exact distribution is used only when neither side has ties and k is at most
    // kExactRankLimit. Any tie sends the test to the tie-corrected normal approximation.
    if (tiesY.empty() && tiesV.empty() && static_cast<std::int64_t>(k) <= kExactRankLimit) {
        p = kendallExactP(concordant, static_cast<std::int64_t>(k));
        method = "exact";
    } else {
        const auto a = [](double t) { return t * (t - 1) * (2 * t + 5); };
        const auto b2 = [](double t) { return t * (t - 1); };
        const auto c3 = [](double t) { return t * (t - 1) * (t - 2); };
        // The variance of S = C − D, corrected for ties in both the estimates and the variances.
        const double varS =
            (kd * (kd - 1) * (2 * kd + 5) - sumOf(tiesY, a) - sumOf(tiesV, a)) / 18 +
            sumOf(tiesY, b2) * sumOf(tiesV, b2) / (2 * kd * (kd - 1)) +
            sumOf(tiesY, c3) * sumOf(tiesV, c3) / (9 * kd * (kd - 1) * (kd - 2));
        p = zP(s / std::sqrt(varS));
        method = "normal";
    }
    // tau is not finite when every standardized estimate ties, which makes (pairs − t1) zero. p is
    // then nulled with it, even though a p was computed.
    if (!std::isfinite(tau)) b.reason = "all studies have the same standardized estimate";
    b.figures = {number("tau", tau), number("p", std::isfinite(tau) ? p : std::nullopt, Format::P),
                 word("p_method", method)};
    return b;
}

// ---- Trim-and-fill ----

// R's round(): halves to even.
double roundHalfEven(double x) { return std::nearbyint(x); }

// The trim-and-fill block together with the studies it imputed. pool moves both into the result.
struct TrimFill {
    Block block;
    std::vector<Filled> filled;
};

TrimFill trimfill(std::span<const double> y, std::span<const double> v, const Options& o) {
    TrimFill out;
    Block& b = out.block;
    b.name = "trimfill";
    const std::size_t k = y.size();
    if (k < 3) {
        b.unavailable = true;
        b.reason = "trim-and-fill needs at least 3 studies";
        return out;
    }
    if (sameSe(v)) {
        b.unavailable = true;
        b.reason = "the side cannot be chosen: all studies have the same standard error";
        return out;
    }
    std::vector<double> x(k);
    std::transform(v.begin(), v.end(), x.begin(), [](double vi) { return std::sqrt(vi); });
    const model::Model sideFit = model::fit(Data{y, v, x}, o.method);
    if (!sideFit.ok) {
        b.unavailable = true;
        b.reason = sideFit.reason;
        return out;
    }
    // The side comes from the slope of the same regression Egger uses. A negative slope sets sign
    // to −1, so on the working scale the trimmed studies are always the largest values.
    const bool right = sideFit.at.b1 < 0;
    const double sign = right ? -1 : 1;

    // Sorted by the working-scale estimate, ties in row order.
    std::vector<std::size_t> order(k);
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> wy(k);
    for (std::size_t i = 0; i < k; ++i) wy[i] = sign * y[i];
    // A stable sort keeps tied estimates in row order, so the choice of which studies get trimmed
    // is deterministic.
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto c) { return wy[a] < wy[c]; });
    std::vector<double> sy(k), sv(k);
    for (std::size_t i = 0; i < k; ++i) {
        sy[i] = wy[order[i]];
        sv[i] = v[order[i]];
    }

    std::size_t k0 = 0;
    double l0 = 0, mu = 0;
    bool settled = false;
    for (int round = 0; round < kTrimFillRounds; ++round) {
        // Each round trims the k0 largest working-scale values and fits the rest. With only one
        // study kept, its own value is the mean and no fit is made.
        const std::size_t kept = k - k0;
        if (kept == 1) {
            mu = sy[0];
        } else {
            const model::Model m = model::fit(
                Data{std::span(sy).first(kept), std::span(sv).first(kept), {}}, o.method);
            if (!m.ok) {
                b.unavailable = true;
                b.reason = m.reason;
                return out;
            }
            mu = m.at.intercept();
        }
        std::vector<double> c(k);
        // Deviations are taken from the mean of the kept studies. With one kept study its own
        // deviation is forced to exactly 0, so it earns no positive rank.
        for (std::size_t i = 0; i < k; ++i) c[i] = kept == 1 && i == 0 ? 0.0 : sy[i] - mu;
        std::vector<std::size_t> byAbs(k);
        std::iota(byAbs.begin(), byAbs.end(), 0);
        // Ranks go by absolute deviation, and ties take consecutive ranks in index order rather
        // than averaged ranks. sr sums the ranks of the positive deviations.
        std::stable_sort(byAbs.begin(), byAbs.end(),
                         [&](auto a, auto e) { return std::fabs(c[a]) < std::fabs(c[e]); });
        double sr = 0;
        for (std::size_t r = 0; r < k; ++r)
            if (c[byAbs[r]] > 0) sr += static_cast<double>(r + 1);
        const double kd = static_cast<double>(k);
        // This is the L0 estimator; for example, k = 5 and sr = 12 give (48 − 30)/9 = 2.
        l0 = (4 * sr - kd * (kd + 1)) / (2 * kd - 1);
        // A negative L0 clamps to 0, and halves round to even. For example, L0 = 2.5 gives 2 and
        // 3.5 gives 4.
        const auto next = static_cast<std::size_t>(std::max(0.0, roundHalfEven(l0)));
        // The loop stops once the count repeats. Otherwise k0 is capped at k − 1 so that at least
        // one study is always kept.
        if (next == k0) {
            settled = true;
            break;
        }
        k0 = std::min(next, k - 1);
    }
    if (!settled) {
        b.unavailable = true;
        b.reason = "the trim-and-fill iterations did not settle in 100 rounds";
        return out;
    }
    const double kd = static_cast<double>(k);
    // The variance uses the last unrounded L0, not k0. A negative variance leaves se_k0 null.
    const double varK0 = (kd * (kd + 1) * (2 * kd + 1) + 10 * std::pow(l0, 3) + 27 * l0 * l0 +
                          17 * l0 - 18 * kd * l0 * l0 - 18 * kd * l0 + 6 * kd * kd * l0) /
                         24;
    const std::optional<double> seK0 =
        varK0 >= 0 ? std::optional(4 * std::sqrt(varK0) / (2 * kd - 1)) : std::nullopt;

    std::vector<double> fy(y.begin(), y.end()), fv(v.begin(), v.end());
    // Each trimmed study is mirrored about mu on the working scale, and multiplying by sign
    // returns it to the raw scale; the variance is copied. For example, with sign 1, mu 0.3 and an
    // estimate of 0.5, the filled study is 0.1.
    for (std::size_t i = k - k0; i < k; ++i) {
        const Filled f{sign * (2 * mu - sy[i]), sv[i]};
        out.filled.push_back(f);
        fy.push_back(f.estimate);
        fv.push_back(f.variance);
    }
    const Data filled{fy, fv, {}};
    // The original studies plus the filled ones are pooled without a prediction interval. This fit
    // supplies every figure after se_k0.
    const model::Model m = model::fit(filled, o.method);
    const Fit f = model::summary(filled, m, o.knapp, false);
    if (f.failed) {
        b.unavailable = true;
        b.reason = f.reason;
        // Filled studies are discarded on failure, so imputed rows never appear beside an
        // unavailable block.
        out.filled.clear();
        return out;
    }
    // Even a successful fit's reason is carried, so the block can explain its own nulls. The final
    // sweep in poolBlocks skips trimfill.
    b.reason = f.reason;
    b.figures = {word("side", right ? "right" : "left"),
                 number("k0", static_cast<double>(k0), Format::Integer),
                 number("se_k0", seK0),
                 number("estimate", f.estimate),
                 number("se", f.se),
                 number("statistic", f.statistic, Format::Statistic),
                 o.knapp ? number("df", f.df, Format::Integer)
                         : jsonOnly(number("df", std::nullopt, Format::Integer)),
                 number("p", f.p, Format::P),
                 number("ci_lower", f.ciLower),
                 number("ci_upper", f.ciUpper),
                 isFE(o) ? jsonOnly(number("tau2", std::nullopt)) : number("tau2", f.tau2)};
    return out;
}

// ---- Text ----

std::string dropLeadingZero(std::string s) {
    // For example, "0.123" becomes ".123" and "-0.5" becomes "-.5". Strings of 1 or more are
    // returned unchanged.
    if (s.starts_with("0.")) return s.substr(1);
    if (s.starts_with("-0.")) return "-" + s.substr(2);
    return s;
}

std::string pText(double p) {
    // Rounding to three places decides the form: anything that rounds to 0.000 (below 0.0005)
    // prints as "p < .001".
    const std::string s = fixedText(p, 3);
    return s == "0.000" ? "p < .001" : "p = " + dropLeadingZero(s);
}

}  // namespace

// For example, Exp2 maps 0.5 to e^1 and ExpNeg maps 1 to e^−1. None returns x as it is.
double backTransform(Back back, double x) {
    switch (back) {
    case Back::Exp: return std::exp(x);
    case Back::Exp2: return std::exp(2 * x);
    case Back::ExpNeg: return std::exp(-x);
    case Back::None: break;
    }
    return x;
}

// The interval on the page's scale: exp(-x) swaps its ends.
std::pair<double, double> backInterval(Back back, double lo, double hi) {
    // exp(−x) is decreasing, so for ExpNeg the ends are swapped. For example, lo = 0 and hi = 1
    // give (e^−1, 1), which keeps lower below upper.
    const double a = backTransform(back, lo), b = backTransform(back, hi);
    return back == Back::ExpNeg ? std::pair(b, a) : std::pair(a, b);
}

namespace {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// Text figures are quoted as JSON strings, while Word and Raw text is printed as it stands. A
// missing number prints as the bare word null, which blockLine looks for.
std::string figureText(const Figure& f) {
    if (f.format == Format::Text) return jsonString(f.text);
    if (f.format == Format::Word || f.format == Format::Raw) return f.text;
    if (!f.value) return "null";
    const double v = *f.value;
    switch (f.format) {
    case Format::Fixed4: return fixedText(v, 4);
    case Format::Statistic: return fixedText(v, 3);
    case Format::P: {
        // Below 0.00005 the value would round to .0000 at four places, so it is shown as "<.0001"
        // instead.
        if (v < 0.00005) return "<.0001";
        return dropLeadingZero(fixedText(v, 4));
    }
    case Format::Percent: return fixedText(v, 2);
    case Format::Integer: return fixedText(v, 0);
    case Format::YesNo: return v != 0 ? "yes" : "no";
    default: break;
    }
    return fixedText(v, 4);
}

// A failed fit returns an unavailable block with its reason and no figures. The prediction flag
// adds both df and the prediction interval, in the same order as the other blocks.
Block fitBlock(std::string name, const Fit& f, bool knapp, bool prediction) {
    Block b{std::move(name), {}, f.reason, f.failed};
    if (f.failed) return b;
    b.figures = {number("estimate", f.estimate), number("se", f.se),
                 number("statistic", f.statistic, Format::Statistic)};
    if (prediction)
        b.figures.push_back(knapp ? number("df", f.df, Format::Integer)
                                  : jsonOnly(number("df", std::nullopt, Format::Integer)));
    b.figures.push_back(number("p", f.p, Format::P));
    b.figures.push_back(number("ci_lower", f.ciLower));
    b.figures.push_back(number("ci_upper", f.ciUpper));
    if (prediction) {
        b.figures.push_back(number("pi_lower", f.piLower));
        b.figures.push_back(number("pi_upper", f.piUpper));
    }
    return b;
}

std::string report(const PoolResult& r, std::string& why) {
    // The random-effects fit is reported when one exists, and the common-effect fit otherwise. A
    // missing statistic or p gives no sentence; why is then filled, falling back to the
    // out-of-range reason.
    const Fit& f = r.random ? *r.random : r.common;
    if (f.failed || !f.statistic || !f.p) {
        why = f.reason.empty() ? std::string(calc::reason::outOfRange) : f.reason;
        return {};
    }
    const Measure& m = *r.measure;
    // Measures bounded by one lose the leading zero, so 0.45 prints as ".45". Every number in the
    // sentence uses two decimals.
    const auto num = [&](double x) {
        const std::string s = fixedText(x, 2);
        return m.boundedByOne ? dropLeadingZero(s) : s;
    };
    const std::size_t k = r.studies.size();
    std::string s = r.random
                        ? "Random-effects model (" + std::string(methodName(r.options.method)) +
                              ", k = " + std::to_string(k) + "): "
                        : "Common-effect model (k = " + std::to_string(k) + "): ";
    const auto [lo, hi] = backInterval(m.back, *f.ciLower, *f.ciUpper);
    s += std::string(m.label) + " = " + num(backTransform(m.back, *f.estimate)) + ", 95% CI [" +
         num(lo) + ", " + num(hi) + "], ";
    // The fit's df is present under Knapp-Hartung, giving "t(df) ="; otherwise the sentence reads
    // "z =".
    s += f.df ? "t(" + std::to_string(*f.df) + ") = " : std::string("z = ");
    s += fixedText(*f.statistic, 2) + ", " + pText(*f.p) + "; ";
    const Heterogeneity& h = r.heterogeneity;
    s += "Q(" + std::to_string(h.df) + ") = " + fixedText(h.q, 2) + ", " + pText(*h.p);
    if (r.random) s += ", tau^2 = " + fixedText(*h.tau2, 4);
    s += ", I^2 = " + fixedText(*h.i2, 1) + "%";
    if (r.random) {
        const auto [plo, phi] = backInterval(m.back, *f.piLower, *f.piUpper);
        s += "; 95% PI [" + num(plo) + ", " + num(phi) + "]";
    }
    return s;
}

}  // namespace

// The exact two-sided p for Kendall's test. The tail is summed on whichever side concordant lies,
// then doubled and capped at 1. For example, k = 3 gives the distribution 1/6, 1/3, 1/3, 1/6. With
// concordant = 3, the upper tail is 1/6 and p = 1/3.
double kendallExactP(std::int64_t concordant, std::int64_t k) {
    // P(C = c) for C the inversions of a random permutation of m, by
    // P_m(c) = (1/m) sum_{j=0}^{min(c, m-1)} P_{m-1}(c - j), with running sums.
    const std::int64_t pairs = k * (k - 1) / 2;
    // There are pairs + 1 possible counts, 0 through pairs, so both buffers are sized for the
    // largest m up front.
    std::vector<double> dist(static_cast<std::size_t>(pairs + 1), 0.0), next(dist.size());
    dist[0] = 1;
    std::int64_t top = 0;  // the largest c of the current m
    for (std::int64_t m = 2; m <= k; ++m) {
        const std::int64_t newTop = top + m - 1;
        double window = 0;
        for (std::int64_t c = 0; c <= newTop; ++c) {
            // The window holds the running sum of dist over c − m + 1 through c, clipped to 0
            // through top. Each term is therefore O(1) instead of a sum of up to m terms.
            if (c <= top) window += dist[static_cast<std::size_t>(c)];
            if (c - m >= 0) window -= dist[static_cast<std::size_t>(c - m)];
            next[static_cast<std::size_t>(c)] = window / static_cast<double>(m);
        }
        top = newTop;
        std::swap(dist, next);
    }
    double tail = 0;
    if (2 * concordant > pairs)
        for (std::int64_t c = concordant; c <= pairs; ++c)
            tail += dist[static_cast<std::size_t>(c)];
    else
        for (std::int64_t c = 0; c <= concordant; ++c) tail += dist[static_cast<std::size_t>(c)];
    return std::min(1.0, 2 * tail);
}

Tau2 estimateTau2(std::span<const double> y, std::span<const double> v, Method method) {
    // The data carry no moderator, so tau^2 is estimated for the plain pooled mean.
    return model::tau2(Data{y, v, {}}, method);
}

double generalizedQ(std::span<const double> y, std::span<const double> v, double tau2) {
    // The generalized Q of the studies at a tau^2 given by the caller, rather than an estimated
    // one.
    return model::sums(Data{y, v, {}}, tau2).q;
}

double remlScore(std::span<const double> y, std::span<const double> v, double tau2) {
    const model::Sums s = model::sums(Data{y, v, {}}, tau2);
    // The sums' yppy minus trP, at the given tau^2 with no moderator.
    return s.yppy - s.trP;
}

PoolResult pool(const Variant& variant, const Measure& measure, const Options& options,
                std::vector<Study> studies, std::vector<std::size_t> rows) {
    PoolResult r;
    // Only the addresses of variant and measure are stored. The caller must keep both alive for as
    // long as the result is used.
    r.variant = &variant;
    r.measure = &measure;
    r.options = options;
    r.options.measure = &measure;
    r.studies = std::move(studies);
    r.rows = std::move(rows);
    const std::vector<double> y = column(r.studies, &Study::yi), v = column(r.studies, &Study::vi);
    const Data all{y, v, {}};
    const std::size_t k = y.size();

    // The common-effect fit is always made. The random-effects fit and tau^2 are made only for a
    // non-FE method, and tau^2 is kept only when that fit succeeds.
    r.common = model::summary(all, model::fit(all, Method::FE), false, false);
    std::optional<double> tau2;
    if (!isFE(options)) {
        const model::Model m = model::fit(all, options.method);
        r.random = model::summary(all, m, options.knapp, true);
        if (m.ok) tau2 = m.tau2;
    }

    // Heterogeneity.
    Heterogeneity& h = r.heterogeneity;
    // Spread receives tau^2 only for random effects, so under FE its I^2 and H^2 come from Q
    // alone.
    const model::Spread sp = model::spread(all, isFE(options) ? std::nullopt : tau2);
    h.q = sp.q;
    h.df = static_cast<int>(k) - 1;
    h.p = sp.qp;
    h.s2 = sp.s2;
    if (isFE(options)) {
        h.i2 = sp.i2;
        h.h2 = sp.h2;
        h.reason = kNoTau2;
    } else if (!tau2) {
        h.reason = r.random->reason;
    } else {
        h.tau2 = tau2;
        h.i2 = sp.i2;
        h.h2 = sp.h2;
        // The Q-profile interval.
        const double df = static_cast<double>(k - 1);
        // This is the Q-profile method. For example, with k = 5 (df 4) the quantiles are about
        // 0.484 and 11.14. A Q below 0.484 gives [0, 0]. Otherwise the upper bound is the tau^2
        // whose generalized Q equals qLow, and the lower bound is the one whose Q equals qHigh, or
        // 0 when Q is below qHigh.
        const double qLow = bm::quantile(calc::ChiSquared(df), 0.025);
        const double qHigh = bm::quantile(bm::complement(calc::ChiSquared(df), 0.025));
        std::optional<double> lower, upper;
        std::string why;
        if (sp.q < qLow) {
            lower = upper = 0.0;
        } else {
            const Tau2 up = model::qRoot(all, qLow, *tau2);
            upper = up.value;
            why = up.reason;
            if (sp.q < qHigh) {
                lower = 0.0;
            } else {
                const Tau2 low = model::qRoot(all, qHigh, *tau2);
                lower = low.value;
                // When both root searches fail, the upper bound's reason is the one kept.
                if (why.empty()) why = low.reason;
            }
        }
        h.tau2Lower = lower;
        h.tau2Upper = upper;
        const auto i2 = [&](std::optional<double> t) -> std::optional<double> {
            if (!t) return std::nullopt;
            // The bounds are mapped through I^2 = 100·t/(t + s2) and H^2 = t/s2 + 1. For example,
            // t = s2 gives 50 and 2.
            return 100 * *t / (*t + sp.s2);
        };
        const auto h2 = [&](std::optional<double> t) -> std::optional<double> {
            if (!t) return std::nullopt;
            return *t / sp.s2 + 1;
        };
        h.i2Lower = i2(lower);
        h.i2Upper = i2(upper);
        h.h2Lower = h2(lower);
        h.h2Upper = h2(upper);
        h.reason = why;
    }

    if (options.bias) {
        // All three small-study checks use the same estimates and variances as the pool, and none
        // of them depends on the others.
        r.egger = egger(y, v, options);
        r.rank = rank(y, v);
        TrimFill tf = trimfill(y, v, options);
        r.trimfill = std::move(tf.block);
        r.filled = std::move(tf.filled);
    }

    if (options.leaveOneOut) {
        if (k < 3) {
            r.leaveOneOutReason = "leave-one-out needs at least 3 studies";
        } else {
            // Each pass copies every study except study i into buffers of size k − 1, keeping row
            // order. The buffers are overwritten on every pass.
            std::vector<double> ly(k - 1), lv(k - 1);
            for (std::size_t i = 0; i < k; ++i) {
                std::size_t at = 0;
                for (std::size_t j = 0; j < k; ++j)
                    if (j != i) {
                        ly[at] = y[j];
                        lv[at] = v[j];
                        ++at;
                    }
                const Data d{ly, lv, {}};
                const model::Model m = model::fit(d, options.method);
                const Fit f = model::summary(d, m, options.knapp, false);
                // The block is never marked unavailable, so a failed fit still shows the row and
                // label, with nulls.
                Block b{"leave_one_out", {}, f.reason, false};
                b.figures = {number("row", static_cast<double>(r.rows[i]), Format::Integer),
                             word("label", r.studies[i].label, Format::Text)};
                // The spread uses tau^2 only for random effects with a successful fit. Otherwise Q
                // and I^2 fall back to the common-effect weights.
                const model::Spread s =
                    model::spread(d, isFE(options) || !m.ok ? std::nullopt : std::optional(m.tau2));
                const Block fitted = fitBlock("", f, options.knapp, false);
                for (const Figure& fig : fitted.figures) {
                    b.figures.push_back(fig);
                    // fitBlock gets prediction false and so adds no df. df is inserted here right
                    // after the statistic to match the order of the other blocks.
                    if (fig.name == "statistic")
                        b.figures.push_back(
                            options.knapp ? number("df", f.df, Format::Integer)
                                          : jsonOnly(number("df", std::nullopt, Format::Integer)));
                }
                // A failed fit gives fitBlock no figures, so these nulls keep the estimate columns
                // present.
                if (f.failed) {
                    for (const auto name :
                         {"estimate", "se", "statistic", "p", "ci_lower", "ci_upper"})
                        b.figures.push_back(number(name, std::nullopt));
                }
                b.figures.push_back(number("q", s.q));
                b.figures.push_back(number("q_p", s.qp, Format::P));
                b.figures.push_back(isFE(options) ? jsonOnly(number("tau2", std::nullopt))
                                                  : number("tau2", f.tau2));
                // I^2 and H^2 are nulled when the fit fails, even though the spread was still
                // computed.
                b.figures.push_back(
                    number("i2", f.failed ? std::nullopt : std::optional(s.i2), Format::Percent));
                b.figures.push_back(number("h2", f.failed ? std::nullopt : std::optional(s.h2)));
                r.leaveOneOut.push_back(std::move(b));
            }
        }
    }

    std::string why;
    // The sentence is stored only when no reason came back. Otherwise reportLine prints the reason
    // instead.
    std::string sentence = report(r, why);
    if (why.empty())
        r.report = std::move(sentence);
    else
        r.reportReason = why;
    return r;
}

std::vector<Block> poolBlocks(const PoolResult& r) {
    std::vector<Block> out;
    const Options& o = r.options;
    const bool fe = isFE(o);
    // The blocks are emitted in this order: the header, one block per study, the continuity
    // correction, common, random, heterogeneity, back-transform, egger, rank, trimfill, and
    // leave-one-out.
    out.push_back(Block{
        "pool",
        {word("test", std::string(r.variant->test)),
         word("variant", std::string(r.variant->variant)),
         word("measure", std::string(r.measure->code)),
         jsonOnly(word("source", std::string(r.measure->source))),
         word("method", std::string(methodName(o.method))), word("ci", o.knapp ? "knha" : "wald"),
         number("k", static_cast<double>(r.studies.size()), Format::Integer)},
        {},
        false});
    const StudyColumns columns = studyColumns(*r.variant);
    const bool proportions = !columns.events.empty();
    const bool twoCounts = columns.events.size() == 2;
    const bool items = columns.items;
    for (std::size_t i = 0; i < r.studies.size(); ++i) {
        const Study& s = r.studies[i];
        // Study intervals are always normal ones at kZ975 on the working scale, whatever the
        // pooling options.
        const double se = std::sqrt(s.vi);
        Block b{
            "study",
            {number("row", static_cast<double>(r.rows[i]), Format::Integer),
             word("label", s.label, Format::Text), number("estimate", s.yi),
             number("variance", s.vi), number("se", se),
             number("ci_lower", s.yi - calc::kZ975 * se),
             number("ci_upper", s.yi + calc::kZ975 * se),
             number("weight_common",
                    r.common.weights.empty() ? std::nullopt : std::optional(r.common.weights[i]),
                    Format::Percent)},
            {},
            false};
        if (!fe)
            b.figures.push_back(number(
                "weight_random",
                r.random->weights.empty() ? std::nullopt : std::optional(r.random->weights[i]),
                Format::Percent));
        if (proportions) {
            // Variants with two event columns get count1 and count2; those with one get a single
            // count.
            if (twoCounts) {
                b.figures.push_back(number("count1", s.count1, Format::Integer));
                b.figures.push_back(number("count2", s.count2, Format::Integer));
            } else {
                b.figures.push_back(number("count", s.count1, Format::Integer));
            }
            b.figures.push_back(number("corrected", s.corrected ? 1.0 : 0.0, Format::YesNo));
        }
        if (items) {
            const auto asDouble = [](std::optional<std::int64_t> n) -> std::optional<double> {
                if (!n) return std::nullopt;
                return static_cast<double>(*n);
            };
            b.figures.push_back(number("items1", asDouble(s.items1), Format::Integer));
            b.figures.push_back(number("items2", asDouble(s.items2), Format::Integer));
        }
        out.push_back(std::move(b));
    }
    if (proportions) {
        // rows is a comma list and labels a JSON array, both built as raw text; for example, rows
        // "2,5" and labels ["A","B"]. The block appears only when some study was corrected.
        std::string rows, labels = "[";
        for (std::size_t i = 0; i < r.studies.size(); ++i) {
            if (!r.studies[i].corrected) continue;
            if (!rows.empty()) {
                rows += ",";
                labels += ",";
            }
            rows += std::to_string(r.rows[i]);
            labels += jsonString(r.studies[i].label);
        }
        if (!rows.empty())
            out.push_back(Block{"correction",
                                {word("add", "0.5", Format::Raw), word("rows", rows, Format::Raw),
                                 word("labels", labels + "]", Format::Raw)},
                                {},
                                false});
    }
    out.push_back(fitBlock("common", r.common, false, false));
    if (r.random) out.push_back(fitBlock("random", *r.random, o.knapp, true));

    const Heterogeneity& h = r.heterogeneity;
    // tau and its bounds are the square roots of tau^2 and its bounds, and they stay null wherever
    // tau^2 is null.
    const auto root = [](std::optional<double> t) -> std::optional<double> {
        if (!t) return std::nullopt;
        return std::sqrt(*t);
    };
    out.push_back(
        Block{"heterogeneity",
              {number("q", h.q), number("df", h.df, Format::Integer), number("p", h.p, Format::P),
               number("tau2", h.tau2), number("tau2_lower", h.tau2Lower),
               number("tau2_upper", h.tau2Upper), number("tau", root(h.tau2)),
               number("tau_lower", root(h.tau2Lower)), number("tau_upper", root(h.tau2Upper)),
               number("i2", h.i2, Format::Percent), number("i2_lower", h.i2Lower, Format::Percent),
               number("i2_upper", h.i2Upper, Format::Percent), number("h2", h.h2),
               number("h2_lower", h.h2Lower), number("h2_upper", h.h2Upper),
               jsonOnly(number("s2", h.s2))},
              h.reason,
              false});

    const Measure& m = *r.measure;
    // The back-transform block exists only for measures with a transform. Point values go through
    // backTransform and intervals through backInterval, so ExpNeg ends stay ordered.
    if (m.back != Back::None) {
        Block b{"back", {word("scale", std::string(m.scale), Format::Text)}, {}, false};
        const auto add = [&](std::string_view name, std::optional<double> x) {
            b.figures.push_back(
                number(name, x ? std::optional(backTransform(m.back, *x)) : std::nullopt));
        };
        const auto addInterval = [&](std::string_view lo, std::string_view hi,
                                     std::optional<double> a, std::optional<double> c) {
            // An interval missing either end prints both ends as null, never as a half-interval.
            if (a && c) {
                const auto [x, z] = backInterval(m.back, *a, *c);
                b.figures.push_back(number(lo, x));
                b.figures.push_back(number(hi, z));
            } else {
                b.figures.push_back(number(lo, std::nullopt));
                b.figures.push_back(number(hi, std::nullopt));
            }
        };
        add("common_estimate", r.common.estimate);
        addInterval("common_ci_lower", "common_ci_upper", r.common.ciLower, r.common.ciUpper);
        if (r.random) {
            add("random_estimate", r.random->estimate);
            addInterval("random_ci_lower", "random_ci_upper", r.random->ciLower, r.random->ciUpper);
            addInterval("random_pi_lower", "random_pi_upper", r.random->piLower, r.random->piUpper);
            if (r.random->failed) b.reason = r.random->reason;
        }
        out.push_back(std::move(b));
    }
    if (r.egger) out.push_back(*r.egger);
    if (r.rank) out.push_back(*r.rank);
    if (r.trimfill) out.push_back(*r.trimfill);
    if (o.leaveOneOut) {
        // When leave-one-out was requested but produced nothing (fewer than 3 studies), one
        // unavailable block carries the reason instead.
        if (r.leaveOneOut.empty())
            out.push_back(Block{"leave_one_out", {}, r.leaveOneOutReason, true});
        for (const Block& b : r.leaveOneOut) out.push_back(b);
    }
    // Any null without a reason of its own (a figure beyond the doubles).
    for (Block& b : out) {
        // Blocks that already have a reason, unavailable blocks and trimfill are left alone. Any
        // other block with a printed numeric null gets the out-of-range reason.
        if (!b.reason.empty() || b.unavailable || b.name == "trimfill") continue;
        for (const Figure& f : b.figures)
            if (!f.value && !f.jsonOnly && f.format != Format::Text && f.format != Format::Word &&
                f.format != Format::Raw)
                b.reason = calc::reason::outOfRange;
    }
    return out;
}

std::string blockLine(const Block& b) {
    // An unavailable block prints only its reason. Otherwise the line has the form "name key=value
    // …", with JSON-only figures left out.
    if (b.unavailable) return b.name + " unavailable: " + b.reason;
    std::string line = b.name;
    bool nulls = false;
    for (const Figure& f : b.figures) {
        if (f.jsonOnly) continue;
        const std::string text = figureText(f);
        nulls |= text == "null";
        line += " " + std::string(f.name) + "=" + text;
    }
    // The reason is appended only when some printed figure is null, so a reason on a complete
    // block stays hidden in text.
    if (nulls && !b.reason.empty()) line += " (" + b.reason + ")";
    return line;
}

std::string reportLine(const PoolResult& r) {
    return r.report ? "report " + *r.report : "report unavailable: " + r.reportReason;
}

std::string poolText(const PoolResult& r) {
    std::string out;
    // Each block gives one line, and the report line always comes last.
    for (const Block& b : poolBlocks(r)) out += blockLine(b) + "\n";
    return out + reportLine(r) + "\n";
}

std::string labelRefusal(std::string_view label,
                         std::span<const std::pair<std::string, std::size_t>> earlier) {
    // An empty string means the label is accepted. Matching is exact and case-sensitive, and the
    // first earlier row with the same label is named.
    if (label.empty()) return "the study label is empty";
    for (const auto& [text, row] : earlier)
        if (text == label) return "the study label is already used in row " + std::to_string(row);
    return {};
}

}  // namespace brevant::pool
