/*
 * Checks that decodeText reads UTF-8 and UTF-16 bytes in either byte order, with or without a
 * byte-order mark, as well as Windows-1252 bytes. It also checks that decodeText gives nothing
 * when no reading of the bytes fits.
 */
#include "platform/files/TextDecoding.h"

#include <gtest/gtest.h>

using vocalyte::files::decodeText;

namespace {

// Writes each UTF-16 code unit as two bytes in the chosen order, with no mark. A QString already
// holds characters outside the basic plane as two surrogate units, so each such character comes
// out as four bytes.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

TEST(TextDecodingTest, ReadsEachEncodingOfTheChain) {
    const QString lyric = QStringLiteral("[00:01.00]Café ☕ 歌\n[00:02.00]two");
    const QString latin = QStringLiteral("[00:01.00]Café — “quoted”\r\n");
    // The UTF-8 mark stays in the text as U+FEFF, while the UTF-16 marks are dropped. The
    // one-character big-endian case is two bytes, the shortest input whose byte order must be
    // worked out. In Windows-1252, 0x93, 0x94 and 0x97 are curly quotes and an em dash. The
    // even-length case is 14 bytes long, so it must not be read as UTF-16.
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"empty", QByteArray(), QString()},
        {"UTF-8", lyric.toUtf8(), lyric},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + lyric.toUtf8(), QChar(0xFEFF) + lyric},
        {"UTF-16 little-endian with its mark", "\xFF\xFE" + utf16(lyric, false), lyric},
        {"UTF-16 big-endian with its mark", "\xFE\xFF" + utf16(lyric, true), lyric},
        {"UTF-16 little-endian without a mark", utf16(lyric, false), lyric},
        {"UTF-16 big-endian without a mark", utf16(lyric, true), lyric},
        {"UTF-16 big-endian without a mark, one character", utf16(QStringLiteral("a"), true),
         QStringLiteral("a")},
        {"Windows-1252, odd length", QByteArray("[00:01.00]Caf\xE9 \x97 \x93quoted\x94\r\n"), latin},
        {"Windows-1252, even length", QByteArray("[00:01.00]Caf\xE9"), QStringLiteral("[00:01.00]Café")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeText(c.bytes), std::optional<QString>(c.expected)) << c.name;
    }
}

TEST(TextDecodingTest, GivesNothingWhenNoEncodingFits) {
    // Holds a NUL as UTF-8 and as Windows-1252, and is an odd-length, broken UTF-16 text.
    EXPECT_FALSE(decodeText(QByteArray("a\0b", 3)).has_value());
    // A lone high surrogate in UTF-16 with its mark, with a NUL in every other reading.
    EXPECT_FALSE(decodeText(QByteArray("\xFF\xFE\x00\xD8\x41\x00", 6)).has_value());
}
