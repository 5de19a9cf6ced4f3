#include "HelpText.h"

#include <algorithm>

#include "TestCatalog.h"

namespace brevant::cli {
namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text);
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// The widest test and variant names, for the columns of the tables.
std::size_t testWidth() {
    std::size_t w = 0;
    for (const auto& name : testNames()) w = std::max(w, name.size());
    return w;
}

std::size_t variantWidth() {
    std::size_t w = 0;
    for (const auto& v : allVariants()) w = std::max(w, v.variant.size());
    return w;
}

}  // namespace

std::string usageText() {
    return "Usage: brevant-calc TEST VARIANT [--OPTION TEXT ...] [--details] [--json]\n"
           "           [--equivalence LOW,HIGH | --equivalence-d LOW,HIGH]\n"
           "           [--bayes [--prior-scale R]]\n"
           "       brevant-calc --batch FILE [--details]\n"
           "       brevant-calc [TEST] --help\n"
           "       brevant-calc --version\n"
           "       brevant-calc plan ...   (power and sample size; see brevant-calc plan --help)\n"
           "       brevant-calc check ...  (reported results in a text; see brevant-calc check --help)\n"
           "       brevant-calc pool FILE|- ...   (pooling studies; see brevant-calc pool --help)\n";
}

std::string usageHint(std::string_view test) {
    if (isTest(test))
        return "Run brevant-calc " + std::string(test) + " --help for its variants and options.\n";
    return "Run brevant-calc --help for the tests and their options.\n";
}

std::string generalHelp() {
    std::string text = usageText();
    text +=
        "\n"
        "Two-group significance tests from summary statistics, computed as the\n"
        "Brevant desktop program computes them.\n"
        "\n"
        "Each option stands for one entry field of the desktop program; its TEXT is\n"
        "read as that field's text is read: digits, \".\" and \"-\" only, the number\n"
        "at its start counts and the rest is ignored (\"-\", \".\" and \"1-2\" read as\n"
        "0, 0 and 1). A TEXT with any other character (\"1e3\", \"+5\", \" 5\") is a\n"
        "usage error. An option left out, or given as --m1=, is an empty field.\n"
        "A TEXT may begin with \"-\" (--r -.5); --OPTION=TEXT works as well; \"--\"\n"
        "ends the options.\n"
        "\n"
        "Tests, variants and their options:\n";
    const std::size_t tw = testWidth() + 2;
    const std::size_t vw = variantWidth() + 2;
    std::string_view previousTest;
    for (const auto& v : allVariants()) {
        text += "  " + padded(v.test == previousTest ? "" : v.test, tw) + padded(v.variant, vw);
        for (std::size_t i = 0; i < v.options.size(); ++i)
            text += (i ? " --" : "--") + std::string(v.options[i].name);
        text += '\n';
        previousTest = v.test;
    }
    text +=
        "\n"
        "Output: the df (where the test has one), the statistic and p, one line\n"
        "each, as in \"t -.425\". A refused input prints its message on standard\n"
        "error.\n"
        "\n"
        "  --json         print one JSON object instead\n"
        "  --details      add the exact p (two-sided and one-sided), effect sizes with\n"
        "                 95% confidence intervals, the alternative methods and a\n"
        "                 report line: one line a block after an empty line, or the\n"
        "                 member \"details\" in JSON, or the column details in a batch\n"
        "  --items1 K     alphas with --details: the number of items of test 1\n"
        "  --items2 K     alphas with --details: the number of items of test 2\n"
        "  --equivalence LOW,HIGH\n"
        "                 with --details: an equivalence test (two one-sided tests at\n"
        "                 .05, with the 90% interval) against bounds on the variant's\n"
        "                 scale: the difference (means, proportions, AUCs), the ratio\n"
        "                 (variances, (1 - a1)/(1 - a2) for alphas) or Fisher's z\n"
        "                 (correlations); one number D means -D,D (1/D,D for a ratio)\n"
        "  --equivalence-d LOW,HIGH\n"
        "                 means with --details: bounds on the standardized difference\n"
        "                 instead (exact noncentral t)\n"
        "  --bayes        means and proportions with --details: default Bayes factors\n"
        "                 (JZS for means, uniform priors for proportions)\n"
        "  --prior-scale R\n"
        "                 means with --bayes: the Cauchy prior scale, a positive\n"
        "                 number or medium (0.707, the default), wide (1), ultrawide\n"
        "                 (1.414)\n"
        "  --batch FILE   run one test per row of a CSV file (- for standard input)\n"
        "                 with the columns test, variant and the option names\n"
        "                 without dashes (items1, items2, equivalence, equivalence-d,\n"
        "                 bayes with 1, prior-scale with --details); writes CSV\n"
        "                 with the results, each row as soon as it is read\n"
        "  --help         this text; TEST --help shows what the options of TEST hold\n"
        "  --version      print the version\n"
        "\n"
        "Examples:\n"
        "  brevant-calc means independent --m1 99.67 --sd1 13.872 --n1 12 \\\n"
        "      --m2 102.0 --sd2 13.995 --n2 14 --details\n"
        "  brevant-calc alphas independent --a1 .78 --n1 41 --a2 .71 --n2 151 \\\n"
        "      --details --items1 26 --items2 26\n"
        "  brevant-calc means independent --m1 5.25 --sd1 .95 --n1 95 \\\n"
        "      --m2 5.22 --sd2 .83 --n2 89 --details --equivalence -.384,.384 --bayes\n"
        "  brevant-calc --batch studies.csv --details > results.csv\n"
        "\n"
        "Exit status: 0 results, 1 input refused, 2 usage error, unreadable or\n"
        "malformed batch file, or output that cannot be written.\n";
    return text;
}

std::string testHelp(std::string_view test) {
    std::string text = usageText();
    text += "\nOptions of " + std::string(test) + ":\n";
    std::size_t ow = 0;
    for (const auto& v : allVariants())
        if (v.test == test)
            for (const auto& o : v.options) ow = std::max(ow, o.name.size());
    for (const auto& o : detailOptions()) ow = std::max(ow, o.name.size());
    ow = std::max(ow, std::string_view("equivalence-d").size());
    ow += std::string_view("-- TEXT").size() + 2;  // "--name TEXT" and a gap
    for (const auto& v : allVariants()) {
        if (v.test != test) continue;
        text += "  " + std::string(test) + " " + std::string(v.variant) + "\n";
        for (const auto& o : v.options)
            text += "    " + padded("--" + std::string(o.name) + " TEXT", ow) +
                    std::string(o.meaning) + "\n";
        if (takesDetailOptions(v))
            for (const auto& o : detailOptions())
                text += "    " + padded("--" + std::string(o.name) + " K", ow) +
                        std::string(o.meaning) + "\n";
        text += "    " + padded("--equivalence TEXT", ow) +
                "with --details: equivalence bounds LOW,HIGH or D\n";
        if (v.evidence.standardizedBounds)
            text += "    " + padded("--equivalence-d TEXT", ow) +
                    "with --details: bounds on the standardized difference\n";
        if (v.evidence.bayesFactor)
            text += "    " + padded("--bayes", ow) + "with --details: the Bayes factors\n";
        if (v.evidence.priorScale)
            text += "    " + padded("--prior-scale TEXT", ow) +
                    "with --bayes: the Cauchy prior scale (medium, wide, ultrawide or R)\n";
    }
    text += "\nRun brevant-calc --help for the output forms and the batch mode.\n";
    return text;
}

}  // namespace brevant::cli
