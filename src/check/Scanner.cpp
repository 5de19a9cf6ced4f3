/*
 * Turns UTF-8 bytes, arriving in pieces, into reported tests and descriptive triples. decode
 * appends code points to buf_, turning CR and CRLF into LF, putting U+FFFD for each bad byte and
 * stopping at a NUL. scan steps through buf_ to each possible label start that doesn't follow a
 * letter or digit, and tries a recursive-descent match whose helpers read through at() and move
 * the shared cursor i_. If buf_ ends before the text does, ranOut_ is set and scan returns,
 * leaving scan_ where it was so the match is retried after the next feed. compact drops consumed
 * characters, and placeOf turns buffer indexes into line and column.
 */
#include "Scanner.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace brevant::check {
namespace {

// Above U+10FFFF, so no decoded character equals it.
constexpr char32_t kEnd = 0xFFFFFFFF;  // beyond the text, or beyond a result's reach
// The most characters a match may span; matchTest and matchMeans refuse a longer one.
constexpr std::size_t kMaxResult = 300;
constexpr std::size_t kWindow = 200;
// Kept before the scanning place when the decoded text is shortened: the
// sentence window and the character before a label.
constexpr std::size_t kKeep = 256;

// Soft hyphen, zero-width characters and U+FEFF: peek steps over them and textOf drops them.
bool isIgnored(char32_t c) {
    return c == 0xAD || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

// '\r' is absent because decode has already turned it into '\n'; '\n' is whitespace here, and
// optWs counts it.
bool isWs(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0x0B || c == 0x0C;
}

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters and digits of the scripts a paper is written in, as far as the
// label rule needs them: a label must not stand inside a word.
bool isLetterOrDigit(char32_t c) {
    if (c < 0x80) return isDigit(c) || isAsciiLetter(c);
    if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
    // Latin-1 and Latin Extended letters, minus the multiplication and division signs.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x250 && c <= 0x2AF) return true;                      // IPA
    if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;  // Greek
    if (c >= 0x400 && c <= 0x52F) return true;                      // Cyrillic
    if (c >= 0x531 && c <= 0x587) return true;                      // Armenian
    if (c >= 0x5D0 && c <= 0x5EA) return true;                      // Hebrew
    if (c >= 0x620 && c <= 0x669) return true;                      // Arabic and its digits
    if (c >= 0x900 && c <= 0xDFF) return true;                      // Indic scripts
    if (c >= 0x1E00 && c <= 0x1FFF) return true;                    // Latin and Greek extended
    if (c >= 0x3040 && c <= 0x30FF) return true;                    // kana
    if (c >= 0x3400 && c <= 0x9FFF) return true;                    // CJK
    if (c >= 0xAC00 && c <= 0xD7A3) return true;                    // Hangul
    if (c >= 0xFF10 && c <= 0xFF19) return true;                    // full-width digits
    if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return true;
    if (c >= 0x1D400 && c <= 0x1D7FF) return true;  // mathematical letters
    return false;
}

bool isMinus(char32_t c) {
    return c == '-' || c == 0x2212 || c == 0x2013 || c == 0x2014 || c == 0x2010 || c == 0x2011 ||
           c == 0x2012 || c == 0xFE63 || c == 0xFF0D;
}

// A character that text extraction may have made of a minus.
bool isDamagedSignChar(char32_t c) {
    // Letters, digits, whitespace and the punctuation listed below can't stand for a damaged
    // minus. Anything else can, for example a U+FFFD left by decoding.
    if (c == kEnd || isWs(c) || isIgnored(c) || isDigit(c) || isAsciiLetter(c)) return false;
    switch (c) {
    case '.':
    case ',':
    case ';':
    case ':':
    case '(':
    case ')':
    case '[':
    case ']':
    case '{':
    case '}':
    case '=':
    case '<':
    case '>':
    case '+':
    case '\'':
    case '"': return false;
    default: return true;
    }
}

bool isNameStart(char32_t c) {
    return isAsciiLetter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x391 && c <= 0x3C9);
}
// The superscript two lets a name such as "R²" be read whole.
bool isNameChar(char32_t c) { return isNameStart(c) || isDigit(c) || c == 0xB2 || c == '_'; }

int superscriptDigit(char32_t c) {
    switch (c) {
    case 0x2070: return 0;
    case 0xB9: return 1;
    case 0xB2: return 2;
    case 0xB3: return 3;
    // ¹, ² and ³ lie in Latin-1, while ⁰ and ⁴ to ⁹ sit at U+2070 plus the digit; -1 for anything
    // else.
    default: return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
    }
}

// Where a result may begin: the first character of a label (or of a
// descriptive triple's first word).
bool mayStartTest(char32_t c) {
    // The first characters of every label that label() reads: c/C for "chi", X/x, Δ and ∆ before a
    // chi-square, and both Greek chi code points.
    switch (c) {
    case 't':
    case 'r':
    case 'F':
    case 'z':
    case 'Z':
    case 'Q':
    case 'c':
    case 'C':
    case 'X':
    case 'x':
    case 'G':
    case 0x394:
    case 0x2206:
    case 0x3C7:
    case 0x1D712: return true;
    default: return false;
    }
}
bool mayStartMeans(char32_t c) { return c == 'M' || c == 'm' || c == 'N' || c == 'n'; }

// Expects a code point no greater than U+10FFFF, as decode produces.
void appendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// printedValue's arithmetic without the sign, for df and N values and the p bound.
double decimalValue(const PrintedNumber& n) {
    std::string s = n.digits.empty() ? "0" : n.digits;
    s += 'e';
    s += std::to_string(n.exponent - n.decimals);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// |value| > 1, from the digits.
bool aboveOne(const PrintedNumber& n) {
    // Example: "1.00" has whole part "1" and only zeros after it, so false; "1.05" and "2.0" are
    // true, and ".95", with an empty whole part, is false.
    const std::size_t intDigits = n.digits.size() - static_cast<std::size_t>(n.decimals);
    const std::string whole = n.digits.substr(0, intDigits);
    const std::size_t first = whole.find_first_not_of('0');
    if (first == std::string::npos) return false;
    if (whole.size() - first > 1 || whole[first] > '1') return true;
    return n.digits.find_first_not_of('0', intDigits) != std::string::npos;
}

}  // namespace

Scanner::Scanner(bool means) : means_(means) { buf_.reserve(1 << 16); }

// ---- Decoding -----------------------------------------------------------------

void Scanner::decode(std::string_view in, bool last) {
    // Bytes carried over from the previous piece were already counted in bytesRead_, so the count
    // is taken back before the joined bytes are counted again. bytesRead_ then stays the text
    // offset of in[0].
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_;
        joined.append(in);
        in = joined;
        bytesRead_ -= carry_.size();
        carry_.clear();
    }
    std::size_t i = 0;
    const std::size_t size = in.size();
    if (!started_) {
        const std::string_view bom = "\xEF\xBB\xBF";
        const std::size_t have = std::min(size, bom.size());
        // A piece shorter than the BOM that matches its start waits for more bytes, unless it is
        // the last piece.
        if (in.substr(0, have) == bom.substr(0, have) && have < bom.size() && !last) {
            carry_.assign(in);
            bytesRead_ += size;
            return;
        }
        if (in.starts_with(bom)) i = 3;
        started_ = true;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(in.data());
    // Consumes only the lead byte; continuation bytes that follow then fail as leads, so each bad
    // byte gets its own U+FFFD.
    const auto bad = [&] {
        buf_.push_back(0xFFFD);
        ++notUtf8_;
        lastCr_ = false;
        ++i;
    };
    while (i < size) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (c == 0) {
                // A 1-based byte offset. eof_ stops further feeds and makes matching stop waiting
                // for more text.
                nul_ = bytesRead_ + i + 1;
                eof_ = true;
                return;
            }
            // A CR becomes LF and a following LF is skipped. lastCr_ survives across pieces, so a
            // CRLF split between two pieces still gives one line break.
            if (c == '\r') {
                buf_.push_back('\n');
                lastCr_ = true;
            } else if (c == '\n' && lastCr_) {
                lastCr_ = false;
            } else {
                buf_.push_back(c);
                lastCr_ = false;
            }
            ++i;
            continue;
        }
        int len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        char32_t cp = 0;
        // C0, C1 and F5 to FF are never lead bytes. The narrowed second-byte range excludes
        // overlong forms after E0 and F0, surrogates after ED, and code points beyond U+10FFFF
        // after F4.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            bad();
            continue;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            // The sequence runs past the piece: held back until more bytes come, or bad at the end
            // of the text.
            if (i + static_cast<std::size_t>(k) >= size) {
                if (!last) {  // the rest comes with the next piece
                    carry_.assign(in.substr(i));
                    bytesRead_ += size;  // the carried bytes are taken back then
                    return;
                }
                ok = false;
                break;
            }
            const unsigned char d = b[i + static_cast<std::size_t>(k)];
            if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            bad();
            continue;
        }
        buf_.push_back(cp);
        lastCr_ = false;
        i += static_cast<std::size_t>(len);
    }
    bytesRead_ += size;
}

