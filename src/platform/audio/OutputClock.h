#pragma once

#include "platform/audio/AtomicSnapshot.h"
#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <optional>

namespace vocalyte::audio {

/// Where the listener is in the mixer's output: the output frame being heard at a time on the device's
/// clock. Each render measures it from what the device reports as still buffered and the estimate is
/// smoothed, so that between renders it advances steadily with the clock instead of in render steps.
class OutputClock {
public:
    /// The estimate the latest render left.
    struct Reading {
        double clockSeconds = 0;
        /// The output frame heard at `clockSeconds`.
        double heardFrame = 0;
        /// Frames rendered so far; nothing beyond can have been heard.
        std::int64_t renderedFrames = 0;
        double sampleRate = 0;
        std::uint64_t renders = 0;
    };

    /// A render of `frames` frames begins at `timing`; gives the output frame heard then and how many
    /// frames were rendered before this render. Runs on the audio thread; must not block.
    double beginRender(const DeviceTiming& timing, double sampleRate);
    /// The render of `frames` frames is done; publishes the estimate. Runs on the audio thread.
    void endRender(std::uint32_t frames);
    /// Frames rendered before the render under way. The audio thread.
    std::int64_t renderedFrames() const { return m_rendered; }

    /// The latest estimate; none before the first render. Any thread.
    std::optional<Reading> latest() const;
    /// The output frame heard at `clockSeconds` according to `reading`. Any thread.
    static double heardFrameAt(const Reading& reading, double clockSeconds);

private:
    std::int64_t m_rendered = 0;
    double m_heard = 0;
    double m_clock = 0;
    double m_rate = 0;
    std::uint64_t m_renders = 0;
    AtomicSnapshot<Reading> m_published;
};

} // namespace vocalyte::audio
