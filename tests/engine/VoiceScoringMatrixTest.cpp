/*
 * Checks the scoring matrix that takes voice readings one at a time and turns them into four
 * optional components (in tune, stability, timing and dynamics), a combined voice score, and an
 * overall blend with an outside score. Each test feeds a fresh matrix through add, sometimes
 * setting lyric lines first or closing the open note run with closeRun, and then reads the scores.
 * A component with nothing to measure is an empty optional. The expected numbers are worked from
 * cents, run lengths, onset offsets and level spreads, so a change to any formula shows up here.
 */
#include "engine/VoiceScoringMatrix.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace vocalyte;

namespace {

// Only note, cents, level and media time vary, so cases differ only in what they pass.
VoiceReading voiced(qint64 note, double cents, double db = -20.0, double mediaTime = 0.0) {
    VoiceReading reading;
    reading.isVoiced = true;
    reading.nearestNote = note;
    reading.centsOff = cents;
    reading.f0 = 440.0;
    reading.db = db;
    reading.confidence = 0.95;
    reading.mediaTime = mediaTime;
    return reading;
}

// Defaults apart from the level, so the reading stays unvoiced and carries no note or cents.
VoiceReading unvoiced(double db = -60.0) {
    VoiceReading reading;
    reading.db = db;
    return reading;
}

// Every line gets the same text, so timing cases differ only in their times.
LyricLines linesAt(std::vector<double> times) {
    LyricLines lines;
    for (double time : times) {
        lines.push_back({time, QStringLiteral("la")});
    }
    return lines;
}

} // namespace

TEST(VoiceScoringMatrixTest, EmptyMatrixHasNoVoiceScore) {
    const VoiceScoringMatrix matrix;
    EXPECT_FALSE(matrix.inTuneScore());
    EXPECT_FALSE(matrix.stabilityScore());
    EXPECT_FALSE(matrix.timingScore());
    EXPECT_FALSE(matrix.dynamicsScore());
    EXPECT_FALSE(matrix.voiceScore());
    // With no voice score, overall passes the given score through unchanged.
    EXPECT_EQ(matrix.overall(70), 70);
}

TEST(VoiceScoringMatrixTest, OneVoicedReadingInTune) {
    VoiceScoringMatrix matrix;
    matrix.add(voiced(60, 0.0));
    EXPECT_EQ(matrix.inTuneScore(), 100);
    EXPECT_FALSE(matrix.stabilityScore());
    EXPECT_FALSE(matrix.timingScore());
    EXPECT_FALSE(matrix.dynamicsScore());
    EXPECT_EQ(matrix.voiceScore(), 100);
    // The expected 80 fits a 60/40 blend of voice and given score: 0.6 * 100 + 0.4 * 50 = 80.
    EXPECT_EQ(matrix.overall(50), 80);
}

// The score falls in a straight line from 100 at 0 cents to 0 at 50 cents either side. For
// example, 10 cents gives 100 * (1 - 10/50) = 80, and -0.5 cents gives 99.
TEST(VoiceScoringMatrixTest, InTuneTermFallsLinearlyToFiftyCents) {
    const struct {
        double cents;
        qint64 score;
    } cases[] = {{25.0, 50}, {-25.0, 50}, {50.0, 0}, {-50.0, 0}, {10.0, 80}, {-0.5, 99}, {0.0, 100}};
    for (const auto& c : cases) {
        VoiceScoringMatrix matrix;
        matrix.add(voiced(60, c.cents));
        EXPECT_EQ(matrix.inTuneScore(), c.score) << c.cents;
    }
}

TEST(VoiceScoringMatrixTest, VoicedReadingsWithoutCentsCountAgainstTune) {
    VoiceScoringMatrix matrix;
    matrix.add(voiced(60, 0.0));
    VoiceReading withoutPitch;
    withoutPitch.isVoiced = true;
    matrix.add(withoutPitch);
    EXPECT_EQ(matrix.voicedCount, 2);
    // The pitchless reading raises voicedCount but adds no cents, so it scores 0 and the mean is
    // (100 + 0) / 2 = 50.
    EXPECT_EQ(matrix.inTuneScore(), 50);
    EXPECT_EQ(matrix.runCents.size(), 1u);
}