void Scanner::feed(std::string_view bytes, const FoundSink& sink) {
    if (eof_) return;
    // Compacting before decoding moves indexes only over characters already scanned.
    compact();
    decode(bytes, false);
    scan(sink);
}

void Scanner::finish(const FoundSink& sink) {
    // last = true turns a carried partial sequence into U+FFFD. eof_ is set before scan, so at()
    // no longer sets ranOut_ and waiting matches are settled.
    if (!eof_) decode({}, true);
    eof_ = true;
    scan(sink);
}

void Scanner::compact() {
    // Runs only when scan_ is far ahead: with 100000 characters held, scan_ must reach 1024 +
    // 50000. kKeep characters stay before scan_ for the window's backward walk and the letter test
    // before a label.
    if (scan_ < 4 * kKeep + (buf_.size() >> 1)) return;
    const std::size_t drop = scan_ - kKeep;
    // Moves the place cursor over the dropped characters first, so lines and columns keep counting
    // from the text's start.
    placeOf(drop);
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
    scan_ -= drop;
    placeIndex_ -= drop;
}

Place Scanner::placeOf(std::size_t index) {
    // The cursor only moves forward, so calls come with indexes in order, as scan's start-then-end
    // calls do. Columns count every code point held, the ignored ones too.
    for (; placeIndex_ < index; ++placeIndex_) {
        if (buf_[placeIndex_] == '\n') {
            ++place_.line;
            place_.column = 1;
        } else {
            ++place_.column;
        }
    }
    return place_;
}

