/*
 * Checks the LRC lyrics parser and the bundled-file lookup by their results. ParseLRC runs a table
 * of texts through parseLRC and compares each parsed line's time and text exactly. The bounded
 * test checks that parseLRC with bounds either refuses a text or returns the same lines as the
 * unbounded call. The fixture writes .lrc files into a temporary directory and points a
 * files::Resources at it, so bundledLyrics and localLyrics read only what each test wrote.
 */
#include "library/LyricsService.h"

#include "library/Song.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

// Builds an expected LyricLine from a UTF-16 literal, so cases with non-ASCII text such as the
// ideographic space compare code unit for code unit.
LyricLine line(double time, const char16_t* text) {
    return {time, QString::fromUtf16(text)};
}

// One parse case: SCOPED_TRACE shows its name on a failed assertion, and expected lists the lines
// in the exact order parseLRC must return them.
struct ParseCase {
    const char* name;
    QString text;
    LyricLines expected;
};

} // namespace

namespace vocalyte {
// googletest finds PrintTo by argument-dependent lookup, so it must sit in LyricLine's namespace;
// without it, failure messages would show LyricLine values as raw bytes.
void PrintTo(const LyricLine& l, std::ostream* os) {
    *os << "{" << l.time << ", \"" << l.text.toStdString() << "\"}";
}
} // namespace vocalyte

