#pragma once

#include "game/VoiceReading.h"
#include "library/LyricLine.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace vocalyte {

/// The running voice score of one sung turn: how in tune, how steady each held note, how well the sung
/// onsets meet the lyric lines and how wide the loudness range. A plain value; scores are integers 0 to 100.
struct VoiceScoringMatrix {
    /// Sum of the in-tune terms of the voiced readings that carry cents.
    double inTuneSum = 0.0;
    qint64 voicedCount = 0;
    /// MIDI note of the current note run.
    std::optional<qint64> runNote;
    /// Cents offsets of the current run, in order of arrival.
    std::vector<double> runCents;
    /// Sum over closed runs of run length × run stability.
    double stabilitySum = 0.0;
    /// Sum over closed runs of run length.
    double stabilityWeight = 0.0;
    /// Level in dB of every voiced reading.
    std::vector<double> dbSamples;
    bool wasVoiced = false;
    /// Song time in seconds of every voiced reading that follows an unvoiced one (or is the first).
    std::vector<double> onsetTimes;
    /// Start times of the song's lyric lines in seconds, ascending.
    std::vector<double> lyricLineTimes;

    void setLyricLines(const LyricLines& lines);
    void add(const VoiceReading& reading);
    /// Counts the current note run for stability (when it has at least 3 readings) and empties it.
    void closeRun();

    std::optional<qint64> inTuneScore() const;
    std::optional<qint64> stabilityScore() const;
    std::optional<qint64> timingScore() const;
    std::optional<qint64> dynamicsScore() const;
    /// The weighted mean of the present components; absent when all are.
    std::optional<qint64> voiceScore() const;
    /// The overall turn score from the voice score and `faceScore`; the face score alone without a voice
    /// score.
    qint64 overall(qint64 faceScore) const;

    /// Population standard deviation; 0 for fewer than 2 values.
    static double standardDeviation(const std::vector<double>& values);
};

} // namespace vocalyte
