/*
 * Checks that VoiceScoringMatrix rates a synthesized in-tune singer well and an off-key, late
 * singer clearly lower. scoreTurn renders a twelve-note harmonic voice with one note per lyric
 * line, plays it through a simulated microphone, and feeds every reading into the matrix.
 */
#include "engine/VoiceScoringMatrix.h"
#include "support/GeneratedSignals.h"
#include "support/SimulatedMicrophone.h"

#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

constexpr double kRate = 48000.0;

struct Performance {
    std::vector<double> centsOff;
    /// Seconds the singer comes in after each lyric line.
    double lateness = 0.0;
};

// Sings one note per lyric line, louder and softer across the phrase, and scores the turn.
VoiceScoringMatrix scoreTurn(const Performance& performance) {
    const std::vector<qint64> melody = {60, 62, 64, 65, 67, 65, 64, 62, 60, 67, 69, 72};
    const std::vector<double> loudness = {0.1, 0.2, 0.35, 0.5, 0.6, 0.4, 0.25, 0.15, 0.1, 0.3, 0.5, 0.6};
    constexpr double lineSeconds = 0.8;
    LyricLines lines;
    std::vector<test::SungNote> notes;
    for (std::size_t i = 0; i < melody.size(); ++i) {
        lines.push_back({static_cast<double>(i) * lineSeconds, QStringLiteral("la")});
        const double cents = performance.centsOff[i % performance.centsOff.size()];
        // Each line takes lateness + 0.01 s of gap, 0.6 - lateness s of note and 0.19 s of gap,
        // which adds up to exactly 0.8 s, so every note stays aligned with its lyric line. With
        // lateness 0.35, each note lasts 0.25 s.
        notes.push_back({0.0, performance.lateness + 0.01});
        notes.push_back({test::midiFrequency(static_cast<double>(melody[i]) + cents / 100.0),
                         lineSeconds - performance.lateness - 0.2, loudness[i]});
        notes.push_back({0.0, 0.19});
    }
    const auto signal = test::harmonicVoice(notes, kRate, test::VoiceStyle{});

    test::SimulatedMicrophone rig(signal);
    rig.mic.start(false);
    // The rig runs for the whole signal length, so every note produces readings.
    rig.run(static_cast<double>(signal.size()) / kRate);
    VoiceScoringMatrix matrix;
    matrix.setLyricLines(lines);
    for (const auto& reading : rig.readings) {
        matrix.add(reading);
    }
    // Closing the last run before reading the scores lets that run count toward the stability
    // score.
    matrix.closeRun();
    return matrix;
}

} // namespace

TEST(GeneratedSingerScoreTest, InTuneSingerScoresHighAndOffKeySingerClearlyLower) {
    const VoiceScoringMatrix inTune = scoreTurn({{0.0}});
    // The off-key singer is 30 to 45 cents sharp or flat on each note and comes in 0.35 s late on
    // every line.
    const VoiceScoringMatrix offKey = scoreTurn({{38.0, -42.0, 30.0, -35.0, 45.0}, 0.35});

    ASSERT_TRUE(inTune.voiceScore());
    ASSERT_TRUE(offKey.voiceScore());
    EXPECT_GE(*inTune.inTuneScore(), 80);
    EXPECT_GE(*inTune.stabilityScore(), 70);
    EXPECT_GE(*inTune.timingScore(), 80);
    EXPECT_GE(*inTune.dynamicsScore(), 80);
    EXPECT_GE(*inTune.voiceScore(), 80);

    EXPECT_LE(*offKey.inTuneScore(), 35);
    EXPECT_LE(*offKey.timingScore(), 60);
    EXPECT_LE(*offKey.voiceScore(), *inTune.voiceScore() - 25);
}
