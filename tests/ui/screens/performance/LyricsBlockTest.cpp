/*
 * Checks how the performance stage lays out and shows lyrics: the five-row window around the
 * current line, romanization of non-Latin text, the font size and wrapping rules, the column
 * geometry, and the LyricsBlock on a live screen as playback seeks through a song. The pure rules
 * (lyricWindow, romanizedText, stage::lyricFontSize, stage::lyricColumn,
 * TextPicture::wrappedLines) are called directly with fixed inputs. The screen tests seek the
 * engine, then use settle or the shared clock to let the rows' glide finish before reading their
 * frames.
 */
#include "ui/screens/performance/LyricsBlock.h"

#include "PerformanceScreenFixture.h"
#include "ui/kit/Palette.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/LyricWindow.h"
#include "ui/screens/performance/StageLayout.h"
#include "ui/screens/performance/SymbolButton.h"
#include "ui/screens/performance/TextPicture.h"

using namespace vocalyte;
using namespace vocalyte::test;
using namespace vocalyte::performance;

namespace {

LyricLines tenLines() {
    LyricLines lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back({5.0 * i, QStringLiteral("line %1").arg(i)});
    }
    return lines;
}

// The line offset of each row in order, so a window can be compared as one list.
std::vector<qint64> offsets(const std::vector<LyricRow>& rows) {
    std::vector<qint64> result;
    for (const LyricRow& row : rows) {
        result.push_back(row.offset);
    }
    return result;
}

// Only the offsets of rows marked current; each case expects none or one.
std::vector<qint64> currentOffsets(const std::vector<LyricRow>& rows) {
    std::vector<qint64> result;
    for (const LyricRow& row : rows) {
        if (row.isCurrent) {
            result.push_back(row.offset);
        }
    }
    return result;
}

} // namespace

TEST(LyricWindowTest, FiveRowsAroundTheCurrentLine) {
    struct Case {
        std::optional<qint64> current;
        std::vector<qint64> rows;
        std::vector<qint64> bright;
    };
    const std::vector<Case> cases{
        {std::nullopt, {0, 1}, {}}, {0, {0, 1, 2}, {0}},    {1, {0, 1, 2, 3}, {1}},
        {5, {3, 4, 5, 6, 7}, {5}},  {8, {6, 7, 8, 9}, {8}}, {9, {7, 8, 9}, {9}},
    };
    for (const Case& c : cases) {
        const std::vector<LyricRow> rows = lyricWindow(tenLines(), c.current);
        EXPECT_EQ(offsets(rows), c.rows) << c.current.value_or(-1);
        EXPECT_EQ(currentOffsets(rows), c.bright) << c.current.value_or(-1);
    }
    EXPECT_TRUE(lyricWindow({}, std::nullopt).empty());
}

TEST(LyricWindowTest, RomanizationFallsBackToTheTextItself) {
    // Accents are stripped, Cyrillic and kana are spelled in Latin letters, and plain Latin text
    // comes back unchanged.
    EXPECT_EQ(romanizedText(QStringLiteral("Où est la fête")), QStringLiteral("Ou est la fete"));
    EXPECT_EQ(romanizedText(QStringLiteral("Москва")), QStringLiteral("Moskva"));
    EXPECT_EQ(romanizedText(QStringLiteral("さくら")), QStringLiteral("sakura"));
    EXPECT_EQ(romanizedText(QStringLiteral("plain words")), QStringLiteral("plain words"));
}

TEST(LyricTypeTest, FontSizeFollowsTheWidthBetween34And76) {
    // 800 wide gives the floor of 34 and 2400 the cap of 76; 1600 lies between at 59.2.
    EXPECT_DOUBLE_EQ(stage::lyricFontSize(800), 34.0);
    EXPECT_DOUBLE_EQ(stage::lyricFontSize(1600), 59.2);
    EXPECT_DOUBLE_EQ(stage::lyricFontSize(2400), 76.0);
}

TEST(LyricTypeTest, LongLinesWrapToAtMostThreeLines) {
    const QFont font = QFont(QStringLiteral("Poppins"), 40);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    // Twelve words at 40 points in 300 wide need more than three lines, so the third ends in an
    // ellipsis; a single short word stays on one line.
    const QStringList lines = TextPicture::wrappedLines(text, font, 300, 3);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].endsWith(QChar(0x2026)));
    EXPECT_EQ(TextPicture::wrappedLines(QStringLiteral("short"), font, 300, 3),
              QStringList{QStringLiteral("short")});
}

