// Checking a text: any bytes, cut into pieces anywhere, give the same records
// as the whole text at once, each with finite p's in order and places that
// move forward through the text; nothing crashes and nothing hangs.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CheckText.h"
#include "FuzzChecks.h"

using fuzzcheck::require;
using namespace brevant::check;

namespace {

std::vector<std::string> lines(std::string_view text, std::size_t piece, bool means,
                               std::uint64_t& notUtf8, std::optional<std::uint64_t>& nul) {
    std::vector<std::string> out;
    CheckOptions options;
    options.means = means;
    TextCheck check(options, [&](const Record& r) {
        if (const auto* t = std::get_if<TestRecord>(&r)) {
            require(std::isfinite(t->p) && std::isfinite(t->pMin) && std::isfinite(t->pMax),
                    "a p that is not finite", t->found.text);
            require(t->pMin <= t->p * (1 + 1e-12) && t->p <= t->pMax * (1 + 1e-12) &&
                        t->pMin >= 0 && t->pMax <= 1,
                    "p outside its range", t->found.text);
            require(t->found.start.line < t->found.end.line ||
                        (t->found.start.line == t->found.end.line &&
                         t->found.start.column <= t->found.end.column),
                    "a result ends before it starts", t->found.text);
        }
        out.push_back(plainLine(r, "-"));
    });
    if (piece == 0) {
        check.feed(text);
    } else {
        for (std::size_t i = 0; i < text.size(); i += piece) check.feed(text.substr(i, piece));
    }
    check.finish();
    notUtf8 = check.summary().notUtf8Bytes;
    nul = check.nulByte();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 17;
    const bool means = (data[0] & 0x80) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::uint64_t wholeBytes = 0, cutBytes = 0;
    std::optional<std::uint64_t> wholeNul, cutNul;
    const auto whole = lines(text, 0, means, wholeBytes, wholeNul);
    const auto cut = lines(text, piece, means, cutBytes, cutNul);
    require(wholeNul == cutNul, "pieces moved the NUL byte", text);
    const auto nulAt = text.find('\0');
    require(wholeNul == (nulAt == std::string_view::npos ? std::nullopt
                                                         : std::optional<std::uint64_t>(nulAt + 1)),
            "the NUL byte is not where it is", text);
    require(whole == cut, "pieces changed the records", text);
    require(wholeBytes == cutBytes, "pieces changed the count of bytes not UTF-8", text);
    return 0;
}
