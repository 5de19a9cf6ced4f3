/*
 * Runs the check subcommand. It parses its arguments, then either checks the means given by --grim
 * and --grimmer without reading any text, or streams a file or standard input through TextCheck,
 * writing one line per record and a closing summary. Output goes through Writer, which keeps the
 * first failed write so that later lines are skipped and the status becomes 2. When reading
 * standard input, each line is flushed so records show as they are found. The status is 0 when the
 * summary flags nothing and 1 when it flags something; it is 2 for bad arguments, unreadable or
 * non-text input, a NUL byte, or a failed write.
 */
#include "CheckCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "CheckText.h"
#include "NumberText.h"

namespace brevant::cli {
namespace {

using namespace brevant::check;

// One --grim or --grimmer as given and as read. The name and value label its record and its error
// message; items stays 1 when the value has no item part.
struct MeanOption {
    std::string name, value;  // "--grim", "5.19,28"
    PrintedNumber mean;
    std::optional<PrintedNumber> sd;
    std::int64_t n = 0, items = 1;
};

// What parseArgs gathers. A non-empty error means the other fields may be incomplete, and help
// ends the parse at once.
struct CheckArgs {
    bool help = false, json = false, means = false;
    std::optional<std::string> alpha, items;
    std::vector<MeanOption> meanOptions;
    std::vector<std::string> operands;
    std::string error;
};

// A whole number of digits only, within [low, high].
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t low,
                                        std::int64_t high) {
    // More than 12 digits is refused before the loop, so v is at most 999999999999 and cannot
    // overflow. Leading zeros are accepted: "007" reads as 7.
    if (text.empty() || text.size() > 12) return std::nullopt;
    std::int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < low || v > high) return std::nullopt;
    return v;
}

// MEAN,N[,ITEMS] or MEAN,SD,N[,ITEMS] by the limits of GRIM and GRIMMER.
bool readMeanOption(MeanOption& o) {
    // Splits on every comma and keeps empty parts. For example, "5.19,,28" under --grim gives
    // three parts, and the empty middle one is read as N, which wholeNumber refuses.
    std::vector<std::string_view> parts;
    std::string_view rest = o.value;
    for (;;) {
        const auto comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    const bool grimmer = o.name == "--grimmer";
    const std::size_t base = grimmer ? 3 : 2;
    // --grim takes 2 or 3 parts and --grimmer takes 3 or 4; the optional last part is the item
    // count.
    if (parts.size() != base && parts.size() != base + 1) return false;
    const auto mean = readDecimal(parts[0], true);
    if (!mean) return false;
    o.mean = *mean;
    if (grimmer) {
        o.sd = readDecimal(parts[1], false);
        if (!o.sd) return false;
    }
    // N is the part just before the optional items: the second part for GRIM and the third for
    // GRIMMER, whose N starts at 2.
    const auto n = wholeNumber(parts[base - 1], grimmer ? 2 : 1, kMaxValues);
    if (!n) return false;
    o.n = *n;
    if (parts.size() == base + 1) {
        const auto items = wholeNumber(parts[base], 1, 1000);
        if (!items) return false;
        o.items = *items;
    }
    // N times items must also stay within kMaxValues, so an N of kMaxValues passes only with one
    // item.
    return o.n * o.items <= kMaxValues;
}

CheckArgs parseArgs(const std::vector<std::string>& args) {
    CheckArgs p;
    const auto fail = [&](std::string error) {
        p.error = std::move(error);
        return p;
    };
    bool operandsOnly = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-", anything not starting with a dash, and everything after "--" are operands.
        if (operandsOnly || a == "-" || !a.starts_with("-")) {
            p.operands.push_back(a);
            continue;
        }
        if (a == "--") {
            operandsOnly = true;
            continue;
        }
        const auto eq = a.find('=');
        const std::string name = a.substr(0, eq);
        if (name == "--help" || name == "--json" || name == "--means") {
            if (eq != std::string::npos) return fail(name + " takes no value");
            if (name == "--help") {
                // --help returns at once, so arguments after it are not read or checked.
                p.help = true;
                return p;
            }
            bool& flag = name == "--json" ? p.json : p.means;
            if (flag) return fail(name + " is given twice");
            flag = true;
            continue;
        }
        if (name == "--alpha" || name == "--items" || name == "--grim" || name == "--grimmer") {
            std::string value;
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
            } else {
                if (i + 1 == args.size()) return fail(name + " needs a value");
                // The next argument is taken whatever it looks like, so "--grim -1.5,10" reads
                // "-1.5,10" as the value.
                value = args[++i];
            }
            // --alpha and --items may appear once. --grim and --grimmer may repeat, are kept in
            // order, and are read only after the scan.
            if (name == "--alpha" || name == "--items") {
                auto& slot = name == "--alpha" ? p.alpha : p.items;
                if (slot) return fail(name + " is given twice");
                slot = value;
            } else {
                MeanOption o;
                o.name = name;
                o.value = value;
                p.meanOptions.push_back(std::move(o));
            }
            continue;
        }
        return fail("unknown option " + inQuotes(name) + " for check");
    }
    // These checks run after the whole scan, so an unknown option anywhere is reported before a
    // surplus operand or a bad value.
    if (p.operands.size() > 1)
        return fail("check takes one FILE (or - for standard input), not " +
                    std::to_string(p.operands.size()));
    if (p.alpha) {
        const auto a = readDecimal(*p.alpha, false);
        // A value that does not parse leaves v at 0, which fails the range test. The range is
        // open, so both 0 and .5 are refused.
        const double v = a ? printedValue(*a) : 0;
        if (!a || !(v > 0 && v < 0.5))
            return fail("--alpha takes a number between 0 and .5, not " + inQuotes(*p.alpha));
    }
    if (p.items && !p.means) return fail("--items goes only with --means");
    if (p.items && !wholeNumber(*p.items, 1, 1000))
        return fail("--items takes a whole number from 1 to 1000, not " + inQuotes(*p.items));
    for (auto& o : p.meanOptions)
        if (!readMeanOption(o))
            return fail(o.name +
                        (o.name == "--grim" ? " takes MEAN,N or MEAN,N,ITEMS, not "
                                            : " takes MEAN,SD,N or MEAN,SD,N,ITEMS, not ") +
                        inQuotes(o.value));
    // Mean options form a mode of their own, so neither a FILE nor --means may come with them.
    if (!p.meanOptions.empty() && (!p.operands.empty() || p.means))
        return fail("--grim and --grimmer check the numbers given and read no text");
    return p;
}

