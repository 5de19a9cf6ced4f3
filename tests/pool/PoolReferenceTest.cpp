// The pool against metafor 3.8-1 (R 4.2.2, metadat 1.2-0), run with tight
// controls so that its figures are the roots of its own equations. Each row
// names its R call; every figure is compared to the digits printed there
// (to 0.6 of the last digit's unit).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "PoolData.h"

namespace {

using namespace pooltest;
using brevant::pool::Method;

// The unit of the last digit of a printed figure: "-0.4106" 1e-4, "3.17e-5" 1e-7.
double unitOf(const std::string& printed) {
    // Here is a worked trace. For "-0.4106" there is no exponent, the mantissa has 4 decimals, and
    // the unit is 1e-4. For "1.3e-07", atoi reads "-07" as -7 and there is 1 decimal, so the unit
    // is 1e-8. For "15" there is no dot, so the unit is 1.
    const auto e = printed.find_first_of("eE");
    const std::string mantissa = printed.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(printed.c_str() + e + 1);
    const auto dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return std::pow(10.0, exponent - decimals);
}

// Compares a figure with a printed reference, to 0.6 of its last digit; "" skips.
void expectPrinted(std::optional<double> actual, const std::string& printed, const char* what,
                   const std::string& call) {
    // An empty printed figure means metafor printed none, so nothing is checked. ASSERT_TRUE
    // returns only from this helper, so one null figure does not stop the remaining comparisons.
    if (printed.empty()) return;
    ASSERT_TRUE(actual.has_value()) << what << " is null; " << call;
    // With 0.6 of the last unit, "-0.4106" accepts values within 6e-5, which means the actual
    // value must round to the printed digits.
    EXPECT_NEAR(*actual, std::stod(printed), 0.6 * unitOf(printed)) << what << "; " << call;
}

// One metafor reference run. call names the R call in failure traces. rows rebuilds the input
// data. test, variant and measure are passed to variant() and poolRows. method and knapp go into
// Options. The strings hold printed figures, and an empty one skips that comparison.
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

// The tables but those at the given (zero-based) positions.
std::vector<Table2x2> without(const std::vector<Table2x2>& tables,
                              std::initializer_list<std::size_t> dropped) {
    // Keeps the remaining tables in their original order. Indices past the end, and repeated
    // indices, have no extra effect.
    std::vector<Table2x2> kept;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (std::find(dropped.begin(), dropped.end(), i) == dropped.end())
            kept.push_back(tables[i]);
    return kept;
}

// Keeps the first n rows. resize with n larger than the input would instead append
// value-initialized Rows.
std::vector<Row> first(std::vector<Row> rows, std::size_t n) {
    rows.resize(n);
    return rows;
}

// clang-format off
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
    // dat.egger2001 without Bertschat 1989 and ISIS-4, then all 16 as counts.
    {"rma(measure=\"OR\", ai, n1i=n1i, ci, n2i=n2i, data=dat.egger2001, subset=-c(8,16))",
     [] { return counts(without(egger(), {7, 15})); }, "proportions", "independent", "OR",
     Method::REML, false, "-0.8720", "-1.2847", "-0.4593", "-4.141", "-1.8315", "0.0875",
     "0.1953", "0.0000", "0.9016", "40.21", "20.7701", "-2.859", "0.0042", "-0.0769", "0.7472",
     "right", "5", "-0.5619"},
    {"rma(measure=\"OR\", ai, n1i=n1i, ci, n2i=n2i, data=dat.egger2001, method=\"FE\")",
     [] { return counts(egger()); }, "proportions", "independent", "OR", Method::FE, false,
     "0.0148", "-0.0450", "0.0746", "0.484", "", "", "", "", "", "68.13", "47.0593", "-5.760",
     "8.4e-09", "0.1500", "0.4503", "right", "8", "0.0352"},
    {"... method=\"REML\"", [] { return counts(egger()); }, "proportions", "independent", "OR",
     Method::REML, false, "-0.7666", "-1.1817", "-0.3515", "-3.619", "-1.9052", "0.3720",
     "0.2926", "0.0309", "0.8758", "73.64", "47.0593", "-4.669", "3.0e-06", "0.1500", "0.4503",
     "right", "7", "-0.3915"},
    {"... method=\"DL\", test=\"knha\"", [] { return counts(egger()); }, "proportions",
     "independent", "OR", Method::DL, true, "-0.7276", "-1.1241", "-0.3311", "-3.911", "-1.8113",
     "0.3561", "0.2239", "0.0309", "0.8758", "68.13", "47.0593", "-5.785", "4.7e-05", "0.1500",
     "0.4503", "right", "7", "-0.3655"},
    {"rma(measure=\"RR\", ..., data=dat.egger2001, method=\"REML\")",
     [] { return counts(egger()); }, "proportions", "independent", "RR", Method::REML, false,
     "-0.6705", "-1.0429", "-0.2981", "-3.529", "-1.6756", "0.3346", "0.2269", "0.0216",
     "0.7285", "72.32", "45.0886", "-4.595", "4.3e-06", "0.1667", "0.3984", "right", "7",
     "-0.3437"},
    // dat.nielweise2007: six tables with a zero cell, one of them double-zero.
    {"rma(measure=\"OR\", ai, n1i=n1i, ci, n2i=n2i, data=dat.nielweise2007)",
     [] { return counts(nielweise()); }, "proportions", "independent", "OR", Method::REML, false,
     "-0.9602", "-1.4256", "-0.4947", "-4.043", "-1.4800", "-0.4403", "0.0139", "0.0000",
     "1.2436", "1.33", "15.9894", "-1.369", "0.1710", "-0.2026", "0.2599", "right", "7",
     "-0.5138"},
    {"rma(measure=\"RR\", ..., data=dat.nielweise2007)", [] { return counts(nielweise()); },
     "proportions", "independent", "RR", Method::REML, false, "-0.9150", "-1.3635", "-0.4666",
     "-3.999", "-1.3635", "-0.4666", "0.0000", "0.0000", "1.0901", "0.00", "15.3529", "-1.397",
     "0.1623", "-0.1503", "0.4101", "right", "7", "-0.4978"},
    {"rma(measure=\"RD\", ..., data=dat.nielweise2007)", [] { return counts(nielweise()); },
     "proportions", "independent", "RD", Method::REML, false, "-0.0159", "-0.0252", "-0.0067",
     "-3.377", "-0.0395", "0.0077", "1.23e-4", "1.49e-4", "3.79e-3", "41.08", "39.4352",
     "-3.912", "9.2e-05", "-0.4510", "0.0085", "right", "6", "-0.0076"},
    {"rma(measure=\"OR\", ai=lh.le, bi=lh.re, ci=rh.le, di=rh.re, data=dat.bourassa1996, "
     "subset=sex==\"combined\")",
     [] { return counts(bourassa()); }, "proportions", "independent", "OR", Method::REML, false,
     "1.3365", "1.1148", "1.5581", "11.818", "-0.0047", "2.6776", "0.4554", "0.2677", "0.8739",
     "89.43", "356.7292", "1.318", "0.1874", "0.1027", "0.2775", "left", "0", "1.3365"},
    // Observed against expected: logit .5 = 0.
    {"rma(measure=\"PLO\", xi, ni, data=dat.debruin2009)", deBruin, "proportions",
     "observed-expected", "OR", Method::REML, false, "-0.1121", "-0.4896", "0.2654", "-0.582",
     "-1.4100", "1.1858", "0.4014", "0.1687", "1.2514", "90.89", "95.9587", "1.250", "0.2113",
     "0.1688", "0.4260", "left", "0", "-0.1121"},
    {"rma(measure=\"SMCC\", m1i=Red_M, sd1i=Red_SD, m2i=Control_M, sd2i=Control_SD, ni=Red_N, "
     "ri=RM_r, data=dat.lehmann2018, subset=Design==\"Within Subjects\")",
     lehmannMeans, "means", "related", "SMCC", Method::REML, false, "0.5580", "0.0614", "1.0546",
     "2.202", "-1.1815", "2.2976", "0.7235", "0.3431", "2.5098", "96.69", "97.8578", "2.829",
     "0.0047", "0.3939", "0.0863", "left", "0", "0.5580"},
    {"rma(measure=\"VRC\", sd1i=Red_SD, sd2i=Control_SD, ni=Red_N, ri=RM_r, ...)",
     lehmannVariances, "variances", "related", "VRC", Method::REML, false, "0.0394", "-0.0443",
     "0.1230", "0.923", "-0.2114", "0.2902", "0.0146", "0.0040", "0.0403", "77.76", "49.4121",
     "0.020", "0.9837", "-0.2121", "0.3807", "left", "0", "0.0394"},
    {"rma(measure=\"SMD\", m1i=Brain_m, sd1i=Brain_s, n1i=Brain_n, m2i=No_brain_m, "
     "sd2i=No_brain_s, n2i=No_brain_n, data=dat.michael2013)",
     michael, "means", "independent", "SMD", Method::REML, false, "0.0998", "-0.0042", "0.2038",
     "1.881", "-0.0959", "0.2955", "0.0072", "0.0000", "0.1056", "22.45", "15.2810", "2.493",
     "0.0127", "0.4848", "0.0311", "left", "4", "0.0384"},
    {"rma(measure=\"ROM\", m1i, sd1i, n1i, m2i, sd2i, n2i, data=dat.curtis1998)", curtis, "means",
     "independent", "ROM", Method::REML, false, "0.2553", "0.2165", "0.2941", "12.890", "-0.0643",
     "0.5749", "0.0262", "0.0213", "0.0531", "88.90", "769.0185", "3.205", "0.0014", "0.1392",
     "0.0382", "left", "13", "0.2166"},
    // No escalc measure: yi and vi by the Dunn & Clark covariance in R, then
    // rma(yi, vi).
    {"rma(yi, vi) of dat.craft2003's acog-perf against asom-perf", craft, "correlations",
     "related", "ZCORD", Method::REML, false, "0.0816", "-0.0884", "0.2516", "0.941", "-0.3619",
     "0.5251", "0.0437", "0.0074", "0.2545", "72.09", "23.4919", "-0.518", "0.6044", "0.0556",
     "0.9195", "right", "2", "0.1242"},
};
// clang-format on

