#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vocalyte::e2e {

/// A sound reduced to a coarse 4 kHz mono signal, enough to tell one piece of music from another in a
/// recording of the loudspeaker.
class SoundPrint {
public:
    static constexpr double rate = 4000.0;

    /// The print of an audio file of the program's, or nothing when it cannot be read.
    static std::optional<SoundPrint> ofFile(const QString& path);
    /// The print of mono samples at `sampleRate`.
    static SoundPrint ofSamples(const std::vector<float>& samples, double sampleRate);

    double seconds() const { return static_cast<double>(m_samples.size()) / rate; }

    struct Match {
        /// Normalised correlation, 1 for the same sound at any level.
        double similarity = 0.0;
        /// Where in this sound (seconds) the heard span starts.
        double offset = 0.0;
    };
    /// Where `heard` best matches this sound, looking from `from` to `to` seconds into it (wrapping round,
    /// as a looping sound does).
    Match find(const SoundPrint& heard, double from, double to) const;
    /// Anywhere in this sound.
    Match findAnywhere(const SoundPrint& heard) const { return find(heard, 0.0, seconds()); }

private:
    explicit SoundPrint(std::vector<float> samples);

    std::vector<float> m_samples;
};

} // namespace vocalyte::e2e
