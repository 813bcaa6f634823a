#pragma once

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"
#include "support/SimulatedAudioDevice.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

namespace vocalyte::audio::testing {

/// A buffer whose every sample is `value(channel, frame)`.
std::shared_ptr<PcmBuffer> makeBuffer(AudioFormat format, std::uint32_t frames,
                                      const std::function<float(int, std::uint32_t)>& value);
std::shared_ptr<PcmBuffer> sineBuffer(AudioFormat format, std::uint32_t frames, double frequency,
                                      double amplitude = 0.5);
/// Frame f holds f / 100000 in every channel, so a sample tells which frame it came from.
std::shared_ptr<PcmBuffer> rampBuffer(AudioFormat format, std::uint32_t frames);
float rampValue(std::uint32_t frame);

/// An engine on a simulated device that the test keeps a handle to.
struct SimulatedEngine {
    explicit SimulatedEngine(SimulatedAudioDevice::Configuration configuration = {});

    /// Moves simulated time on, then lets the main thread take what the audio thread handed over
    /// (completions), as its event loop would.
    void advance(double seconds);
    void advanceFrames(std::uint64_t frames);

    std::shared_ptr<SimulatedAudioDevice> device;
    std::shared_ptr<AudioEngine> engine;
};

/// Runs ffmpeg to make a test file in `directory`; gives its path, or an empty string on failure.
QString makeWithFfmpeg(const QTemporaryDir& directory, const QString& fileName, const QStringList& arguments);

} // namespace vocalyte::audio::testing
