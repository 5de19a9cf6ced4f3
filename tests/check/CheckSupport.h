// Runs the text check over a whole text and collects its records.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "CheckText.h"

namespace brevant::check::testing {

struct Checked {
    std::vector<Record> records;
    Summary summary;
    std::optional<std::uint64_t> nul;

    std::vector<TestRecord> tests() const {
        std::vector<TestRecord> out;
        for (const auto& r : records)
            if (const auto* t = std::get_if<TestRecord>(&r)) out.push_back(*t);
        return out;
    }
    std::vector<MeanRecord> means() const {
        std::vector<MeanRecord> out;
        for (const auto& r : records)
            if (const auto* m = std::get_if<MeanRecord>(&r)) out.push_back(*m);
        return out;
    }
};

// The text fed in pieces of `piece` bytes (all at once when 0).
inline Checked checkText(std::string_view text, CheckOptions options = {}, std::size_t piece = 0) {
    Checked c;
    TextCheck check(options, [&](const Record& r) { c.records.push_back(r); });
    if (piece == 0) {
        check.feed(text);
    } else {
        for (std::size_t i = 0; i < text.size(); i += piece) check.feed(text.substr(i, piece));
    }
    check.finish();
    c.summary = check.summary();
    c.nul = check.nulByte();
    return c;
}

}  // namespace brevant::check::testing