TEST(LyricColumnTest, TheBlockIsNearlyHalfTheHeightAndTheGapsShareTheRest) {
    // At 1280 by 800 with a 68-high bar, the block is 0.46 × 800 = 368, the bar ends 28 above the
    // bottom, and the 800 − 368 − 68 − 28 = 336 left over splits into two gaps of 168.
    const stage::LyricColumn column = stage::lyricColumn(QSizeF(1280, 800), 68);
    EXPECT_DOUBLE_EQ(column.block.height(), 368.0);
    EXPECT_DOUBLE_EQ(column.block.top(), 168.0);
    EXPECT_DOUBLE_EQ(column.controlBar.top(), 168.0 + 368.0 + 168.0);
    EXPECT_DOUBLE_EQ(column.controlBar.bottom(), 800.0 - 28.0);
    // The bar takes 62 % of the width and the rows 82 %, here 793.6 and 1049.6.
    EXPECT_DOUBLE_EQ(column.controlBar.width(), 0.62 * 1280);
    EXPECT_DOUBLE_EQ(column.rowsWidth, 0.82 * 1280);
    // A short window: the upper gap keeps its 12 % of the height and the lower one takes the rest.
    const stage::LyricColumn low = stage::lyricColumn(QSizeF(1280, 300), 68);
    // At 300 high the block is 138 and an even split would give 33 per gap; the upper gap keeps
    // 36, 12 % of 300, and the lower one gets the 30 left.
    EXPECT_DOUBLE_EQ(low.block.top(), 36.0);
    EXPECT_DOUBLE_EQ(low.controlBar.top(), 36.0 + 138.0 + 30.0);
    // Shorter still: both gaps keep their minimum and the column runs over.
    const stage::LyricColumn lower = stage::lyricColumn(QSizeF(1280, 250), 68);
    // At 250 high the block is 115 and the upper gap 30; the lower gap keeps 24 though only 9
    // remain, so the bar ends at 237, past the 222 its bottom margin allows.
    EXPECT_DOUBLE_EQ(lower.block.top(), 30.0);
    EXPECT_DOUBLE_EQ(lower.controlBar.top(), 30.0 + 115.0 + 24.0);
    // Wide windows cap the bar at 980 points and the rows at 1200.
    const stage::LyricColumn wide = stage::lyricColumn(QSizeF(2400, 1200), 68);
    // 0.62 × 2400 = 1488 is capped at 980, and 0.82 × 2400 = 1968 at 1200.
    EXPECT_DOUBLE_EQ(wide.controlBar.width(), 980.0);
    EXPECT_DOUBLE_EQ(wide.rowsWidth, 1200.0);
}

TEST_F(PerformanceScreenTest, TheStageSetsTheLyricsForItsWidth) {
    struct Case {
        QSize window;
        qreal current;
        qreal others;
    };
    for (const Case& c :
         {Case{{800, 600}, 34.0, 20.4}, Case{{1600, 900}, 59.2, 35.52}, Case{{2400, 1200}, 76.0, 45.6}}) {
        PerformanceView& screen = showScreen(*song, QStringLiteral("Mia"), std::nullopt, c.window);
        waitUntilPerforming();
        LyricsBlock& lyrics = screen.stage().lyrics();
        // Rows other than the current one are 0.6 of its size: 34 gives 20.4, 59.2 gives 35.52 and
        // 76 gives 45.6.
        EXPECT_DOUBLE_EQ(lyrics.fontSize(), c.current);
        EXPECT_DOUBLE_EQ(lyrics.otherRowsFontSize(), c.others);
        EXPECT_DOUBLE_EQ(lyrics.block().height(), 0.46 * c.window.height());
        // Dropping the view lets the next showScreen build a fresh one at the next window size.
        view.reset();
    }
}

TEST_F(PerformanceScreenTest, LyricRowsAtTheStartInTheMiddleAndAtTheEnd) {
    showScreen(*song);
    waitUntilPerforming();
    LyricsBlock& lyrics = stage().lyrics();
    const LyricLines& lines = engine->lyrics();
    ASSERT_GE(lines.size(), 10u);
    const auto last = static_cast<qint64>(lines.size()) - 1;

    // Each shown row reduced to its line offset and whether it is the bright one.
    auto shown = [&] {
        std::vector<std::pair<qint64, bool>> rows;
        for (const LyricsBlock::ShownRow& row : lyrics.shownRows()) {
            rows.emplace_back(row.offset, row.isCurrent);
        }
        return rows;
    };
    using Rows = std::vector<std::pair<qint64, bool>>;

    // Before the first line: the first two, dim.
    EXPECT_EQ(shown(), (Rows{{0, false}, {1, false}}));
    EXPECT_EQ(lyrics.shownRows()[0].lines, QStringList{lines[0].text});

    // A tenth of a second past the line's time makes that line current.
    engine->seek(lines[5].time + 0.1);
    settle();
    EXPECT_EQ(shown(), (Rows{{3, false}, {4, false}, {5, true}, {6, false}, {7, false}}));
    EXPECT_FALSE(lyrics.isMoving());
    // Stacked top to bottom without overlapping, the bright row in the middle of the block.
    const auto rows = lyrics.shownRows();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Each row's top lies below the previous row's bottom, so rows never overlap.
        EXPECT_GT(rows[i].frame.top(), rows[i - 1].frame.bottom());
    }
    // The bright row, third of five, is centred on the block and taller than the row above it.
    EXPECT_NEAR(rows[2].frame.center().y(), lyrics.block().center().y(), 1.0);
    EXPECT_GT(rows[2].frame.height(), rows[1].frame.height());

    // A second past the last line's time, only the last three rows remain, the last one bright.
    engine->seek(lines.back().time + 1.0);
    settle();
    EXPECT_EQ(shown(), (Rows{{last - 2, false}, {last - 1, false}, {last, true}}));
}

