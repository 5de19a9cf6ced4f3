// The pool against metafor 3.8-1 (R 4.2.2, metadat 1.2-0), run with tight
// controls so that its figures are the roots of its own equations. Each row
// names its R call; every figure is compared to the digits printed there
// (to 0.6 of the last digit's unit).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "PoolData.h"

namespace {

using namespace pooltest;
using brevant::pool::Method;

// Compares a figure with a printed reference: "-0.4106", "3.17e-5"; "" skips.
void expectPrinted(std::optional<double> actual, const std::string& printed, const char* what,
                   const std::string& call) {
    if (printed.empty()) return;
    ASSERT_TRUE(actual.has_value()) << what << " is null; " << call;
    const auto e = printed.find_first_of("eE");
    const std::string mantissa = printed.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(printed.c_str() + e + 1);
    const auto dot = mantissa.find('.');
    const int decimals =
        dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    const double unit = std::pow(10.0, exponent - decimals);
    EXPECT_NEAR(*actual, std::stod(printed), 0.6 * unit) << what << "; " << call;
}

struct Case {
    const char* call;
    std::function<std::vector<Row>()> rows;
    const char* test;
    const char* variant;
    const char* measure;
    Method method;
    bool knapp;
    // estimate, ci, statistic, pi
    std::string est, lo, hi, stat, piLo, piHi;
    // tau^2 with its Q-profile interval, I^2, Q
    std::string tau2, tau2Lo, tau2Hi, i2, q;
    // Egger's statistic and p, the rank test's tau and p, trim-and-fill
    std::string eggerStat, eggerP, rankTau, rankP, side, k0, tfEst;
};

std::vector<Row> first(std::vector<Row> rows, std::size_t n) {
    rows.resize(n);
    return rows;
}

const Case kCases[] = {
    {"rma(measure=\"SMD\", m1i, sd1i, n1i, m2i, sd2i, n2i, data=dat.normand1999, method=\"FE\")",
     normand, "means", "independent", "SMD", Method::FE, false, "-0.4106", "-0.5314", "-0.2899",
     "-6.665", "", "", "", "", "", "93.53", "123.7293", "-2.064", "0.0391", "-0.2778", "0.3585",
     "right", "0", "-0.4106"},
    {"... method=\"DL\"", normand, "means", "independent", "SMD", Method::DL, false, "-0.5307",
     "-1.0388", "-0.0227", "-2.047", "-2.0576", "0.9962", "0.5397", "0.3254", "3.1084", "93.53",
     "123.7293", "-0.883", "0.3770", "-0.2778", "0.3585", "right", "0", "-0.5307"},
    {"... method=\"REML\"", normand, "means", "independent", "SMD", Method::REML, false,
     "-0.5371", "-1.1421", "0.0679", "-1.740", "-2.3821", "1.3079", "0.7908", "0.3254", "3.1084",
     "95.49", "123.7293", "-0.766", "0.4439", "-0.2778", "0.3585", "right", "0", "-0.5371"},
    {"... method=\"REML\", test=\"knha\"", normand, "means", "independent", "SMD", Method::REML,
     true, "-0.5371", "-1.2503", "0.1761", "-1.737", "-2.7083", "1.6341", "0.7908", "0.3254",
     "3.1084", "95.49", "123.7293", "-0.762", "0.4708", "-0.2778", "0.3585", "right", "0",
     "-0.5371"},
    {"... method=\"PM\"", normand, "means", "independent", "SMD", Method::PM, false, "-0.5372",
     "-1.1434", "0.0690", "-1.737", "-2.3862", "1.3118", "0.7943", "0.3254", "3.1084", "95.51",
     "123.7293", "-0.762", "0.4458", "-0.2778", "0.3585", "right", "0", "-0.5372"},
    {"... method=\"EB\" (the PM root)", normand, "means", "independent", "SMD", Method::EB, false,
     "-0.5372", "-1.1434", "0.0690", "-1.737", "-2.3862", "1.3118", "0.7943", "0.3254", "3.1084",
     "95.51", "123.7293", "-0.762", "0.4458", "-0.2778", "0.3585", "right", "0", "-0.5372"},
    {"... method=\"ML\"", normand, "means", "independent", "SMD", Method::ML, false, "-0.5351",
     "-1.1049", "0.0346", "-1.841", "-2.2648", "1.1946", "0.6944", "0.3254", "3.1084", "94.90",
     "123.7293", "-0.860", "0.3898", "-0.2778", "0.3585", "right", "0", "-0.5351"},
    {"... method=\"HE\"", normand, "means", "independent", "SMD", Method::HE, false, "-0.5372",
     "-1.1442", "0.0697", "-1.735", "-2.3887", "1.3143", "0.7965", "0.3254", "3.1084", "95.53",
     "123.7293", "-0.759", "0.4478", "-0.2778", "0.3585", "right", "0", "-0.5372"},
    {"... method=\"SJ\"", normand, "means", "independent", "SMD", Method::SJ, false, "-0.5371",
     "-1.1426", "0.0684", "-1.739", "-2.3839", "1.3096", "0.7924", "0.3254", "3.1084", "95.50",
     "123.7293", "-0.765", "0.4444", "-0.2778", "0.3585", "right", "0", "-0.5371"},
    {"rma(measure=\"MD\", ..., data=dat.normand1999)", normand, "means", "independent", "MD",
     Method::REML, false, "-15.1060", "-32.6409", "2.4289", "-1.688", "-69.3049", "39.0928",
     "684.6462", "292.9181", "2889.4513", "98.97", "238.9158", "-1.308", "0.1908", "-0.2222",
     "0.4767", "right", "0", "-15.1060"},
    {"rma(measure=\"VR\", sd1i, n1i, sd2i, n2i, data=dat.normand1999)", normandVariances,
     "variances", "independent", "VR", Method::REML, false, "-0.0845", "-0.4277", "0.2588",
     "-0.482", "-1.1150", "0.9460", "0.2458", "0.0964", "0.9854", "93.39", "101.0624", "-0.166",
     "0.8685", "0.2222", "0.4767", "right", "0", "-0.0845"},
    {"rma(measure=\"OR\", ai=tpos, bi=tneg, ci=cpos, di=cneg, data=dat.bcg, "
     "subset=-c(4,8,11,13), method=\"FE\")",
     [] { return counts(bcg9()); }, "proportions", "independent", "OR", Method::FE, false,
     "-0.8851", "-1.0367", "-0.7336", "-11.445", "", "", "", "", "", "67.89", "24.9139", "-0.151",
     "0.8799", "0.1111", "0.7614", "right", "1", "-0.8620"},
    {"... method=\"DL\"", [] { return counts(bcg9()); }, "proportions", "independent", "OR",
     Method::DL, false, "-0.9085", "-1.2729", "-0.5440", "-4.886", "-1.7902", "-0.0267", "0.1678",
     "0.0370", "1.5539", "67.89", "24.9139", "-0.243", "0.8079", "0.1111", "0.7614", "right", "1",
     "-0.8324"},
    {"... method=\"REML\"", [] { return counts(bcg9()); }, "proportions", "independent", "OR",
     Method::REML, false, "-0.9151", "-1.3157", "-0.5144", "-4.477", "-1.9244", "0.0942",
     "0.2234", "0.0370", "1.5539", "73.78", "24.9139", "-0.219", "0.8268", "0.1111", "0.7614",
     "right", "1", "-0.8351"},
    {"... method=\"REML\", test=\"knha\"", [] { return counts(bcg9()); }, "proportions",
     "independent", "OR", Method::REML, true, "-0.9151", "-1.4009", "-0.4292", "-4.343",
     "-2.1084", "0.2783", "0.2234", "0.0370", "1.5539", "73.78", "24.9139", "-0.209", "0.8403",
     "0.1111", "0.7614", "right", "1", "-0.8351"},
    {"rma(measure=\"RR\", ..., data=dat.bcg, subset=-c(4,8,11,13))",
     [] { return counts(bcg9()); }, "proportions", "independent", "RR", Method::REML, false,
     "-0.8656", "-1.2503", "-0.4810", "-4.411", "-1.8275", "0.0963", "0.2023", "0.0296", "1.4691",
     "73.51", "22.8208", "-0.353", "0.7239", "0.0000", "1.0000", "right", "1", "-0.7912"},
    {"rma(measure=\"RD\", ai, n1i=n1i, ci, n2i=n2i, data=dat.hine1989)",
     [] { return counts(hine()); }, "proportions", "independent", "RD", Method::REML, false,
     "0.0294", "0.0038", "0.0551", "2.253", "0.0038", "0.0551", "0.0000", "0.0000", "3.166e-5",
     "0.00", "0.8597", "-0.644", "0.5198", "-0.6000", "0.1361", "right", "1", "0.0308"},
    {"rma(measure=\"RD\", ..., data=dat.hine1989, subset=1:2)",
     [] { return first(counts(hine()), 2); }, "proportions", "independent", "RD", Method::REML,
     false, "0.0190", "-0.0490", "0.0871", "0.548", "-0.0490", "0.0871", "0.0000", "0.0000",
     "0.3971", "0.00", "0.1420", "", "", "", "", "", "", ""},
    {"rma(measure=\"SMD\", ..., data=dat.normand1999, subset=1:3, method=\"DL\", test=\"knha\")",
     [] { return first(normand(), 3); }, "means", "independent", "SMD", Method::DL, true,
     "-1.0042", "-3.8209", "1.8124", "-1.534", "-6.4548", "4.4464", "1.1762", "0.3063",
     "50.8462", "97.06", "68.0337", "-0.250", "0.8440", "-0.3333", "1.0000", "right", "0",
     "-1.0042"},
    {"rma(measure=\"OR\", ..., data=dat.bcg, subset=1:3)",
     [] { return first(counts(bcg()), 3); }, "proportions", "independent", "OR", Method::REML,
     false, "-1.3955", "-2.0181", "-0.7730", "-4.394", "-2.0181", "-0.7730", "0.0000", "0.0000",
     "5.0236", "0.00", "0.9366", "0.675", "0.4996", "0.3333", "1.0000", "left", "2", "-1.6662"},
    {"rma(measure=\"OR\", ai=tpos, bi=tneg, ci=cpos, di=cneg, data=dat.bcg, method=\"FE\")",
     [] { return counts(bcg()); }, "proportions", "independent", "OR", Method::FE, false,
     "-0.4361", "-0.5190", "-0.3533", "-10.319", "", "", "", "", "", "92.65", "163.1649",
     "-5.284", "1.3e-07", "0.0256", "0.9524", "right", "4", "-0.2841"},
    {"... method=\"DL\"", [] { return counts(bcg()); }, "proportions", "independent", "OR",
     Method::DL, false, "-0.7474", "-1.1242", "-0.3706", "-3.887", "-1.9921", "0.4973", "0.3663",
     "0.1301", "1.1812", "92.65", "163.1649", "-0.772", "0.4402", "0.0256", "0.9524", "right",
     "0", "-0.7474"},
    {"... method=\"REML\", test=\"knha\"", [] { return counts(bcg()); }, "proportions",
     "independent", "OR", Method::REML, true, "-0.7452", "-1.1520", "-0.3383", "-3.991",
     "-2.0752", "0.5849", "0.3378", "0.1301", "1.1812", "92.07", "163.1649", "-0.756", "0.4657",
     "0.0256", "0.9524", "right", "0", "-0.7452"},
    {"rma(measure=\"RR\", ..., data=dat.bcg, method=\"FE\")", [] { return counts(bcg()); },
     "proportions", "independent", "RR", Method::FE, false, "-0.4303", "-0.5097", "-0.3509",
     "-10.625", "", "", "", "", "", "92.12", "152.2330", "-4.802", "1.6e-06", "0.0256", "0.9524",
     "right", "4", "-0.2910"},
    {"... method=\"DL\"", [] { return counts(bcg()); }, "proportions", "independent", "RR",
     Method::DL, false, "-0.7141", "-1.0644", "-0.3638", "-3.995", "-1.8582", "0.4299", "0.3088",
     "0.1197", "1.1115", "92.12", "152.2330", "-0.838", "0.4021", "0.0256", "0.9524", "right",
     "1", "-0.6561"},
    {"... method=\"REML\", test=\"knha\"", [] { return counts(bcg()); }, "proportions",
     "independent", "RR", Method::REML, true, "-0.7145", "-1.1084", "-0.3206", "-3.952",
     "-1.9960", "0.5670", "0.3132", "0.1197", "1.1115", "92.22", "152.2330", "-0.781", "0.4512",
     "0.0256", "0.9524", "right", "1", "-0.6571"},
    {"rma(measure=\"RD\", ..., data=dat.bcg, method=\"FE\")", [] { return counts(bcg()); },
     "proportions", "independent", "RD", Method::FE, false, "-0.0009", "-0.0014", "-0.0005",
     "-4.045", "", "", "", "", "", "95.66", "276.4737", "-12.073", "1.5e-33", "-0.4615", "0.0305",
     "right", "5", "-0.0008"},
    {"... method=\"DL\"", [] { return counts(bcg()); }, "proportions", "independent", "RD",
     Method::DL, false, "-0.0071", "-0.0101", "-0.0040", "-4.513", "-0.0161", "0.0020", "1.87e-5",
     "6.85e-4", "4.38e-3", "95.66", "276.4737", "-9.346", "9.1e-21", "-0.4615", "0.0305", "right",
     "4", "-0.0049"},
    {"... method=\"REML\", test=\"knha\"", [] { return counts(bcg()); }, "proportions",
     "independent", "RD", Method::REML, true, "-0.0252", "-0.0493", "-0.0010", "-2.274",
     "-0.1108", "0.0604", "1.42e-3", "6.85e-4", "4.38e-3", "99.94", "276.4737", "-3.361",
     "0.0064", "-0.4615", "0.0305", "right", "0", "-0.0252"},
};

std::optional<double> figure(const brevant::pool::Block& b, std::string_view name) {
    for (const auto& f : b.figures)
        if (f.name == name) return f.value;
    return std::nullopt;
}
std::string text(const brevant::pool::Block& b, std::string_view name) {
    for (const auto& f : b.figures)
        if (f.name == name) return f.text;
    return {};
}

TEST(PoolReference, MetaforFigures) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.call);
        brevant::pool::Options o;
        o.method = c.method;
        o.knapp = c.knapp;
        o.bias = true;
        const auto r = poolRows(variant(c.test, c.variant), c.measure, c.rows(), o);
        const brevant::pool::Fit& f = r.random ? *r.random : r.common;
        expectPrinted(f.estimate, c.est, "estimate", c.call);
        expectPrinted(f.ciLower, c.lo, "ci_lower", c.call);
        expectPrinted(f.ciUpper, c.hi, "ci_upper", c.call);
        expectPrinted(f.statistic, c.stat, "statistic", c.call);
        expectPrinted(f.piLower, c.piLo, "pi_lower", c.call);
        expectPrinted(f.piUpper, c.piHi, "pi_upper", c.call);
        const auto& h = r.heterogeneity;
        expectPrinted(h.tau2, c.tau2, "tau2", c.call);
        expectPrinted(h.tau2Lower, c.tau2Lo, "tau2_lower", c.call);
        expectPrinted(h.tau2Upper, c.tau2Hi, "tau2_upper", c.call);
        expectPrinted(h.i2, c.i2, "i2", c.call);
        expectPrinted(h.q, c.q, "q", c.call);
        if (!c.eggerStat.empty()) {
            expectPrinted(figure(*r.egger, "statistic"), c.eggerStat, "egger", c.call);
            expectPrinted(figure(*r.egger, "p"), c.eggerP, "egger p", c.call);
            expectPrinted(figure(*r.rank, "tau"), c.rankTau, "rank tau", c.call);
            expectPrinted(figure(*r.rank, "p"), c.rankP, "rank p", c.call);
            EXPECT_EQ(text(*r.trimfill, "side"), c.side);
            expectPrinted(figure(*r.trimfill, "k0"), c.k0, "k0", c.call);
            expectPrinted(figure(*r.trimfill, "estimate"), c.tfEst, "trimfill", c.call);
        } else {
            EXPECT_TRUE(r.egger->unavailable);
            EXPECT_TRUE(r.rank->unavailable);
            EXPECT_TRUE(r.trimfill->unavailable);
        }
    }
}

// Where metafor's default stopping rules stop short, the pool reaches the
// root: the exact Q-profile upper limit of dat.hine1989's RD (metafor's
// absolute tolerance 1.2e-4 prints 6.104e-5).
TEST(PoolReference, ExactRootsWhereMetaforsDefaultsStopShort) {
    brevant::pool::Options o;
    const auto r = poolRows(variant("proportions", "independent"), "RD", counts(hine()), o);
    ASSERT_TRUE(r.heterogeneity.tau2Upper);
    EXPECT_NEAR(*r.heterogeneity.tau2Upper, 3.166e-5, 0.6e-8);
}

}  // namespace
