#pragma once

#include "audio/MicController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"
#include "support/SimulatedAudioDevice.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace vocalyte::test {

/// A mono buffer holding `signal`.
inline std::shared_ptr<audio::PcmBuffer> monoBuffer(const std::vector<float>& signal, double sampleRate) {
    auto buffer = audio::PcmBuffer::create({sampleRate, 1}, static_cast<std::uint32_t>(signal.size()));
    std::copy(signal.begin(), signal.end(), buffer->channel(0));
    buffer->setFrameLength(static_cast<std::uint32_t>(signal.size()));
    return buffer;
}

/// A MicController on the shared audio engine over a simulated device whose microphone plays a signal,
/// with the device's simulated time as media clock. Header only: only tests that link the audio
/// libraries include it.
class SimulatedMicrophone {
public:
    explicit SimulatedMicrophone(const std::vector<float>& signal, double sampleRate = 48000.0,
                                 std::uint32_t deviceBlockFrames = 480, std::uint32_t inputLatencyFrames = 0)
        : device(std::make_shared<audio::SimulatedAudioDevice>(
              configuration(sampleRate, deviceBlockFrames, inputLatencyFrames)))
        , engine(std::make_shared<audio::AudioEngine>(device))
        , mic(engine, [d = device.get()] { return d->currentTime(); }) {
        if (!signal.empty()) {
            auto buffer =
                audio::PcmBuffer::create({sampleRate, 1}, static_cast<std::uint32_t>(signal.size()));
            std::copy(signal.begin(), signal.end(), buffer->channel(0));
            buffer->setFrameLength(static_cast<std::uint32_t>(signal.size()));
            device->setInputSignal(std::move(buffer));
        }
        mic.setOnReading([this](const VoiceReading& reading, double sungAt) {
            VoiceReading stamped = reading;
            stamped.mediaTime = device->currentTime();
            readings.push_back(stamped);
            sungTimes.push_back(sungAt);
        });
    }

    /// Moves simulated time on in small steps, delivering the readings after each step, so that the media
    /// clock the controller reads is never more than one step late.
    void run(double seconds, double step = 0.01) {
        for (double done = 0.0; done < seconds - 1e-9; done += step) {
            device->advance(std::min(step, seconds - done));
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<audio::SimulatedAudioDevice> device;
    std::shared_ptr<audio::AudioEngine> engine;
    MicController mic;
    /// Every delivered reading, its mediaTime the simulated time of delivery.
    std::vector<VoiceReading> readings;
    /// When the middle of each delivered reading's window was sung, in simulated time.
    std::vector<double> sungTimes;

private:
    static audio::SimulatedAudioDevice::Configuration
    configuration(double sampleRate, std::uint32_t blockFrames, std::uint32_t inputLatencyFrames) {
        audio::SimulatedAudioDevice::Configuration configuration;
        configuration.inputSampleRate = sampleRate;
        configuration.inputBlockFrames = blockFrames;
        configuration.inputLatencyFrames = inputLatencyFrames;
        return configuration;
    }
};

} // namespace vocalyte::test
