#pragma once

#include "platform/audio/AudioFormat.h"

#include <cstdint>

namespace vocalyte::audio {

/// When a device callback happens, on the device's clock, and how far the sound lags it there.
struct DeviceTiming {
    /// The device's clock at the callback, in seconds.
    double clockSeconds = 0;
    /// Output: frames handed over before this callback that have not been heard yet (in the output's
    /// buffer and the sound server). Input: frames the microphone has taken in beyond the last frame
    /// this callback delivers.
    std::int64_t pendingFrames = 0;
};

/// What a device backend feeds and drains. Both calls come from the backend's audio thread, one at a
/// time, never concurrently with each other.
class AudioDeviceClient {
public:
    virtual ~AudioDeviceClient() = default;

    /// Fills `frames` interleaved frames in the output format the device was started with.
    /// Runs on the audio thread; must not block.
    virtual void renderOutput(float* interleaved, std::uint32_t frames, const DeviceTiming& timing) = 0;

    /// Takes `frames` interleaved frames captured in the device's input format.
    /// Runs on the audio thread; must not block.
    virtual void captureInput(const float* interleaved, std::uint32_t frames, const DeviceTiming& timing) = 0;
};

/// The device plumbing under an AudioEngine: a default output and a default input, both delivering
/// interleaved 32-bit float. Everything but the client's calls and clockSeconds() is called on the main
/// thread. Once suspend(), stopInput() or stop() returns, the client gets no call of the directions it
/// closed until the next start.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// The format the output opens with; sample rate 0 when there is no output device.
    virtual AudioFormat outputFormat() const = 0;
    /// The format the input opens with; sample rate 0 when there is no input device.
    virtual AudioFormat inputFormat() const = 0;

    /// The clock the timings are given on, in seconds: the steady clock for real devices. Any thread.
    virtual double clockSeconds() const = 0;

    /// Opens (or resumes) the output in `format` (as outputFormat() gave it) and starts pulling from
    /// `client`. False when there is no output or it cannot be opened in that format.
    virtual bool startOutput(AudioDeviceClient& client, AudioFormat format) = 0;
    /// Opens (or resumes) the input in `format` (as inputFormat() gave it) and starts pushing to
    /// `client`. False when there is no input or it cannot be opened in that format.
    virtual bool startInput(AudioDeviceClient& client, AudioFormat format) = 0;
    /// Suspends both directions, keeping them open.
    virtual void suspend() = 0;
    /// Closes the input.
    virtual void stopInput() = 0;
    /// Closes both directions.
    virtual void stop() = 0;
};

} // namespace vocalyte::audio
