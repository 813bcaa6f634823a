#include "SungNotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vocalyte::tools {

namespace {

/// A3, C4, E4 and G4: a comfortable range for the pitch detector and for a singer.
constexpr std::array<double, 4> pitches{220.0, 261.63, 329.63, 392.0};
constexpr double fadeSeconds = 0.01;

/// A voice-like tone: the fundamental with two weaker harmonics, faded in and out so that a note starts
/// where it is meant to and ends without a click.
float voiceSample(double frequency, double t, double length) {
    const double fade = std::min({1.0, t / fadeSeconds, (length - t) / fadeSeconds});
    double sample = 0.0;
    for (int harmonic = 1; harmonic <= 3; ++harmonic) {
        sample += std::sin(2.0 * std::numbers::pi * frequency * harmonic * t) / harmonic;
    }
    return static_cast<float>(0.18 * fade * sample);
}

} // namespace

SungNotes::SungNotes(double seconds) {
    samples.assign(static_cast<std::size_t>(seconds * sampleRate), 0.0f);
    const auto noteSamples = static_cast<std::size_t>(noteSeconds * sampleRate);
    std::size_t note = 0;
    for (double onset = restSeconds; onset + noteSeconds <= seconds; onset += noteSeconds + restSeconds) {
        onsets.push_back(onset);
        const auto first = static_cast<std::size_t>(onset * sampleRate);
        const double frequency = pitches[note++ % pitches.size()];
        for (std::size_t i = 0; i < noteSamples; ++i) {
            samples[first + i] = voiceSample(frequency, static_cast<double>(i) / sampleRate, noteSeconds);
        }
    }
}

} // namespace vocalyte::tools