TEST(VoiceScoringMatrixTest, NoteRunsAndStability) {
    const struct {
        const char* name;
        std::vector<VoiceReading> readings;
        bool closeAtEnd;
        std::optional<qint64> stability;
    } cases[] = {
        {"steady run closed by a change of note",
         {voiced(60, 10), voiced(60, 10), voiced(60, 10), voiced(62, 0)},
         false,
         100},
        {"a run of two adds nothing", {voiced(60, 10), voiced(60, -10), voiced(62, 0)}, true, std::nullopt},
        {"the open run does not count before it closes",
         {voiced(60, 0), voiced(60, 0), voiced(60, 0)},
         false,
         std::nullopt},
        {"closing the last run at the end", {voiced(60, 0), voiced(60, 0), voiced(60, 0)}, true, 100},
        // sigma 30 cents: exp(-1) = 0.368.
        {"wobbly run", {voiced(60, -30), voiced(60, 30), voiced(60, -30), voiced(60, 30)}, true, 37},
        // Weights 3 (steady) and 4 (exp(-1)): (3 + 4 * 0.368) / 7 = 0.639.
        {"runs weighted by length",
         {voiced(60, 5), voiced(60, 5), voiced(60, 5), voiced(64, -30), voiced(64, 30), voiced(64, -30),
          voiced(64, 30)},
         true,
         64},
        {"unvoiced readings do not break a run",
         {voiced(60, 0), unvoiced(), voiced(60, 0), unvoiced(), voiced(60, 0)},
         true,
         100},
    };
    // A run adds to stability only once it is closed, by a new note or by closeRun, and only when
    // it holds at least three readings. closeRun is therefore called only in the cases that need
    // the last run counted.
    for (const auto& c : cases) {
        VoiceScoringMatrix matrix;
        for (const auto& reading : c.readings) {
            matrix.add(reading);
        }
        if (c.closeAtEnd) {
            matrix.closeRun();
        }
        EXPECT_EQ(matrix.stabilityScore(), c.stability) << c.name;
    }
}

TEST(VoiceScoringMatrixTest, CloseRunKeepsTheNote) {
    VoiceScoringMatrix matrix;
    matrix.add(voiced(60, 0));
    matrix.add(voiced(60, 0));
    matrix.closeRun();
    // Closing clears the cents but keeps runNote, so a following reading of note 60 is not a
    // change of note.
    EXPECT_EQ(matrix.runNote, 60);
    EXPECT_TRUE(matrix.runCents.empty());
    // The same note after a close starts a fresh list but not a new run.
    matrix.add(voiced(60, 4));
    EXPECT_EQ(matrix.runCents, std::vector<double>{4.0});
}

TEST(VoiceScoringMatrixTest, OnsetsFollowUnvoicedReadings) {
    VoiceScoringMatrix matrix;
    matrix.add(unvoiced());
    matrix.add(voiced(60, 0, -20, 1.0));
    matrix.add(voiced(60, 0, -20, 1.1));
    matrix.add(unvoiced());
    matrix.add(voiced(60, 0, -20, 2.0));
    EXPECT_EQ(matrix.onsetTimes, (std::vector<double>{1.0, 2.0}));
    // The unvoiced readings between voiced ones did not break the run, so all three cents stay.
    // Levels are kept for voiced readings only.
    EXPECT_EQ(matrix.runCents.size(), 3u);
    EXPECT_EQ(matrix.dbSamples.size(), 3u);
}

