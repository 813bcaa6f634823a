/*
 * Sings a generated melody into a simulated microphone and checks that each held note is read with
 * the right note name and cents close to the intended detuning. singMelody turns kMelody into
 * notes and rests and renders them with a harmonic voice; each case varies the detuning and the
 * voice's noise, vibrato and overtones. Readings from the middle of each note are compared through
 * their median, within a sharp allowance the case sets.
 */
#include "audio/NoteName.h"
#include "support/GeneratedSignals.h"
#include "support/SimulatedMicrophone.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace vocalyte;

namespace {

constexpr double singerRate = 48000.0;
// A note and its rest take 0.62 s, so note i starts at i × 0.62 s.
constexpr double kNoteSeconds = 0.5;
constexpr double kRestSeconds = 0.12;

// A phrase over an octave and a half, each note followed by a short breath.
const std::vector<qint64> kMelody = {55, 57, 60, 62, 64, 65, 67, 69, 72, 74};

std::vector<float> singMelody(double centsOff, const test::VoiceStyle& style) {
    std::vector<test::SungNote> notes;
    for (qint64 note : kMelody) {
        // Cents become a fraction of a semitone: 30 cents sharp adds 0.3 to the note number.
        notes.push_back(
            {test::midiFrequency(static_cast<double>(note) + centsOff / 100.0), kNoteSeconds, 0.3});
        notes.push_back({0.0, kRestSeconds});
    }
    return test::harmonicVoice(notes, singerRate, style);
}

// For an even count this takes the upper of the two middle values; it sorts its own copy.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

TEST(GeneratedSingerTest, NotesComeOutAsNamesAndCents) {
    test::VoiceStyle clean;
    test::VoiceStyle noisy;
    noisy.noise = 0.04;
    test::VoiceStyle wideVibrato;
    wideVibrato.vibratoCents = 30.0;
    wideVibrato.overtones = 6;
    const struct {
        const char* name;
        double centsOff;
        test::VoiceStyle style;
        double sharpBias;
    } cases[] = {
        {"in tune", 0.0, clean, 12.0},
        {"in tune with noise", 0.0, noisy, 12.0},
        {"in tune with wide vibrato and bright overtones", 0.0, wideVibrato, 20.0},
        {"30 cents sharp", 30.0, clean, 12.0},
        {"25 cents flat with noise", -25.0, noisy, 12.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto signal = singMelody(c.centsOff, c.style);
        test::SimulatedMicrophone rig(signal);
        rig.mic.start(false);
        // Runs 0.1 s past the end of the signal so the last readings arrive.
        rig.run(static_cast<double>(signal.size()) / singerRate + 0.1);

        for (std::size_t i = 0; i < kMelody.size(); ++i) {
            const double start = static_cast<double>(i) * (kNoteSeconds + kRestSeconds);
            // Past the first window and the filter's settling, before the note ends.
            std::vector<const VoiceReading*> held;
            for (const auto& reading : rig.readings) {
                // Keeps readings from 0.15 s into the note to its end, for the second note 0.77 s
                // to 1.12 s.
                if (reading.mediaTime >= start + 0.15 && reading.mediaTime <= start + kNoteSeconds) {
                    held.push_back(&reading);
                }
            }
            ASSERT_GE(held.size(), 8u) << i;
            std::vector<double> cents;
            for (const VoiceReading* reading : held) {
                ASSERT_TRUE(reading->isVoiced)
                    << noteName(kMelody[i]).toStdString() << " at " << reading->mediaTime;
                EXPECT_EQ(noteName(*reading->nearestNote), noteName(kMelody[i]));
                cents.push_back(*reading->centsOff);
            }
            // The window's taper pulls the autocorrelation peak to shorter lags: estimates read a few cents
            // sharp, more so on higher notes and with a wide vibrato.
            EXPECT_GE(median(cents), c.centsOff - 6.0) << noteName(kMelody[i]).toStdString();
            EXPECT_LE(median(cents), c.centsOff + c.sharpBias) << noteName(kMelody[i]).toStdString();
        }
        // Breaths between the notes come out unvoiced.
        const auto unvoiced = std::count_if(rig.readings.begin(), rig.readings.end(),
                                            [](const VoiceReading& reading) { return !reading.isVoiced; });
        // At least one unvoiced reading per note, which the breaths should supply.
        EXPECT_GE(unvoiced, static_cast<long>(kMelody.size()));
    }
}
