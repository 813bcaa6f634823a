#include "library/LyricsService.h"

#include "library/Song.h"
#include "platform/text/Whitespace.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace vocalyte::LyricsService {

namespace {

constexpr char16_t byteOrderMark = u'\uFEFF';

bool isLineBreak(char16_t u) {
    // Most characters are above U+000D and below U+0085, so they leave after two comparisons.
    if (u > 0x000D && u < 0x0085) {
        return false;
    }
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Spaces and tabs, with a shortcut for ASCII that skips the Unicode category lookup.
bool isSpaceOrTab(QChar c) {
    return c.unicode() < 0x80 ? c == u' ' || c == u'\t' : text::isSpaceOrTab(c);
}

// `text` without leading and trailing spaces and tabs, and also byte-order marks when asked.
QStringView trimmed(QStringView text, bool byteOrderMarks) {
    const auto trims = [byteOrderMarks](QChar c) {
        return isSpaceOrTab(c) || (byteOrderMarks && c == byteOrderMark);
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trims(text[begin])) {
        ++begin;
    }
    while (end > begin && trims(text[end - 1])) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A whole-text decimal integer: optional sign and one or more ASCII digits, within 64 bits.
std::optional<qint64> readInteger(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    // Accumulate towards the negative side, which holds one more value than the positive side.
    qint64 value = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) {
            return std::nullopt;
        }
        const int digit = text[i].unicode() - u'0';
        if (value < (lowest + digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == lowest) {
            return std::nullopt;
        }
        value = -value;
    }
    return value;
}

// Plain decimals such as "05.25" with at most 15 digits: an exact integer divided by an exact
// power of ten is rounded once, which gives exactly what strtod gives, without its cost.
std::optional<double> readPlainDecimal(QStringView text) {
    constexpr std::array<double, 16> powersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        ++i;
    }
    std::uint64_t mantissa = 0;
    std::size_t digits = 0;
    std::size_t fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            mantissa = mantissa * 10 + (c.unicode() - u'0');
            ++digits;
            fractionDigits += inFraction ? 1 : 0;
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits >= powersOfTen.size()) {
        return std::nullopt;
    }
    const double magnitude = static_cast<double>(mantissa) / powersOfTen[fractionDigits];
    return negative ? -magnitude : magnitude;
}

// Whether the whole text is a decimal number: an optional sign, digits with an optional point and
// fraction (at least one digit in all), and an optional exponent. strtod also reads hexadecimal
// numbers, infinity and not-a-number, which are no times.
bool isDecimalNumber(QStringView text) {
    qsizetype i = 0;
    const auto skipDigits = [&] {
        const qsizetype start = i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    qsizetype digits = skipDigits();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            ++i;
        }
        if (skipDigits() == 0) {
            return false;
        }
    }
    return i == text.size();
}

