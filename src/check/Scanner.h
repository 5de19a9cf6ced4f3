// Reading reported tests (and, when asked, means) out of a UTF-8 text that
// arrives in pieces of any size. Memory stays bounded however long the text
// or its lines: a result is at most 300 characters and the sentence around it
// is read at most 200 characters either way, so a few kilobytes of decoded
// text are kept besides the piece being read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Found.h"

namespace brevant::check {

using FoundSink = std::function<void(Found&&)>;

class Scanner {
public:
    // means: also find descriptive triples (M = ..., SD = ..., N = ...).
    explicit Scanner(bool means = false);

    // Reads the next bytes of the text; each result whose sentence is complete
    // goes to sink, in the order of the text. After a NUL byte nothing more
    // is read (nulByte() then tells where it was).
    void feed(std::string_view bytes, const FoundSink& sink);
    // The end of the text: the rest goes to sink.
    void finish(const FoundSink& sink);

    // Bytes that began no valid UTF-8 sequence, each read as U+FFFD.
    std::uint64_t notUtf8Bytes() const { return notUtf8_; }
    // Where a NUL byte ended the text (bytes from 1, the byte order mark
    // included).
    std::optional<std::uint64_t> nulByte() const { return nul_; }

private:
    void decode(std::string_view bytes, bool last);
    void scan(const FoundSink& sink);
    void compact();
    Place placeOf(std::size_t index);

    char32_t at(std::size_t i);
    char32_t peek();
    bool lit(char32_t c);
    bool word(std::u32string_view w);
    bool optWs();
    bool sep();
    bool comparison(Comparison& c);
    bool number(PrintedNumber& n, bool thousands);
    bool signedValue(PrintedNumber& n, std::string* damaged);
    bool label(FoundTest& f);
    bool dfPart(FoundTest& f);
    bool item();
    bool pPart(FoundTest& f);
    bool pValue(PrintedNumber& n);
    bool matchTest(std::size_t start, FoundTest& f);
    bool meanItem(PrintedNumber& n);
    bool sdItem(PrintedNumber& n);
    bool sizeItem(std::int64_t& n);
    bool matchMeans(std::size_t start, FoundMeans& m);
    bool window(std::size_t start, std::size_t end, FoundTest& f);
    std::string textOf(std::size_t start, std::size_t end) const;

    bool means_;
    // Decoding
    std::string carry_;  // the start of a UTF-8 sequence cut by the end of a piece
    std::uint64_t bytesRead_ = 0;
    std::uint64_t notUtf8_ = 0;
    std::optional<std::uint64_t> nul_;
    bool started_ = false;  // past the byte order mark's place
    bool lastCr_ = false;
    bool eof_ = false;
    // Decoded text: buf_[0] is character number dropped_ of the text.
    std::vector<char32_t> buf_;
    std::uint64_t dropped_ = 0;
    std::size_t scan_ = 0;  // the next index where a result may start
    // The place of buf_[placeIndex_]; places are asked for in the order of the text.
    std::size_t placeIndex_ = 0;
    Place place_;
    // Matching
    std::size_t i_ = 0, limit_ = 0;
    bool ranOut_ = false;
};

}  // namespace brevant::check