// end is inclusive. Whitespace runs, line breaks included, become one space, and a trailing space
// is trimmed.
std::string Scanner::textOf(std::size_t start, std::size_t end) const {
    std::string s;
    for (std::size_t k = start; k <= end; ++k) {
        const char32_t c = buf_[k];
        if (isIgnored(c)) continue;
        if (isWs(c)) {
            if (!s.empty() && s.back() != ' ') s += ' ';
            continue;
        }
        appendUtf8(s, c);
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// ---- Scanning -----------------------------------------------------------------

void Scanner::scan(const FoundSink& sink) {
    const std::size_t size = buf_.size();
    while (scan_ < size) {
        const char32_t c = buf_[scan_];
        const bool test = mayStartTest(c), mean = means_ && mayStartMeans(c);
        if ((!test && !mean) ||
            (scan_ + dropped_ > 0 && scan_ > 0 && isLetterOrDigit(buf_[scan_ - 1]))) {
            ++scan_;
            continue;
        }
        ranOut_ = false;
        if (test) {
            FoundTest f;
            if (matchTest(scan_, f)) {
                // Returning leaves scan_ at the label, so the whole match is tried again once more
                // text has come.
                if (ranOut_) return;  // a number may go on in the next piece
                const std::size_t end = i_ - 1;
                if (!window(scan_, end, f)) return;  // the sentence goes on in the next piece
                f.start = placeOf(scan_);
                f.end = placeOf(end);
                f.text = textOf(scan_, end);
                // Scanning resumes after the match, so results never overlap.
                scan_ = end + 1;
                sink(std::move(f));
                continue;
            }
            if (ranOut_) return;
        }
        if (mean) {
            FoundMeans m;
            if (matchMeans(scan_, m)) {
                if (ranOut_) return;
                const std::size_t end = i_ - 1;
                m.start = placeOf(scan_);
                m.end = placeOf(end);
                m.text = textOf(scan_, end);
                scan_ = end + 1;
                sink(std::move(m));
                continue;
            }
            if (ranOut_) return;
        }
        ++scan_;
    }
}

char32_t Scanner::at(std::size_t i) {
    // The match limit and the buffer's end both give kEnd; only the buffer's end before the text's
    // end sets ranOut_.
    if (i >= limit_) return kEnd;
    if (i >= buf_.size()) {
        if (!eof_) ranOut_ = true;
        return kEnd;
    }
    return buf_[i];
}

char32_t Scanner::peek() {
    // Ignored characters are passed by moving i_, so a matched span may hold soft hyphens and
    // zero-width characters.
    char32_t c = at(i_);
    while (isIgnored(c)) c = at(++i_);
    return c;
}

bool Scanner::lit(char32_t c) {
    if (peek() != c) return false;
    ++i_;
    return true;
}

bool Scanner::word(std::u32string_view w) {
    const std::size_t save = i_;
    for (const char32_t c : w)
        if (!lit(c)) {
            i_ = save;
            return false;
        }
    return true;
}

// W?: whitespace holding at most one line break. A second line break (a
// blank line) ends any result.
bool Scanner::optWs() {
    // Whitespace may be absent, which succeeds. On a second line break it returns false with i_
    // left after the first, and callers then give up the match.
    int breaks = 0;
    for (char32_t c = peek(); isWs(c); c = peek()) {
        if (c == '\n' && ++breaks > 1) return false;
        ++i_;
    }
    return true;
}

bool Scanner::sep() {
    const std::size_t save = i_;
    // A comma or semicolon with optional whitespace; i_ is restored on failure.
    if (optWs() && (lit(',') || lit(';')) && optWs()) return true;
    i_ = save;
    return false;
}

bool Scanner::comparison(Comparison& c) {
    switch (peek()) {
    case '=': c = Comparison::Equal; break;
    case '<': c = Comparison::Less; break;
    case '>': c = Comparison::Greater; break;
    default: return false;
    }
    ++i_;
    return true;
}

// \d+(\.\d+)?, \.\d+, and with thousands \d{1,3}(,\d{3})+(\.\d+)?.
bool Scanner::number(PrintedNumber& n, bool thousands) {
    const std::size_t save = i_;
    std::string whole, frac;
    for (char32_t c = peek(); isDigit(c); c = peek()) {
        whole += static_cast<char>(c);
        ++i_;
    }
    if (thousands && !whole.empty() && whole.size() <= 3) {
        for (;;) {
            const std::size_t group = i_;
            std::string three;
            if (lit(','))
                for (char32_t c = peek(); isDigit(c) && three.size() < 4; c = peek()) {
                    three += static_cast<char>(c);
                    ++i_;
                }
            if (three.size() != 3) {
                i_ = group;
                break;
            }
            whole += three;
        }
    }
    if (peek() == '.') {
        const std::size_t point = i_;
        ++i_;
        for (char32_t c = peek(); isDigit(c); c = peek()) {
            frac += static_cast<char>(c);
            ++i_;
        }
        if (frac.empty()) i_ = point;
    }
    if (whole.empty() && frac.empty()) {
        i_ = save;
        return false;
    }
    n.digits = whole + frac;
    n.decimals = static_cast<int>(frac.size());
    n.text = frac.empty() ? whole : whole + "." + frac;
    return true;
}

// sign? W? number. A sign is "+", a minus, or one to three characters that
// text extraction made of a minus (damaged is then set; null where the
// statistic takes no minus).
bool Scanner::signedValue(PrintedNumber& n, std::string* damaged) {
    // "+" is taken for any statistic, a minus only where damaged isn't null. Otherwise up to three
    // characters that may be a damaged minus, such as U+FFFD, are read as one and kept in damaged.
    // Whitespace may follow the sign, as in "− 2.10".
    if (number(n, true)) return true;
    const std::size_t save = i_;
    const char32_t c = peek();
    bool negative = false;
    std::string chars;
    if (c == '+') {
        ++i_;
    } else if (isMinus(c)) {
        if (!damaged) return false;
        negative = true;
        ++i_;
    } else {
        for (char32_t d = peek(); isDamagedSignChar(d) && chars.size() < 16; d = peek()) {
            if (isMinus(d)) break;
            appendUtf8(chars, d);
            ++i_;
            // More than three characters read before the digits is not a sign.
            if (i_ - save > 3) return false;
        }
        if (chars.empty() || !damaged) return false;
        negative = true;
    }
    if (!optWs() || !number(n, true)) {
        i_ = save;
        return false;
    }
    n.negative = negative;
    if (negative) n.text = "-" + n.text;
    if (!chars.empty()) *damaged = chars;
    return true;
}

bool Scanner::label(FoundTest& f) {
    const char32_t c = peek();
    switch (c) {
    case 't':
        f.family = Family::t;
        f.label = "t";
        ++i_;
        return true;
    case 'r':
        f.family = Family::r;
        f.label = "r";
        ++i_;
        return true;
    case 'F':
        f.family = Family::F;
        f.label = "F";
        ++i_;
        return true;
    case 'z':
    case 'Z':
        f.family = Family::z;
        f.label = "z";
        ++i_;
        return true;
    case 'Q':
        ++i_;
        f.family = Family::Q;
        f.label = "Q";
        // "Q", "Q-within", "Q_w", "Qb", "Q between" and similar, the joiner optional.
        if (!lit('-')) lit('_');
        if (word(U"within") || word(U"Within") || lit('w') || lit('W'))
            f.label = "Qw";
        else if (word(U"between") || word(U"Between") || lit('b') || lit('B'))
            f.label = "Qb";
        return true;
    default: break;
    }
    // A chi-square label: an optional Δ or ∆ and whitespace, then χ, "chi", G, X or x, then a 2 as
    // "2", "²", "^2" or "_2". "χ 2" is accepted only after the Greek letter, and "chi-square" or
    // "chi squared" only after the word; G gives the label "G²".
    f.family = Family::chi2;
    std::string delta;
    if (lit(0x394) || lit(0x2206)) {
        delta = "Δ";
        if (!optWs()) return false;
    }
    bool greek = false, chiWord = false, g = false;
    if (lit(0x3C7) || lit(0x1D712))
        greek = true;
    else if (word(U"chi") || word(U"Chi") || word(U"CHI"))
        chiWord = true;
    else if (lit('G'))
        g = true;
    else if (!lit('X') && !lit('x'))
        return false;
    f.label = delta + (g ? "G²" : "χ²");
    if (lit('2') || lit(0xB2)) return true;
    const std::size_t save = i_;
    if ((lit('^') || lit('_')) && lit('2')) return true;
    i_ = save;
    if (greek && lit(' ') && (lit('2') || lit(0xB2))) return true;
    i_ = save;
    if (chiWord && (lit('-') || lit(' ')) && (lit('s') || lit('S')) && word(U"quare")) {
        lit('d');
        return true;
    }
    return false;
}

bool Scanner::dfPart(FoundTest& f) {
    const char32_t open = peek();
    if (open != '(' && open != '[') return false;
    const char32_t close = open == '(' ? ')' : ']';
    ++i_;
    if (!optWs()) return false;
    // Every df must be above 0 and at most 1e12; a fractional df, as Welch's, is kept.
    const auto dfNumber = [&](bool thousands) {
        PrintedNumber n;
        if (!number(n, thousands)) return false;
        const double v = decimalValue(n);
        if (!(v > 0) || v > 1e12) return false;
        f.dfText.push_back(n.text);
        f.df.push_back(v);
        return true;
    };
    if (f.family == Family::F) {
        const char32_t c = peek();
        if (c == 'l' || c == 'I') {
            f.dfLetter = static_cast<char>(c);
            f.dfText.emplace_back("1");
            f.df.push_back(1);
            ++i_;
        } else if (!dfNumber(false)) {
            return false;
        }
        if (!optWs() || !lit(',') || !optWs() || !dfNumber(true)) return false;
    } else {
        if (!dfNumber(true)) return false;
        // A chi-square may add ", N = 150": a whole N of at most 15 digits, at least 1, which the
        // cast holds exactly.
        if (f.family == Family::chi2) {
            const std::size_t save = i_;
            if (!optWs()) return false;
            if (lit(',')) {
                PrintedNumber n;
                if (!optWs() || !(lit('N') || lit('n')) || !optWs() || !lit('=') || !optWs() ||
                    !number(n, true) || n.decimals > 0 || n.digits.size() > 15)
                    return false;
                const auto v = static_cast<std::int64_t>(decimalValue(n));
                if (v < 1) return false;
                f.n = v;
            } else {
                i_ = save;
            }
        }
    }
    return optWs() && lit(close);
}

// name W? "=" W? sign? W? number, or a percent CI in brackets: skipped.
bool Scanner::item() {
    const std::size_t save = i_;
    const char32_t c = peek();
    if (isNameStart(c)) {
        std::u32string name(1, c);
        ++i_;
        while (isNameChar(peek()) && name.size() < 5) name += at(i_++);
        PrintedNumber n;
        std::string damaged;
        if (!isNameChar(peek()) && name != U"p" && name != U"P" && name != U"ns" && optWs() &&
            lit('=') && optWs() && signedValue(n, &damaged))
            return true;
        i_ = save;
        return false;
    }
    if (isDigit(c)) {
        while (isDigit(peek())) ++i_;
        if (lit('%') && optWs() && word(U"CI") && optWs()) {
            if (lit('=') && !optWs()) {
                i_ = save;
                return false;
            }
            if (lit('[')) {
                // At most 40 characters between the brackets, and none of them a nested "[".
                for (int k = 0; k < 40; ++k) {
                    const char32_t d = peek();
                    if (d == ']') {
                        ++i_;
                        return true;
                    }
                    if (d == '[' || d == kEnd) break;
                    ++i_;
                }
                if (lit(']')) return true;
            }
        }
    }
    i_ = save;
    return false;
}

// Reads a p with an optional power of ten: "3.6e-2", "3.6E+2", "3.6 × 10⁻²" or "3.6 x 10^-2", the
// last forms only with a minus. Example: "3.6 × 10⁻²" gives digits "36", decimals 1, exponent -2,
// value 0.036. An exponent that doesn't complete is rewound and left at 0.
bool Scanner::pValue(PrintedNumber& n) {
    if (!number(n, false)) return false;
    const std::size_t save = i_;
    const auto exponentDigits = [&](bool negative) {
        std::string digits;
        for (;;) {
            const char32_t c = peek();
            const int sup = superscriptDigit(c);
            if (isDigit(c))
                digits += static_cast<char>(c);
            else if (sup >= 0)
                digits += static_cast<char>('0' + sup);
            else
                break;
            ++i_;
            // More than three exponent digits refuses the p.
            if (digits.size() > 3) return false;
        }
        if (digits.empty()) return false;
        n.exponent = (negative ? -1 : 1) * std::stoi(digits);
        return true;
    };
    bool done = false;
    if (lit('e') || lit('E')) {
        bool negative = false;
        if (isMinus(peek())) {
            negative = true;
            ++i_;
        } else {
            lit('+');
        }
        done = exponentDigits(negative);
    } else if (optWs()) {
        const char32_t c = peek();
        if (c == 0xD7 || c == 'x' || c == 'X' || c == '*' || c == 0xB7) {
            ++i_;
            if (optWs() && lit('1') && lit('0')) {
                lit('^');
                const char32_t s = peek();
                if (isMinus(s) || s == 0x207B) {
                    ++i_;
                    done = exponentDigits(true);
                }
            }
        }
    }
    if (!done) {
        i_ = save;
        n.exponent = 0;
    }
    // A p above 1, such as "p = 1.5", is refused.
    return decimalValue(n) <= 1;
}

bool Scanner::pPart(FoundTest& f) {
    const std::size_t save = i_;
    const char32_t c = peek();
    if (c == 'p' || c == 'P') {
        ++i_;
        if (optWs() && comparison(f.pComparison) && optWs() && pValue(f.p)) return true;
        i_ = save;
        // The emptied p is what an ns result carries.
        f.p = {};
    }
    // The longer forms come first, so "n.s." is read with its last dot.
    for (const std::u32string_view ns : {U"n.s.", U"n.s", U"ns", U"N.S.", U"NS"}) {
        if (word(ns)) {
            if (!isLetterOrDigit(peek())) {
                f.pComparison = Comparison::Ns;
                return true;
            }
            i_ = save;
        }
    }
    return false;
}

// Grammar: label, df part in brackets except for z, comparison, statistic, then the p part after a
// separator or inside "(", with up to two skipped items between. Examples are "t(28) = 2.50, d =
// 0.47, p = .019" and "z = -1.96 (p = .05)". Only t, r and z take a minus.
bool Scanner::matchTest(std::size_t start, FoundTest& f) {
    // One character beyond the longest result is in sight, so that a number
    // is never cut short by the limit; a longer match is refused at the end.
    limit_ = start + kMaxResult + 1;
    i_ = start;
    if (!label(f)) return false;
    if (f.family != Family::z && !(optWs() && dfPart(f))) return false;
    if (!optWs() || !comparison(f.statComparison) || f.statComparison == Comparison::Ns || !optWs())
        return false;
    const bool signedStat = f.family == Family::t || f.family == Family::r || f.family == Family::z;
    if (!signedValue(f.statistic, signedStat ? &f.damagedSign : nullptr)) return false;
    // |r| above 1 can't be a correlation, so it isn't one.
    if (f.family == Family::r && aboveOne(f.statistic)) return false;
    for (int items = 0;; ++items) {
        std::size_t save = i_;
        if (sep() && pPart(f)) return i_ - start <= kMaxResult;
        i_ = save;
        if (optWs() && lit('(') && optWs() && pPart(f)) return i_ - start <= kMaxResult;
        i_ = save;
        if (items == 2 || !sep() || !item()) return false;
    }
}

// "Mean", "mean" or "M", then "=" and a number within the GRIM limits of 15 digits, 9 after the
// point. A minus on an all-zero mean is dropped.
bool Scanner::meanItem(PrintedNumber& n) {
    const std::size_t save = i_;
    if ((word(U"Mean") || word(U"mean") || lit('M')) && optWs() && lit('=') && optWs()) {
        const char32_t c = peek();
        bool negative = false;
        if (c == '+' || isMinus(c)) {
            negative = c != '+';
            ++i_;
        }
        if (number(n, true) && n.digits.size() <= 15 && n.decimals <= 9) {
            n.negative = negative && n.digits.find_first_not_of('0') != std::string::npos;
            if (n.negative) n.text = "-" + n.text;
            return true;
        }
    }
    i_ = save;
    return false;
}

bool Scanner::sdItem(PrintedNumber& n) {
    const std::size_t save = i_;
    if (word(U"SD") && optWs() && lit('=') && optWs() && number(n, true) && n.digits.size() <= 15 &&
        n.decimals <= 9)
        return true;
    i_ = save;
    return false;
}

// A whole N from 1 to 1,000,000.
bool Scanner::sizeItem(std::int64_t& size) {
    const std::size_t save = i_;
    PrintedNumber n;
    if ((lit('N') || lit('n')) && optWs() && lit('=') && optWs() && number(n, true) &&
        n.decimals == 0 && n.digits.size() <= 15 && !isDigit(peek())) {
        size = static_cast<std::int64_t>(decimalValue(n));
        if (size >= 1 && size <= 1'000'000) return true;
    }
    i_ = save;
    return false;
}

// mean sep sd sep size | mean sep size | size sep mean (sep sd)?
bool Scanner::matchMeans(std::size_t start, FoundMeans& m) {
    limit_ = start + kMaxResult + 1;
    i_ = start;
    PrintedNumber sd;
    if (meanItem(m.mean)) {
        const std::size_t afterMean = i_;
        if (sep() && sdItem(sd) && sep() && sizeItem(m.n)) {
            m.sd = sd;
        } else {
            i_ = afterMean;
            if (!(sep() && sizeItem(m.n))) return false;
        }
    } else if (sizeItem(m.n)) {
        if (!sep() || !meanItem(m.mean)) return false;
        const std::size_t afterMean = i_;
        if (sep() && sdItem(sd))
            m.sd = sd;
        else
            i_ = afterMean;
    } else {
        return false;
    }
    // A sample SD needs N of at least 2.
    return !(m.sd && m.n < 2) && i_ - start <= kMaxResult;
}

// The sentence around a result, at most 200 characters either way, and the
// one- and two-sided markers in it. False when the text read so far ends
// before the sentence does.
bool Scanner::window(std::size_t start, std::size_t end, FoundTest& f) {
    // The sentence may reach past the match limit, so the limit is lifted.
    limit_ = std::numeric_limits<std::size_t>::max();
    std::size_t from = start;
    bool lineBreak = false;
    // Backward: stops after a ".", "!" or "?" followed by whitespace, at a blank line (two line
    // breaks with only whitespace between), after 200 characters or at the buffer's start. Only
    // characters already held are read, which compact's kKeep guarantees.
    for (std::size_t n = 0; n < kWindow && from > 0; ++n) {
        const char32_t c = buf_[from - 1];
        if ((c == '.' || c == '!' || c == '?') && isWs(buf_[from])) break;
        if (c == '\n') {
            if (lineBreak) break;
            lineBreak = true;
        } else if (!isWs(c)) {
            lineBreak = false;
        }
        --from;
    }
    std::size_t to = end + 1;
    lineBreak = false;
    // Forward through at(), so text that stops before the sentence ends makes the whole result
    // wait for the next piece. A decimal point followed by a digit, as in "2.50", doesn't end the
    // sentence.
    for (std::size_t n = 0; n < kWindow; ++n) {
        const char32_t c = at(to);
        if (c == kEnd) {
            if (ranOut_) return false;
            break;
        }
        if (c == '.' || c == '!' || c == '?') {
            const char32_t next = at(to + 1);
            if (ranOut_) return false;
            if (next == kEnd || isWs(next)) {
                ++to;
                break;
            }
        }
        if (c == '\n') {
            if (lineBreak) break;
            lineBreak = true;
        } else if (!isWs(c)) {
            lineBreak = false;
        }
        ++to;
    }
    // Markers: one/1/two/2 [hyphen (and a line break) | space | nothing]
    // tailed/sided, non-directional and directional, whole words, any case.
    const auto lower = [&](std::size_t k) -> char32_t {
        if (k >= to) return kEnd;
        const char32_t c = buf_[k];
        // ASCII letters are lowered by setting bit 0x20; other characters pass unchanged.
        return c < 0x80 && isAsciiLetter(c) ? (c | 0x20) : c;
    };
    const auto wordAt = [&](std::size_t& k, std::u32string_view w) {
        for (std::size_t j = 0; j < w.size(); ++j)
            if (lower(k + j) != w[j]) return false;
        k += w.size();
        return true;
    };
    // Accepts "one-tailed", "one tailed", "onetailed" and "one-" at a line end followed by
    // "tailed".
    const auto joiner = [&](std::size_t& k) {
        const char32_t c = lower(k);
        if (isMinus(c)) {
            ++k;
            if (lower(k) == '\n') ++k;
        } else if (c == ' ') {
            ++k;
        }
    };
    for (std::size_t k = from; k < to; ++k) {
        // Cheap filter: only the first characters of the markers, in either case, start a try.
        switch (buf_[k]) {
        case 'o':
        case 'O':
        case 't':
        case 'T':
        case '1':
        case '2':
        case 'n':
        case 'N':
        case 'd':
        case 'D': break;
        default: continue;
        }
        // Markers are whole words, so the "directional" in "nondirectional" isn't read as a
        // one-sided marker.
        if (k > 0 && isLetterOrDigit(buf_[k - 1])) continue;
        std::size_t j = k;
        int kind = 0;  // 1 one-sided, 2 two-sided
        if (wordAt(j, U"one") || wordAt(j, U"1"))
            kind = 1;
        else if (wordAt(j, U"two") || wordAt(j, U"2"))
            kind = 2;
        if (kind) {
            joiner(j);
            if (!wordAt(j, U"tailed") && !wordAt(j, U"sided")) kind = 0;
        } else if (wordAt(j, U"non")) {
            joiner(j);
            kind = wordAt(j, U"directional") ? 2 : 0;
        } else if (wordAt(j, U"directional")) {
            kind = 1;
        }
        // A marker followed by a letter or digit, as in "one-sidedness", doesn't count; the
        // window's end counts as a word end.
        if (!kind || isLetterOrDigit(lower(j))) continue;
        (kind == 1 ? f.oneSidedMarker : f.twoSidedMarker) = true;
        // Continues after the marker.
        k = j - 1;
    }
    return true;
}

}  // namespace brevant::check
