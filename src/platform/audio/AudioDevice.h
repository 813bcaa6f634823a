#pragma once

#include "platform/audio/AudioFormat.h"

#include <cstdint>

namespace vocalyte::audio {

/// What a device backend feeds and drains. Both calls come from the backend's audio thread, one at a
/// time, never concurrently with each other.
class AudioDeviceClient {
public:
    virtual ~AudioDeviceClient() = default;

    /// Fills `frames` interleaved frames in the output format the device was started with.
    /// Runs on the audio thread; must not block.
    virtual void renderOutput(float* interleaved, std::uint32_t frames) = 0;

    /// Takes `frames` interleaved frames captured in the device's input format.
    /// Runs on the audio thread; must not block.
    virtual void captureInput(const float* interleaved, std::uint32_t frames) = 0;

    /// Runs on the audio thread after a render or a capture, outside of both, when the engine may hand
    /// finished work (completions) over to the rest of the program.
    virtual void afterDeviceCallback() = 0;
};

/// The device plumbing under an AudioEngine: a default output and a default input, both delivering
/// interleaved 32-bit float. Everything but the client's calls is called on the main thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// The format the output opens with; sample rate 0 when there is no output device.
    virtual AudioFormat outputFormat() const = 0;
    /// The format the input opens with; sample rate 0 when there is no input device.
    virtual AudioFormat inputFormat() const = 0;

    /// Opens (or resumes) the output in `format` (as outputFormat() gave it) and starts pulling from
    /// `client`. False when there is no output or it cannot be opened in that format.
    virtual bool startOutput(AudioDeviceClient& client, AudioFormat format) = 0;
    /// Opens (or resumes) the input in `format` (as inputFormat() gave it) and starts pushing to
    /// `client`. False when there is no input or it cannot be opened in that format.
    virtual bool startInput(AudioDeviceClient& client, AudioFormat format) = 0;
    /// Suspends both directions, keeping them open.
    virtual void suspend() = 0;
    /// Closes the input; the client gets no capture afterwards.
    virtual void stopInput() = 0;
    /// Closes both directions; the client gets no call at all once this returns.
    virtual void stop() = 0;
};

} // namespace vocalyte::audio