// A decimal number read by strtod in the C locale (whatever the process locale says about the
// decimal separator). A number too large for a double is no time.
std::optional<double> readWithStrtod(QStringView text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (!isDecimalNumber(text)) {
        return std::nullopt;
    }
    const std::string ascii = text.toLatin1().toStdString();
    char* end = nullptr;
    const double value = strtod_l(ascii.c_str(), &end, cLocale);
    if (end != ascii.c_str() + ascii.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A number of a time tag: the whole text as strtod reads a number, with no white space around it.
std::optional<double> readTimeNumber(QStringView text) {
    if (const auto plain = readPlainDecimal(text)) {
        return plain;
    }
    return readWithStrtod(text);
}

// The seconds of a time tag's inner text "minutes:seconds"; empty pieces between colons are ignored.
std::optional<double> readTagTime(QStringView inner) {
    std::array<QStringView, 2> pieces;
    qsizetype count = 0;
    qsizetype start = 0;
    while (start <= inner.size()) {
        qsizetype colon = inner.indexOf(u':', start);
        if (colon < 0) {
            colon = inner.size();
        }
        const QStringView piece = inner.sliced(start, colon - start);
        if (!piece.isEmpty()) {
            if (count == 2) {
                return std::nullopt;
            }
            pieces[count++] = piece;
        }
        start = colon + 1;
    }
    if (count != 2) {
        return std::nullopt;
    }
    const auto minutes = readTimeNumber(pieces[0]);
    const auto seconds = readTimeNumber(pieces[1]);
    if (!minutes || !seconds) {
        return std::nullopt;
    }
    // Two finite numbers can still add up to no number at all ("[1e308:00]").
    const double time = *minutes * 60.0 + *seconds;
    if (!std::isfinite(time)) {
        return std::nullopt;
    }
    return time;
}

// The offset in seconds that an "[offset:ms]" line sets, if the line is one.
std::optional<double> readOffsetTag(QStringView line) {
    constexpr QStringView prefix = u"[offset:";
    if (!line.startsWith(prefix) || !line.endsWith(u']')) {
        return std::nullopt;
    }
    const QStringView inner = line.sliced(prefix.size(), line.size() - prefix.size() - 1);
    const auto milliseconds = readInteger(trimmed(inner, false));
    if (!milliseconds) {
        return std::nullopt;
    }
    return static_cast<double>(*milliseconds) / 1000.0;
}

// The length of `text` in UTF-8, a surrogate half counting two bytes (a pair makes one character
// of four).
std::size_t utf8Length(QStringView text) {
    std::size_t bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes += u < 0x80 ? 1 : (u < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return bytes;
}

// The lines kept so far and the words they hold, against the bounds.
struct KeptLyrics {
    LyricLines lines;
    std::size_t textBytes = 0;
};

// Appends one line per leading time tag, all with the words after the tags; false, leaving `kept`
// beyond `bounds`, when they do not all fit.
bool appendTimedLines(QStringView line, double offset, const LyricsBounds& bounds, KeptLyrics& kept) {
    LyricLines& lines = kept.lines;
    const std::size_t first = lines.size();
    QStringView remaining = line;
    while (remaining.startsWith(u'[')) {
        const qsizetype close = remaining.indexOf(u']');
        if (close < 0) {
            break;
        }
        const auto time = readTagTime(remaining.sliced(1, close - 1));
        if (!time) {
            break;
        }
        if (lines.size() == bounds.lines) {
            return false;
        }
        const double shifted = *time + offset;
        lines.push_back({shifted >= 0.0 ? shifted : 0.0, QString()});
        remaining = remaining.sliced(close + 1);
    }
    const std::size_t tags = lines.size() - first;
    if (tags == 0) {
        return true;
    }
    const QStringView words = trimmed(remaining, false);
    kept.textBytes += tags * utf8Length(words);
    if (kept.textBytes > bounds.textBytes) {
        return false;
    }
    // Every line shares one copy of the words.
    const QString shared = words.toString();
    for (std::size_t i = first; i < lines.size(); ++i) {
        lines[i].text = shared;
    }
    return true;
}

} // namespace

LyricLines parseLRC(QStringView text) {
    constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();
    return std::move(*parseLRC(text, LyricsBounds{unbounded, unbounded}));
}

std::optional<LyricLines> parseLRC(QStringView text, LyricsBounds bounds) {
    KeptLyrics kept;
    double offset = 0.0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text[end].unicode())) {
            ++end;
        }
        const QStringView line = trimmed(text.sliced(start, end - start), true);
        start = end + 1;
        if (line.isEmpty()) {
            continue;
        }
        if (const auto newOffset = readOffsetTag(line)) {
            offset = *newOffset;
            continue;
        }
        if (!appendTimedLines(line, offset, bounds, kept)) {
            return std::nullopt;
        }
    }
    LyricLines& lines = kept.lines;
    // Files are nearly always in time order already; sort only when one is not.
    const auto byTime = [](const LyricLine& a, const LyricLine& b) { return a.time < b.time; };
    if (!std::is_sorted(lines.begin(), lines.end(), byTime)) {
        sortByTime(lines);
    }
    return std::move(lines);
}

std::optional<LyricLines> bundledLyrics(QStringView name, const files::Resources& resources) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const auto path = resources.path(name, u"lrc");
    if (!path) {
        return std::nullopt;
    }
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return parseLRC(text);
}

LyricLines localLyrics(const Song& song, const files::Resources& resources) {
    if (auto bundled = bundledLyrics(song.audioFileName(), resources); bundled && !bundled->empty()) {
        return std::move(*bundled);
    }
    return song.lyrics();
}

} // namespace vocalyte::LyricsService