// Writes records and the summary as they come; remembers the first failed write.
class Writer {
public:
    // flushEach pushes each record out as soon as it is written.
    Writer(std::FILE* out, bool flushEach) : out_(out), flushEach_(flushEach) {}
    void line(const std::string& text) {
        if (error_) return;
        // errno is cleared first, so a failure that sets none is reported as EIO rather than as a
        // stale error.
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() ||
            std::fputc('\n', out_) == EOF || (flushEach_ && std::fflush(out_) != 0))
            error_ = errno ? errno : EIO;
    }
    // 0, or the errno of the first write that failed.
    int close() {
        // After an earlier failure the last flush is skipped, so the first error is the one
        // returned.
        if (!error_) {
            errno = 0;
            if (std::fflush(out_) != 0) error_ = errno ? errno : EIO;
        }
        return error_;
    }
    bool failed() const { return error_ != 0; }

private:
    std::FILE* out_;
    bool flushEach_;
    int error_ = 0;
};

// A write failure turns any status into 2 and is reported on err; otherwise the status passes
// through unchanged.
int finish(Writer& writer, std::FILE* err, int status) {
    if (const int e = writer.close()) {
        std::fprintf(err, "brevant-calc: cannot write to standard output: %s\n", std::strerror(e));
        return 2;
    }
    return status;
}

// Flushes what was written before the read error, ignoring any write failure, then reports the
// read error with status 2.
int failRead(Writer& writer, std::FILE* err, const std::string& message) {
    writer.close();
    std::fprintf(err, "brevant-calc: %s\n", message.c_str());
    return 2;
}

// Each mean option becomes one record labelled by its option and value. Status 1 means the summary
// flagged at least one of them.
int checkMeansOnly(const CheckArgs& p, std::FILE* out, std::FILE* err) {
    Writer writer(out, false);
    Summary summary;
    summary.means = true;
    for (const auto& o : p.meanOptions) {
        const Record r = optionRecord(o.name + " " + o.value, o.mean, o.sd, o.n, o.items);
        summary.count(r);
        writer.line(p.json ? jsonLine(r) : plainLine(r, {}));
    }
    writer.line(p.json ? jsonSummary(summary, std::nullopt) : plainSummary(summary));
    return finish(writer, err, summary.flagged() ? 1 : 0);
}

