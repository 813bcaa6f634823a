#pragma once

#include "platform/audio/AudioFormat.h"

#include <array>
#include <cstdint>

namespace vocalyte::audio {

class PlayerCore;

/// Sums the attached player nodes into the output at the device's format. Its node list belongs to the
/// engine's owner thread (the audio thread while the devices run), which changes it only between renders.
class MainMixer {
public:
    static constexpr std::size_t maximumNodes = 64;

    /// The owner thread, while no device runs.
    void setOutputFormat(AudioFormat format) { m_format = format; }
    AudioFormat outputFormat() const { return m_format; }

    /// The owner thread. False when every slot is taken.
    bool add(PlayerCore* node);
    void remove(PlayerCore* node);

    /// Writes `frames` interleaved frames: the sum of the playing nodes, with anything that is not a
    /// finite number silenced and the result held within -1 … 1. `firstOutputFrame` counts the output
    /// frames rendered before. Runs on the audio thread; must not block.
    void render(float* interleaved, std::uint32_t frames, std::int64_t firstOutputFrame);

    /// Each node's finished segments heard by output frame `heardFrame`, to `report(node, id)`, which
    /// returns whether it took the report. Runs on the audio thread.
    template <typename Report>
    void reportPlayedBack(double heardFrame, Report&& report);

private:
    std::array<PlayerCore*, maximumNodes> m_nodes{};
    AudioFormat m_format;
};

} // namespace vocalyte::audio

#include "platform/audio/PlayerCore.h"

namespace vocalyte::audio {

template <typename Report>
void MainMixer::reportPlayedBack(double heardFrame, Report&& report) {
    for (PlayerCore* node : m_nodes) {
        if (node != nullptr) {
            node->reportPlayedBack(heardFrame, [&](std::uint64_t id) { return report(node, id); });
        }
    }
}

} // namespace vocalyte::audio
