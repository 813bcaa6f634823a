#pragma once

#include <QtGlobal>

#include <vector>

namespace vocalyte::test {

/// The frequency in Hz of a (possibly fractional) MIDI note, A4 = 69 = 440 Hz.
double midiFrequency(double note);

/// A sine of `count` samples.
std::vector<float> sine(double frequency, double sampleRate, qsizetype count, double amplitude = 0.5);

/// One sung note of a generated voice; a frequency of 0 is a rest.
struct SungNote {
    double frequency = 0.0;
    double seconds = 0.0;
    double amplitude = 0.3;
};

/// How the generated voice sounds.
struct VoiceStyle {
    /// Overtones above the fundamental, each at half the level of the one below.
    int overtones = 3;
    double vibratoHz = 5.5;
    /// Depth of the vibrato, peak deviation in cents.
    double vibratoCents = 15.0;
    /// Level of added white noise (uniform, peak amplitude); 0 for none.
    double noise = 0.0;
    unsigned seed = 7;
};

/// A singer with a harmonic voice, vibrato and soft note edges, singing `notes` one after another.
std::vector<float> harmonicVoice(const std::vector<SungNote>& notes, double sampleRate,
                                 const VoiceStyle& style);

} // namespace vocalyte::test
