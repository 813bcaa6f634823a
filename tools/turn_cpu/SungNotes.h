#pragma once

#include <vector>

namespace vocalyte::tools {

/// A singer who holds one note after another with a short breath between them.
struct SungNotes {
    static constexpr double sampleRate = 48000.0;
    static constexpr double noteSeconds = 1.0;
    static constexpr double restSeconds = 0.6;

    /// `seconds` of singing at 48 kHz mono, a rest first.
    explicit SungNotes(double seconds);

    std::vector<float> samples;
    /// When each note starts, in seconds from the first sample.
    std::vector<double> onsets;
};

} // namespace vocalyte::tools