std::optional<double> figure(const brevant::pool::Block& b, std::string_view name) {
    // Returns the value of the first figure whose name matches, or nullopt when none does.
    // expectPrinted then reports the missing figure as null.
    for (const auto& f : b.figures)
        if (f.name == name) return f.value;
    return std::nullopt;
}
// Returns the text of the first matching figure. A missing figure gives an empty string, which
// fails against any expected side.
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
        // Bias is enabled for every case so that r.egger, r.rank and r.trimfill exist to be
        // dereferenced below.
        o.bias = true;
        const auto r = poolRows(variant(c.test, c.variant), c.measure, c.rows(), o);
        // Uses the random-effects fit when there is one and the common fit otherwise. FE rows
        // carry empty prediction-interval strings, so pi_lower and pi_upper are skipped for them.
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
        // Only the two-study hine row has an empty Egger statistic. For that row all three bias
        // blocks must still be present, but marked unavailable.
        if (!c.eggerStat.empty()) {
            expectPrinted(figure(*r.egger, "statistic"), c.eggerStat, "egger", c.call);
            expectPrinted(figure(*r.egger, "p"), c.eggerP, "egger p", c.call);
            expectPrinted(figure(*r.rank, "tau"), c.rankTau, "rank tau", c.call);
            expectPrinted(figure(*r.rank, "p"), c.rankP, "rank p", c.call);
            // The trim-and-fill side is compared as text, "left" or "right", not as a number.
            EXPECT_EQ(text(*r.trimfill, "side"), c.side);
            // k0 is printed as a whole number, so its unit is 1 and the 0.6 tolerance demands the
            // exact count.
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
// roots of its equations (metafor with tight controls): tau^2 and its
// Q-profile limits to 1e-6 relative, where metafor's defaults are up to 0.93
// off (dat.hine1989's upper limit: 6.104e-5 with its absolute tolerance).
TEST(PoolReference, ExactRootsWhereMetaforsDefaultsStopShort) {
    // Selects which of the three heterogeneity figures a row checks: tau^2 itself, or the lower or
    // upper Q-profile limit.
    enum class Figure { Tau2, Lower, Upper };
    struct Root {
        const char* what;
        std::function<std::vector<Row>()> rows;
        const char* test;
        const char* variant;
        const char* measure;
        Method method;
        Figure figure;
        // Kept as text so that unitOf can read the number of printed digits.
        const char* exact;  // as printed
    };
    // clang-format off
    const Root roots[] = {
        {"dat.michael2013, REML", michael, "means", "independent", "SMD", Method::REML,
         Figure::Tau2, "0.00715260980"},
        {"dat.normand1999 SMD, PM", normand, "means", "independent", "SMD", Method::PM,
         Figure::Tau2, "0.794330181"},
        {"dat.bcg 9 trials RR, PM", [] { return counts(bcg9()); }, "proportions", "independent",
         "RR", Method::PM, Figure::Tau2, "0.230464735"},
        {"dat.curtis1998 ROM, REML", curtis, "means", "independent", "ROM", Method::REML,
         Figure::Tau2, "0.0262038591"},
        {"dat.bcg 9 trials OR, REML", [] { return counts(bcg9()); }, "proportions",
         "independent", "OR", Method::REML, Figure::Tau2, "0.223402312"},
        {"dat.nielweise2007 RD, REML", [] { return counts(nielweise()); }, "proportions",
         "independent", "RD", Method::REML, Figure::Tau2, "0.000122552942"},
        {"dat.bcg 13 trials RD, REML, Q-profile lower", [] { return counts(bcg()); },
         "proportions", "independent", "RD", Method::REML, Figure::Lower, "6.8475e-4"},
        {"dat.normand1999 SMD, REML, Q-profile lower", normand, "means", "independent", "SMD",
         Method::REML, Figure::Lower, "0.32538444"},
        {"dat.hine1989 RD, Q-profile upper", [] { return counts(hine()); }, "proportions",
         "independent", "RD", Method::REML, Figure::Upper, "3.166e-5"},
    };
    // clang-format on
    for (const Root& root : roots) {
        SCOPED_TRACE(root.what);
        brevant::pool::Options o;
        o.method = root.method;
        // Only the method is set. knapp and bias stay at their Options defaults, since only
        // heterogeneity figures are read.
        const auto r = poolRows(variant(root.test, root.variant), root.measure, root.rows(), o);
        const auto& h = r.heterogeneity;
        const std::optional<double> got = root.figure == Figure::Tau2    ? h.tau2
                                          : root.figure == Figure::Lower ? h.tau2Lower
                                                                         : h.tau2Upper;
        ASSERT_TRUE(got.has_value());
        // To its printed digits, and to 1e-6 relative where more are printed.
        const double exact = std::stod(root.exact);
        // For "0.794330181" the unit is 1e-9, so 1e-6 relative (about 7.9e-7) is the looser bound
        // and applies. For "6.8475e-4" the unit is 1e-8, so 0.6 of it (6e-9) is looser than 1e-6
        // relative (6.8e-10) and applies instead.
        EXPECT_NEAR(*got, exact, std::max(1e-6 * exact, 0.6 * unitOf(root.exact)));
    }
}

// Trim-and-fill keeps the model's test: under Knapp-Hartung the filled data
// are refitted with t (metafor 3.8-1 refits with z and prints se 0.0575).
// dat.michael2013, REML with Knapp-Hartung: k0 4, estimate 0.0384, se 0.0660
// on 15 df.
TEST(PoolReference, TrimAndFillKeepsKnappHartung) {
    // The method is left at its default, and only Knapp-Hartung and the bias blocks are switched
    // on.
    brevant::pool::Options o;
    o.knapp = true;
    o.bias = true;
    const auto r = poolRows(variant("means", "independent"), "SMD", michael(), o);
    ASSERT_TRUE(r.trimfill);
    EXPECT_EQ(text(*r.trimfill, "side"), "left");
    expectPrinted(figure(*r.trimfill, "k0"), "4", "k0", "michael knha");
    expectPrinted(figure(*r.trimfill, "estimate"), "0.0384", "estimate", "michael knha");
    expectPrinted(figure(*r.trimfill, "se"), "0.0660", "se", "michael knha");
    // The df figure must be 15 to within 0.6, and together with se 0.0660 this pins down that the
    // refit used t rather than z.
    expectPrinted(figure(*r.trimfill, "df"), "15", "df", "michael knha");
}

// The tables corrected by 1/2 in each cell are those with a zero cell (a
// double-zero table kept), with escalc's figures for Bertschat 1989.
TEST(PoolReference, CorrectedStudiesOfThePublishedSets) {
    // corrected lists the labels expected to receive the cell correction, in study order.
    struct Set {
        const char* name;
        std::vector<Table2x2> tables;
        std::vector<std::string> corrected;
    };
    // clang-format off
    const Set sets[] = {
        {"dat.bcg", bcg(), {}},
        {"dat.egger2001", egger(), {"Bertschat 1989"}},
        {"dat.nielweise2007", nielweise(),
         {"Bach 1996", "Raad 1997", "Chatzinikolaou 2003", "Corral 2003", "Yucel 2004",
          "Moretti 2005"}},
        {"dat.bourassa1996", bourassa(), {"Lavery 1944 14"}},
    };
    // clang-format on
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        // Default Options with the OR measure. Only the per-study records are inspected.
        const auto r =
            poolRows(variant("proportions", "independent"), "OR", counts(set.tables), {});
        // The study count must equal the table count, so every table, including a double-zero one,
        // stays in the result.
        ASSERT_EQ(r.studies.size(), set.tables.size());
        std::vector<std::string> corrected;
        for (const auto& study : r.studies)
            if (study.corrected) corrected.push_back(study.label);
        // Vector equality checks both which studies are flagged and the order in which they
        // appear.
        EXPECT_EQ(corrected, set.corrected);
        for (const auto& study : r.studies)
            if (study.label == "Bertschat 1989") {
                // The tolerance 0.6e-4 is 0.6 of the last unit of escalc's four printed decimals.
                EXPECT_NEAR(study.yi, -1.1917, 0.6e-4);
                EXPECT_NEAR(study.vi, 2.7599, 0.6e-4);
            }
    }
}

}  // namespace