TEST(VoiceScoringMatrixTest, TimingAgainstLyricLines) {
    const struct {
        const char* name;
        std::vector<double> lines;
        std::vector<double> onsets;
        std::optional<qint64> timing;
    } cases[] = {
        {"no lines", {}, {10.0}, std::nullopt},
        {"no onsets", {10.0}, {}, std::nullopt},
        {"one onset 0.3 s late for the first of two lines", {10.0, 20.0}, {10.3}, 25},
        {"equally near onsets", {10.0}, {9.5, 10.5}, 17},
        {"lines out of order are sorted", {20.0, 10.0}, {10.0, 20.0}, 100},
        {"exactly 0.6 s away earns nothing", {10.0}, {10.6}, 0},
        {"unreached lines count", {1.0, 2.0, 3.0, 4.0}, {1.0}, 25},
    };
    // Each onset is one voiced reading followed by an unvoiced one, and the very first voiced
    // reading counts as an onset too. The expected values fit 1 - offset / 0.6 per line, averaged
    // over all lines. For example, 0.3 s late on one of two lines gives 0.5 / 2 = 25.
    for (const auto& c : cases) {
        VoiceScoringMatrix matrix;
        matrix.setLyricLines(linesAt(c.lines));
        for (double onset : c.onsets) {
            matrix.add(voiced(60, 0, -20, onset));
            matrix.add(unvoiced());
        }
        EXPECT_EQ(matrix.timingScore(), c.timing) << c.name;
    }
}

TEST(VoiceScoringMatrixTest, DynamicsFromLevelSpread) {
    const struct {
        const char* name;
        std::vector<double> levels;
        std::optional<qint64> dynamics;
    } cases[] = {
        {"seven values", {-40, -38, -36, -34, -32, -30, -28}, std::nullopt},
        {"eight values two apart", {-40, -38, -36, -34, -32, -30, -28, -26}, 73},
        {"order of arrival does not matter", {-26, -40, -30, -38, -28, -36, -32, -34}, 73},
        {"a flat level", std::vector<double>(10, -20.0), 0},
        {"3 dB spread", {-23, -23, -23, -23, -20, -20, -20, -20}, 0},
        {"wide spread is capped", {-60, -60, -60, -60, -10, -10, -10, -10}, 100},
    };
    // Fewer than eight voiced levels give no score. Arrival order does not change the result, a 3
    // dB spread still scores 0, and a wide spread is capped at 100.
    for (const auto& c : cases) {
        VoiceScoringMatrix matrix;
        for (double level : c.levels) {
            matrix.add(voiced(60, 0, level));
        }
        EXPECT_EQ(matrix.dynamicsScore(), c.dynamics) << c.name;
    }
}

TEST(VoiceScoringMatrixTest, UnvoicedLevelsAreNotKept) {
    VoiceScoringMatrix matrix;
    for (int i = 0; i < 20; ++i) {
        matrix.add(unvoiced(-70.0 + i));
    }
    // Unvoiced readings leave no levels and no voiced count, so neither dynamics nor a voice score
    // exists.
    EXPECT_TRUE(matrix.dbSamples.empty());
    EXPECT_FALSE(matrix.dynamicsScore());
    EXPECT_FALSE(matrix.voiceScore());
    EXPECT_EQ(matrix.voicedCount, 0);
}

TEST(VoiceScoringMatrixTest, VoiceScoreScalesUpPresentComponents) {
    // In-tune 80 (cents 10) and timing 50 (one line, onset 0.3 s late), the others absent.
    VoiceScoringMatrix matrix;
    matrix.setLyricLines(linesAt({5.0}));
    matrix.add(voiced(60, 10, -20, 5.3));
    ASSERT_EQ(matrix.inTuneScore(), 80);
    ASSERT_EQ(matrix.timingScore(), 50);
    // Absent components drop out and the present ones are reweighted. The expected 70 fits in-tune
    // weighing twice as much as timing: (2 * 80 + 50) / 3 = 70. Overall is then 0.6 * 70 + 0.4 *
    // 40 = 58.
    EXPECT_EQ(matrix.voiceScore(), 70);
    EXPECT_EQ(matrix.overall(40), 58);
}

TEST(VoiceScoringMatrixTest, StandardDeviationIsThePopulationOne) {
    EXPECT_EQ(VoiceScoringMatrix::standardDeviation({}), 0.0);
    EXPECT_EQ(VoiceScoringMatrix::standardDeviation({7.0}), 0.0);
    // Population form: the mean of these eight values is 5 and the squared deviations sum to 32,
    // so 32 / 8 = 4 and the root is 2. Dividing by n - 1 would give about 2.14.
    EXPECT_DOUBLE_EQ(VoiceScoringMatrix::standardDeviation({2, 4, 4, 4, 5, 5, 7, 9}), 2.0);
}
