/*
 * Builds a voice score from a stream of voice readings. add gathers in-tune terms, note runs for
 * stability, onset times for timing and dB levels for dynamics. closeRun must be called at the end
 * so the last run counts. Each component is 0–100, or absent with too little data. voiceScore
 * averages the present ones by weight, and overall blends that 60/40 with the face score.
 */
#include "engine/VoiceScoringMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vocalyte {

namespace {

constexpr double kInTuneWeight = 0.4;
constexpr double kStabilityWeight = 0.25;
constexpr double kTimingWeight = 0.2;
constexpr double kDynamicsWeight = 0.15;
// An onset further than this from a lyric line earns nothing for it.
constexpr double kTimingReachSeconds = 0.6;

qint64 percent(double fraction) {
    return std::llround(fraction * 100.0);
}

} // namespace

void VoiceScoringMatrix::setLyricLines(const LyricLines& lines) {
    lyricLineTimes.clear();
    lyricLineTimes.reserve(lines.size());
    for (const LyricLine& line : lines) {
        lyricLineTimes.push_back(line.time);
    }
    std::sort(lyricLineTimes.begin(), lyricLineTimes.end());
}

void VoiceScoringMatrix::add(const VoiceReading& reading) {
    if (!reading.isVoiced) {
        // An unvoiced reading only ends the voiced stretch, so the next voiced one records a new
        // onset; it adds no level sample and leaves the note run open.
        wasVoiced = false;
        return;
    }
    if (!wasVoiced) {
        onsetTimes.push_back(reading.mediaTime);
    }
    wasVoiced = true;
    ++voicedCount;
    if (reading.centsOff) {
        const double cents = *reading.centsOff;
        // 10 cents off earns 0.8, 50 or more earns 0; voiced readings without cents still count in
        // voicedCount, lowering the mean.
        inTuneSum += std::max(0.0, 1.0 - std::abs(cents) / 50.0);
        if (reading.nearestNote) {
            // A change of nearest note closes the previous run and starts a new one with this
            // reading.
            if (runNote != reading.nearestNote) {
                closeRun();
                runNote = reading.nearestNote;
                runCents = {cents};
            } else {
                runCents.push_back(cents);
            }
        }
    }
    dbSamples.push_back(reading.db);
}

void VoiceScoringMatrix::closeRun() {
    // Runs of 3 or more count, weighted by length: 4 readings with a deviation of 15 cents add
    // exp(-0.5) × 4 ≈ 2.43 to the sum and 4 to the weight.
    if (runCents.size() > 2) {
        const double n = static_cast<double>(runCents.size());
        stabilitySum += std::exp(-standardDeviation(runCents) / 30.0) * n;
        stabilityWeight += n;
    }
    runCents.clear();
}

std::optional<qint64> VoiceScoringMatrix::inTuneScore() const {
    if (voicedCount < 1) {
        return std::nullopt;
    }
    return percent(inTuneSum / static_cast<double>(voicedCount));
}

std::optional<qint64> VoiceScoringMatrix::stabilityScore() const {
    if (!(stabilityWeight > 0.0)) {
        return std::nullopt;
    }
    return percent(stabilitySum / stabilityWeight);
}

std::optional<qint64> VoiceScoringMatrix::timingScore() const {
    if (lyricLineTimes.empty() || onsetTimes.empty()) {
        return std::nullopt;
    }
    double sum = 0.0;
    for (double lineTime : lyricLineTimes) {
        // Equally near onsets earn the same term, so the distance alone decides.
        double nearest = std::numeric_limits<double>::infinity();
        for (double onset : onsetTimes) {
            nearest = std::min(nearest, std::abs(onset - lineTime));
        }
        // An onset 0.3 s from a line earns 0.5; a line with no onset within 0.6 s earns 0 but
        // still counts in the mean.
        const double term = 1.0 - nearest / kTimingReachSeconds;
        if (term >= 0.0) {
            sum += term;
        }
    }
    return percent(sum / static_cast<double>(lyricLineTimes.size()));
}

std::optional<qint64> VoiceScoringMatrix::dynamicsScore() const {
    if (dbSamples.size() < 8) {
        return std::nullopt;
    }
    std::vector<double> sorted = dbSamples;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // With 10 samples p10 is sorted[1] and p90 sorted[9]; a 12 dB spread gives (12 − 3) / 15 =
    // 0.6, so 60.
    const double p10 = sorted[static_cast<std::size_t>(0.1 * static_cast<double>(n))];
    const double p90 = sorted[std::min(n - 1, static_cast<std::size_t>(0.9 * static_cast<double>(n)))];
    // A spread of 3 dB or less scores nothing, 18 dB or more scores full marks.
    const double x = (p90 - p10 - 3.0) / 15.0;
    if (x <= 0.0) {
        return 0;
    }
    return percent(std::min(1.0, x));
}

std::optional<qint64> VoiceScoringMatrix::voiceScore() const {
    const std::pair<std::optional<qint64>, double> components[] = {
        {inTuneScore(), kInTuneWeight},
        {stabilityScore(), kStabilityWeight},
        {timingScore(), kTimingWeight},
        {dynamicsScore(), kDynamicsWeight},
    };
    double weightedSum = 0.0;
    double weights = 0.0;
    for (const auto& [score, weight] : components) {
        if (score) {
            weightedSum += static_cast<double>(*score) * weight;
            weights += weight;
        }
    }
    if (!(weights > 0.0)) {
        return std::nullopt;
    }
    // Absent components drop out with their weights: in-tune 80 and timing 50 alone give (32 + 10)
    // / 0.6 = 70.
    return std::llround(weightedSum / weights);
}

qint64 VoiceScoringMatrix::overall(qint64 faceScore) const {
    const auto voice = voiceScore();
    if (!voice) {
        return faceScore;
    }
    // E.g. voice 70 and face 80 give 42 + 32 = 74.
    return std::llround(0.6 * static_cast<double>(*voice) + 0.4 * static_cast<double>(faceScore));
}

double VoiceScoringMatrix::standardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) {
        return 0.0;
    }
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0.0;
    for (double value : values) {
        squares += (value - mean) * (value - mean);
    }
    return std::sqrt(squares / n);
}

} // namespace vocalyte