// Retries a read interrupted by a signal. Any other failure, or the end of input (0), goes back to
// the caller.
ssize_t readSome(int fd, char* buf, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buf, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

int checkText(const CheckArgs& p, int inFd, std::FILE* out, std::FILE* err) {
    const std::string source = p.operands.empty() ? "-" : p.operands[0];
    int fd = inFd;
    if (source != "-") {
        fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(err, "brevant-calc: %s: %s\n", source.c_str(), std::strerror(errno));
            return 2;
        }
    }
    // Closes the opened file on every return below; inFd belongs to the caller and is never
    // closed.
    struct Closer {
        int fd;
        bool own;
        ~Closer() {
            if (own) ::close(fd);
        }
    } closer{fd, source != "-"};

    CheckOptions options;
    // parseArgs has already checked that alpha reads as a decimal and that items is a whole
    // number, so these reads succeed here.
    if (p.alpha) options.alpha = printedValue(*readDecimal(*p.alpha, false));
    options.means = p.means;
    if (p.items) options.items = std::stoll(*p.items);
    Writer writer(out, source == "-");
    TextCheck check(options, [&](const Record& r) {
        writer.line(p.json ? jsonLine(r) : plainLine(r, source));
    });

    std::vector<char> buf(1 << 16);
    // The first bytes tell a file that is not text.
    std::size_t have = 0;
    bool end = false;
    // A read may return fewer bytes than asked, so reading goes on until 5 bytes are held or the
    // input ends. sniff then judges those first bytes.
    while (have < 5) {
        const ssize_t got = readSome(fd, buf.data() + have, buf.size() - have);
        if (got < 0) return failRead(writer, err, source + ": " + std::strerror(errno));
        if (got == 0) {
            end = true;
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    // Input judged not to be text ends the run with status 2 before any record is fed or written.
    if (const auto kind = sniff(std::string_view(buf.data(), have))) {
        std::fprintf(err, "brevant-calc: %s\n", notTextMessage(*kind, source).c_str());
        return 2;
    }
    // The bytes already read for sniff are fed first, so none of the input is lost.
    check.feed(std::string_view(buf.data(), have));
    // Reading stops at the end of input, at a NUL byte, or after a failed write, so broken output
    // does not keep the input being read.
    while (!end && !check.nulByte() && !writer.failed()) {
        const ssize_t got = readSome(fd, buf.data(), buf.size());
        if (got < 0) return failRead(writer, err, source + ": " + std::strerror(errno));
        if (got == 0) break;
        check.feed(std::string_view(buf.data(), static_cast<std::size_t>(got)));
    }
    // A write failure ends the run before finish, so no summary follows records that were lost.
    if (writer.failed()) return finish(writer, err, 2);
    check.finish();
    if (const auto nul = check.nulByte()) {
        // A NUL byte ends the run with status 2 and no summary. The records already written are
        // flushed first, and if that flush fails, the write error is reported instead of the NUL
        // message.
        if (const int status = finish(writer, err, 2); writer.failed()) return status;
        std::fprintf(err, "brevant-calc: %s\n", nulMessage(source, *nul).c_str());
        return 2;
    }
    const Summary& summary = check.summary();
    writer.line(p.json ? jsonSummary(summary, source) : plainSummary(summary));
    return finish(writer, err, summary.flagged() ? 1 : 0);
}

}  // namespace

bool isCheckCommand(const std::vector<std::string>& args) {
    return !args.empty() && args.front() == "check";
}

std::string checkUsage() {
    return "Usage: brevant-calc check [FILE | -] [--json] [--alpha A] [--means [--items K]]\n"
           "       brevant-calc check --grim MEAN,N[,ITEMS] ... [--json]\n"
           "       brevant-calc check --grimmer MEAN,SD,N[,ITEMS] ... [--json]\n"
           "       brevant-calc check --help\n";
}

std::string checkHelp() {
    return checkUsage() +
           "\n"
           "Finds the tests a text reports (t, F, r, chi-square, z, Q with their df, value\n"
           "and p, as APA style writes them), recomputes each p from the printed statistic\n"
           "and says whether the reported p fits the range of p that the statistic's\n"
           "rounding allows. FILE is UTF-8 text; - or no FILE reads standard input.\n"
           "\n"
           "Options:\n"
           "  --json                   JSON Lines: one object a record, then the summary\n"
           "  --alpha A                the significance level, 0 < A < .5 (default .05)\n"
           "  --means                  also check the means in the text (M = .., SD = ..,\n"
           "                           N = ..) by GRIM and GRIMMER, for whole-number data\n"
           "  --items K                items of every scale so found, 1 to 1000 (default 1)\n"
           "  --grim MEAN,N[,ITEMS]    check a mean by GRIM (may be repeated); no text is read\n"
           "  --grimmer MEAN,SD,N[,ITEMS]\n"
           "                           check a mean and SD by GRIMMER (may be repeated)\n"
           "  --help                   this text\n"
           "\n"
           "Each record reads FILE:LINE:COLUMN: VERDICT: TEXT (p = .., P_MIN to P_MAX).\n"
           "Exit status: 0 nothing flagged, 1 something flagged (an inconsistent result or\n"
           "an impossible mean), 2 the check could not be done.\n";
}

int runCheckCommand(const std::vector<std::string>& args, int inFd, std::FILE* out,
                    std::FILE* err) {
    const CheckArgs p = parseArgs(args);
    if (!p.error.empty()) {
        std::fprintf(err, "brevant-calc: %s\n%s", p.error.c_str(), checkUsage().c_str());
        return 2;
    }
    if (p.help) {
        Writer writer(out, false);
        // The help text ends in a newline, which is cut because line adds one of its own.
        writer.line(checkHelp().substr(0, checkHelp().size() - 1));
        return finish(writer, err, 0);
    }
    if (!p.meanOptions.empty()) return checkMeansOnly(p, out, err);
    return checkText(p, inFd, out, err);
}

}  // namespace brevant::cli
