#include "library/LyricsService.h"

#include "library/Song.h"
#include "platform/text/Whitespace.h"

#include <QFile>
#include <QStringDecoder>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace vocalyte::LyricsService {

namespace {

constexpr char16_t byteOrderMark = u'\uFEFF';

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QStringView trimmedLine(QStringView line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    const auto trims = [](QChar c) { return text::isSpaceOrTab(c) || c == byteOrderMark; };
    while (begin < end && trims(line[begin])) {
        ++begin;
    }
    while (end > begin && trims(line[end - 1])) {
        --end;
    }
    return line.sliced(begin, end - begin);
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

// True when `text` is, in full, a decimal number as strtod reads one: optional sign, digits with an
// optional decimal point (at least one digit on either side of it), optional exponent.
bool isDecimalNumber(QStringView text) {
    qsizetype i = 0;
    const auto digitsFrom = [&](qsizetype from) {
        qsizetype j = from;
        while (j < text.size() && isAsciiDigit(text[j])) {
            ++j;
        }
        return j - from;
    };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        ++i;
    }
    qsizetype mantissaDigits = digitsFrom(i);
    i += mantissaDigits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        const qsizetype fraction = digitsFrom(i);
        i += fraction;
        mantissaDigits += fraction;
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            ++j;
        }
        const qsizetype exponentDigits = digitsFrom(j);
        // Without digits the exponent is not part of the number, so the text is not read in full.
        if (exponentDigits == 0) {
            return false;
        }
        i = j + exponentDigits;
    }
    return i == text.size();
}

// strtod in the C locale, whatever the process locale says about the decimal separator.
double cLocaleStrtod(const char* text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text, nullptr, cLocale);
}

// A number of a time tag; infinite values (overflowing exponents) are not times.
std::optional<double> readTimeNumber(QStringView text) {
    if (!isDecimalNumber(text)) {
        return std::nullopt;
    }
    const double value = cLocaleStrtod(text.toLatin1().constData());
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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
    return *minutes * 60.0 + *seconds;
}

// The offset in seconds that an "[offset:ms]" line sets, if the line is one.
std::optional<double> readOffsetTag(QStringView line) {
    constexpr QStringView prefix = u"[offset:";
    if (!line.startsWith(prefix) || !line.endsWith(u']')) {
        return std::nullopt;
    }
    const QStringView inner = line.sliced(prefix.size(), line.size() - prefix.size() - 1);
    const auto milliseconds = readInteger(text::trimmedSpacesAndTabs(inner));
    if (!milliseconds) {
        return std::nullopt;
    }
    return static_cast<double>(*milliseconds) / 1000.0;
}

// Appends one line per leading time tag, all with the words after the tags.
void appendTimedLines(QStringView line, double offset, LyricLines& lines) {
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
        const double shifted = *time + offset;
        lines.push_back({shifted >= 0.0 ? shifted : 0.0, QString()});
        remaining = remaining.sliced(close + 1);
    }
    if (lines.size() == first) {
        return;
    }
    const QString words = text::trimmedSpacesAndTabs(remaining).toString();
    for (std::size_t i = first; i < lines.size(); ++i) {
        lines[i].text = words;
    }
}

} // namespace

LyricLines parseLRC(QStringView text) {
    LyricLines lines;
    double offset = 0.0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text[end])) {
            ++end;
        }
        const QStringView line = trimmedLine(text.sliced(start, end - start));
        start = end + 1;
        if (line.isEmpty()) {
            continue;
        }
        if (const auto newOffset = readOffsetTag(line)) {
            offset = *newOffset;
            continue;
        }
        appendTimedLines(line, offset, lines);
    }
    sortByTime(lines);
    return lines;
}

std::optional<LyricLines> bundledLyrics(QStringView name, const files::Bundle& bundle) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const auto path = bundle.path(name, u"lrc");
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

LyricLines localLyrics(const Song& song, const files::Bundle& bundle) {
    if (auto bundled = bundledLyrics(song.audioFileName(), bundle); bundled && !bundled->empty()) {
        return std::move(*bundled);
    }
    return song.lyrics();
}

} // namespace vocalyte::LyricsService
