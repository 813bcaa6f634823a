/*
 * Builds test audio: a MIDI-to-frequency conversion, a plain sine, and a harmonic voice that sings
 * notes in turn with vibrato, 20 ms fades at each note's edges and optional seeded noise.
 */
#include "support/GeneratedSignals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace vocalyte::test {

double midiFrequency(double note) {
    // Twelve notes per octave around note 69; note 60 gives 440 × 2^(-9/12) ≈ 261.6 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::vector<float> sine(double frequency, double sampleRate, qsizetype count, double amplitude) {
    std::vector<float> samples(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        samples[static_cast<std::size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t));
    }
    return samples;
}

std::vector<float> harmonicVoice(const std::vector<SungNote>& notes, double sampleRate,
                                 const VoiceStyle& style) {
    std::vector<float> samples;
    std::mt19937 random(style.seed);
    std::uniform_real_distribution<double> noise(-style.noise, style.noise);
    // Phase and time run on across notes and rests, so a new note starts without a jump and the
    // vibrato keeps its course.
    double phase = 0.0;
    double time = 0.0;
    const double edge = 0.02 * sampleRate;
    for (const SungNote& note : notes) {
        const auto length = static_cast<qsizetype>(std::llround(note.seconds * sampleRate));
        for (qsizetype i = 0; i < length; ++i) {
            double value = 0.0;
            if (note.frequency > 0.0) {
                const double cents =
                    style.vibratoCents * std::sin(2.0 * std::numbers::pi * style.vibratoHz * time);
                // The phase advances by the vibrato-bent frequency each sample; 15 cents raises it
                // by 2^(15/1200), about 0.87 %.
                phase += 2.0 * std::numbers::pi * note.frequency * std::pow(2.0, cents / 1200.0) / sampleRate;
                const double envelope =
                    std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(length - i) / edge});
                double level = 1.0;
                for (int harmonic = 1; harmonic <= style.overtones + 1; ++harmonic) {
                    value += level * std::sin(phase * harmonic);
                    level *= 0.5;
                }
                // With three overtones the levels 1, 0.5, 0.25 and 0.125 add to 1.875, so the peak
                // stays under the note's amplitude.
                value *= note.amplitude * envelope / 1.9;
            }
            if (style.noise > 0.0) {
                value += noise(random);
            }
            samples.push_back(static_cast<float>(value));
            time += 1.0 / sampleRate;
        }
    }
    return samples;
}

} // namespace vocalyte::test
