/*
 * Fills a mono PCM buffer with a steady tone plus its second and third harmonics, for tests that
 * need a sustained voice.
 */
#include "support/HeldNote.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vocalyte::test {

std::shared_ptr<audio::PcmBuffer> heldNote(double seconds, double sampleRate) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    auto buffer = audio::PcmBuffer::create({sampleRate, 1}, frames);
    // Twelve cents above 440 Hz: 440 × 2^(12/1200) ≈ 443.1 Hz.
    const double frequency = 440.0 * std::pow(2.0, 12.0 / 1200.0);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * frequency * i / sampleRate;
        buffer->channel(0)[i] = static_cast<float>(0.3 * std::sin(phase) + 0.15 * std::sin(2 * phase) +
                                                   0.07 * std::sin(3 * phase));
    }
    buffer->setFrameLength(frames);
    return buffer;
}

} // namespace vocalyte::test