TEST(LyricsServiceTest, ParseLRC) {
    // A time is minutes times 60 plus seconds, so [01::12.5] gives 60 + 12.5 = 72.5. An offset is
    // in milliseconds and applies only to the lines after it: [offset:500] moves 10 to 10.5, and
    // [offset:-2000] moves 1 to -1, which is clamped to 0. Expected times are written as the same
    // sums, such as 60.0 + 23.45, so the exact comparisons below hold.
    const ParseCase cases[] = {
        {"two tags then a word",
         QStringLiteral("[00:12.00][00:45.50] Hello"),
         {line(12.0, u"Hello"), line(45.5, u"Hello")}},
        {"space after the colon is no time tag", QStringLiteral("[00: 12.00]Hello"), {}},
        {"space before the colon is no time tag", QStringLiteral("[00 :12.00]Hello"), {}},
        {"an hours part is no time tag", QStringLiteral("[01:00:12.00]Hello"), {}},
        {"two colons in a row count as one", QStringLiteral("[01::12.5]Hello"), {line(72.5, u"Hello")}},
        {"a leading colon is ignored", QStringLiteral("[:01:12]Hello"), {line(72.0, u"Hello")}},
        {"tags apart: the second is text",
         QStringLiteral("[00:01.00] [00:02.00]Hello"),
         {line(1.0, u"[00:02.00]Hello")}},
        {"a tag with nothing after it", QStringLiteral("[00:03.25]"), {line(3.25, u"")}},
        {"a tag without its bracket closed", QStringLiteral("[00:03.25 Hello"), {}},
        {"a second tag without its bracket closed",
         QStringLiteral("[00:01][00:02 Hello"),
         {line(1.0, u"[00:02 Hello")}},
        {"metadata tags yield nothing",
         QStringLiteral("[ar:Someone]\n[ti:Song]\n[length: 03:20]\nplain words"),
         {}},
        {"a time tag after a metadata tag is text", QStringLiteral("[ar:x][00:01]Hello"), {}},
        {"offset 500 shifts later", QStringLiteral("[offset:500]\n[00:10.00]a"), {line(10.5, u"a")}},
        {"offset below zero clamps at zero",
         QStringLiteral("[offset:-2000]\n[00:01.00]a"),
         {line(0.0, u"a")}},
        {"a later offset replaces the earlier one",
         QStringLiteral("[offset:1000]\n[00:10]a\n[offset:+250]\n[00:20]b"),
         {line(11.0, u"a"), line(20.25, u"b")}},
        {"lines before an offset are not shifted",
         QStringLiteral("[00:10]a\n[offset:1000]\n[00:20]b"),
         {line(10.0, u"a"), line(21.0, u"b")}},
        {"offset value is trimmed", QStringLiteral("[offset:\t 500 ]\n[00:10]a"), {line(10.5, u"a")}},
        {"a decimal offset is no offset tag",
         QStringLiteral("[offset:300]\n[offset:0.5]\n[00:10]a"),
         {line(10.0 + 0.3, u"a")}},
        {"an upper-case offset is no offset tag",
         QStringLiteral("[OFFSET:500]\n[00:10]a"),
         {line(10.0, u"a")}},
        {"an offset beyond 64 bits is no offset tag",
         QStringLiteral("[offset:9223372036854775808]\n[00:10]a"),
         {line(10.0, u"a")}},
        {"the lowest 64-bit offset is read",
         QStringLiteral("[offset:-9223372036854775808]\n[00:10]a"),
         {line(0.0, u"a")}},
        {"an empty offset is no offset tag", QStringLiteral("[offset:]\n[00:10]a"), {line(10.0, u"a")}},
        {"a byte-order mark before the first tag",
         QStringLiteral("\uFEFF[00:01.00]First\n[00:02]Second"),
         {line(1.0, u"First"), line(2.0, u"Second")}},
        {"out of order lines are sorted, ties keep file order",
         QStringLiteral("[00:05]c\n[00:01]a\n[00:03]x\n[00:01]b"),
         {line(1.0, u"a"), line(1.0, u"b"), line(3.0, u"x"), line(5.0, u"c")}},
        {"tag order within a line is kept for equal times",
         QStringLiteral("[00:02]one\n[00:02][00:01]two"),
         {line(1.0, u"two"), line(2.0, u"one"), line(2.0, u"two")}},
        {"hundredths exactly as strtod reads them",
         QStringLiteral("[01:23.45]a\n[00:00.07]b\n[12:59.99]c"),
         {line(0.07, u"b"), line(60.0 + 23.45, u"a"), line(12 * 60.0 + 59.99, u"c")}},
        {"ninety minutes", QStringLiteral("[90:00]late"), {line(5400.0, u"late")}},
        {"seconds above 59 as they are", QStringLiteral("[01:75.5]a"), {line(135.5, u"a")}},
        {"strtod forms: sign, bare point, exponent",
         QStringLiteral("[+1:.5]a\n[0:2.]b\n[0:1e1]c\n[-0:3E-1]d"),
         {line(0.3, u"d"), line(2.0, u"b"), line(10.0, u"c"), line(60.5, u"a")}},
        {"infinity, not-a-number and partial numbers are no times",
         QStringLiteral("[0:inf]a\n[nan:1]b\n[0:1e]d\n[0:.]e\n[0:1.2.3]f\n[0:\t1]g\n[0:1\t]h"),
         {}},
        {"hexadecimal numbers are no times",
         QStringLiteral("[0x1:0x10]a\n[0x10:00]b\n[0:0x1p3]c\n[0:0X8]d\n[0:infinity]e\n[0:1e+]f"),
         {}},
        {"a time that adds up to no finite number is no time",
         QStringLiteral("[1e308:00]a\n[-1e308:00]b\n[1e307:1e308]c\n[1e306:00]kept"),
         {line(1e306 * 60.0, u"kept")}},
        {"long numbers go through strtod", QStringLiteral("[0:1.0000000000000000001]a"), {line(1.0, u"a")}},
        {"an overflowing number is no time", QStringLiteral("[0:1e999]a"), {}},
        {"non-ASCII digits are no times", QStringLiteral("[\u0661:02]a"), {}},
        {"words are trimmed of spaces and tabs",
         QStringLiteral("  [00:01]\t  Hello world \u3000 "),
         {line(1.0, u"Hello world")}},
        {"every line break splits",
         QStringLiteral(
             "[0:1]a\r\n[0:2]b\r[0:3]c\u0085[0:4]d\u2028[0:5]e\u2029[0:6]f\u000B[0:7]g\u000C[0:8]h"),
         {line(1, u"a"), line(2, u"b"), line(3, u"c"), line(4, u"d"), line(5, u"e"), line(6, u"f"),
          line(7, u"g"), line(8, u"h")}},
        {"empty text", QString(), {}},
        {"text that is not LRC", QStringLiteral("just some words\n\n[not a tag"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LyricLines parsed = LyricsService::parseLRC(c.text);
        // ASSERT_EQ returns from the whole test on a count mismatch, so the index loop never reads
        // past either list. Any later cases are then not run.
        ASSERT_EQ(parsed.size(), c.expected.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            // Times are compared exactly, not within a tolerance.
            EXPECT_EQ(parsed[i].time, c.expected[i].time) << "line " << i;
            EXPECT_EQ(parsed[i].text, c.expected[i].text) << "line " << i;
        }
    }
}

// The cases fit bounds of at most 4 lines and 20 bytes of UTF-8 words, with every tag counting its
// own copy of the words. Four tags sharing abcde cost 4 × 5 = 20 and are kept. Three tags sharing
// seven bytes cost 21 and are refused. Two tags sharing six two-byte letters cost 2 × 12 = 24 and
// are refused. Words on a line with no tag add nothing.
TEST(LyricsServiceTest, BoundedParsingCountsEveryTagsCopyOfTheWords) {
    const LyricsService::LyricsBounds bounds{4, 20};
    const struct {
        const char* name;
        QString text;
        bool kept;
    } cases[] = {
        {"four lines of five bytes", QStringLiteral("[0:1]abcde\n[0:2]abcde\n[0:3]abcde\n[0:4]abcde"), true},
        {"a fifth line", QStringLiteral("[0:1]a\n[0:2]a\n[0:3]a\n[0:4]a\n[0:5]a"), false},
        {"four tags sharing five bytes", QStringLiteral("[0:1][0:2][0:3][0:4]abcde"), true},
        {"three tags sharing seven bytes", QStringLiteral("[0:1][0:2][0:3]abcdefg"), false},
        {"two tags sharing two-byte letters",
         QStringLiteral("[0:1][0:2]\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"), false},
        {"words after no tag cost nothing", QStringLiteral("[0:1]a\nwords without any tag at all"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LyricLines> bounded = LyricsService::parseLRC(c.text, bounds);
        EXPECT_EQ(bounded.has_value(), c.kept);
        // Whenever the bounded call keeps a text, its lines must equal the unbounded parse, so the
        // bounds only decide whether to refuse and never change what is parsed.
        if (bounded) {
            EXPECT_EQ(*bounded, LyricsService::parseLRC(c.text));
        }
    }
}

namespace {

// The fixture's temporary directory is the only search path of the Resources it builds, and
// QTemporaryDir removes it when the fixture is destroyed.
class BundledLyricsTest : public ::testing::Test {
protected:
    // ASSERT_TRUE in a void helper returns only from the helper. A failed open records a failure,
    // but the calling test keeps running.
    void write(const QString& fileName, const QByteArray& bytes) {
        QFile file(m_dir.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    files::Resources resources() const { return files::Resources({m_dir.path()}); }

    QTemporaryDir m_dir;
};

} // namespace

// A byte-order mark is skipped and lines come back sorted. A file with only metadata gives an
// empty list, not nullopt. A file whose last letter is not valid UTF-8, a file with another
// extension, a missing file and an empty name each give nullopt.
TEST_F(BundledLyricsTest, ReadsParsesAndRejects) {
    write(QStringLiteral("Good.lrc"), "\xEF\xBB\xBF[00:02]two\n[00:01]one\n");
    write(QStringLiteral("Empty.lrc"), "[ar:Nobody]\n");
    write(QStringLiteral("Latin1.lrc"), "[00:01]caf\xE9\n");
    write(QStringLiteral("Other.txt"), "[00:01]a\n");
    const files::Resources b = resources();

    EXPECT_EQ(LyricsService::bundledLyrics(u"Good", b), (LyricLines{line(1, u"one"), line(2, u"two")}));
    EXPECT_EQ(LyricsService::bundledLyrics(u"Empty", b), LyricLines{});
    EXPECT_EQ(LyricsService::bundledLyrics(u"Latin1", b), std::nullopt);
    EXPECT_EQ(LyricsService::bundledLyrics(u"Other", b), std::nullopt);
    EXPECT_EQ(LyricsService::bundledLyrics(u"Missing", b), std::nullopt);
    EXPECT_EQ(LyricsService::bundledLyrics(u"", b), std::nullopt);
}

// The bundled file wins whenever it parses to at least one line, even for an imported song. The
// stored lyrics are used when the file has no timed lines, the audio file name is empty or no such
// file exists.
TEST_F(BundledLyricsTest, LocalLyricsPreferTheBundledFileWhenItHasLines) {
    write(QStringLiteral("Bundled.lrc"), "[00:01]from the file\n");
    write(QStringLiteral("NoLines.lrc"), "[ti:Nothing timed]\n");
    const files::Resources b = resources();
    const LyricLines stored{line(4, u"stored")};
    // Every song carries the same stored lyrics, so a result equal to stored shows that the
    // fallback was taken.
    const auto song = [&](const char16_t* audioFileName, SourceKind kind) {
        return std::make_unique<Song>(Song::Fields{.title = QStringLiteral("t"),
                                                   .audioFileName = QString::fromUtf16(audioFileName),
                                                   .lyrics = stored,
                                                   .sourceKind = kind});
    };

    EXPECT_EQ(LyricsService::localLyrics(*song(u"Bundled", SourceKind::imported), b),
              LyricLines{line(1, u"from the file")});
    EXPECT_EQ(LyricsService::localLyrics(*song(u"NoLines", SourceKind::bundled), b), stored);
    EXPECT_EQ(LyricsService::localLyrics(*song(u"", SourceKind::bundled), b), stored);
    EXPECT_EQ(LyricsService::localLyrics(*song(u"Missing", SourceKind::catalogue), b), stored);
}