TEST_F(PerformanceScreenTest, RowsGlideToTheirNewPlacesWhenTheLineChanges) {
    showScreen(*song);
    waitUntilPerforming();
    LyricsBlock& lyrics = stage().lyrics();
    const LyricLines& lines = engine->lyrics();
    engine->seek(lines[4].time + 0.1);
    settle();
    const qreal before = lyrics.shownRows()[2].frame.center().y();

    // Without a settle, the new current line sets the rows moving; just past moveDuration they
    // have stopped.
    engine->seek(lines[5].time + 0.1);
    EXPECT_TRUE(lyrics.isMoving());
    clock.advance(LyricsBlock::moveDuration + 0.01);
    EXPECT_FALSE(lyrics.isMoving());
    // Line 5 was below the bright line and now is the bright line, in the middle.
    EXPECT_NEAR(lyrics.shownRows()[2].frame.center().y(), before, 1.0);
    EXPECT_EQ(lyrics.shownRows()[2].offset, 5);
}

TEST_F(PerformanceScreenTest, ASongWithoutLyricsIsInstrumental) {
    auto silent = catalogueSong(QStringLiteral("No Words"));
    showScreen(*silent);
    waitUntilPerforming();
    // A song without lyrics shows the instrumental text instead of any rows and offers no romanize
    // toggle.
    EXPECT_TRUE(stage().lyrics().showsInstrumental());
    EXPECT_TRUE(stage().lyrics().shownRows().empty());
    EXPECT_EQ(LyricsBlock::instrumentalText(), QStringLiteral("♪ Instrumental ♪"));
    EXPECT_FALSE(stage().controlBar().offersRomanization());
}

TEST_F(PerformanceScreenTest, RomanizeToggleOnlyForNonLatinLyricsAndItRomanizesTheRows) {
    showScreen(*song);
    waitUntilPerforming();
    // This song's lyrics don't call for romanization, so the toggle is not offered and stays
    // hidden.
    EXPECT_FALSE(stage().controlBar().offersRomanization());
    EXPECT_FALSE(stage().controlBar().romanizeToggle().isVisible());
    // The view and engine are dropped so the next showScreen starts over with the new song.
    view.reset();
    engine.reset();

    // An imported song with Japanese and Cyrillic lines and an audio file that does not exist; its
    // lyrics decide whether romanization is offered.
    auto sung = std::make_unique<Song>(
        Song::Fields{.title = QStringLiteral("Sakura"),
                     .artist = QStringLiteral("Hanami"),
                     .audioFileName = QStringLiteral("missing"),
                     .audioFileExtension = QStringLiteral("mp3"),
                     .lyrics = {{0.0, QStringLiteral("さくら さくら")}, {4.0, QStringLiteral("Москва")}},
                     .sourceKind = SourceKind::imported});
    showScreen(*sung);
    waitUntilPerforming();
    ControlBar& bar = stage().controlBar();
    ASSERT_TRUE(bar.offersRomanization());
    EXPECT_TRUE(bar.romanizeToggle().isVisible());
    EXPECT_EQ(bar.romanizeToggle().accessibleName(), QStringLiteral("Romanize lyrics"));
    // Before the toggle, the rows show the original text.
    EXPECT_EQ(stage().lyrics().shownRows()[0].lines, QStringList{QStringLiteral("さくら さくら")});

    // The click flips the view state, turns the toggle blue, renames it, and romanizes each shown
    // row.
    QTest::mouseClick(&bar.romanizeToggle(), Qt::LeftButton);
    EXPECT_TRUE(view->viewState().showRomanized());
    EXPECT_EQ(bar.romanizeToggle().color(), Color::accentBlue());
    EXPECT_EQ(bar.romanizeToggle().accessibleName(), QStringLiteral("Show original lyrics"));
    EXPECT_EQ(stage().lyrics().shownRows()[0].lines, QStringList{QStringLiteral("sakura sakura")});
    EXPECT_EQ(stage().lyrics().shownRows()[1].lines, QStringList{QStringLiteral("Moskva")});
    // The lyrics themselves stay as they are.
    EXPECT_EQ(engine->lyrics()[0].text, QStringLiteral("さくら さくら"));
}
