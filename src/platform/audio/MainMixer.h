#pragma once

#include "platform/audio/AudioFormat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vocalyte::audio {

class PlayerRenderer;

/// Sums the attached player nodes into the output at the device's format. Attaching and detaching are
/// constant-time swaps under a short lock on the main thread; the last reference to a node is never
/// dropped on the audio thread.
class MainMixer {
public:
    static constexpr std::size_t maximumNodes = 64;

    /// Main thread, while the output is closed.
    void setOutputFormat(AudioFormat format);
    AudioFormat outputFormat() const;

    /// Main thread. False when every slot is taken.
    bool attach(std::shared_ptr<PlayerRenderer> node);
    /// Main thread.
    void detach(const PlayerRenderer* node);

    /// Writes `frames` interleaved frames: the sum of the playing nodes, with anything that is not a
    /// finite number silenced and the result held within -1 … 1. Runs on the audio thread; must not block.
    void render(float* interleaved, std::uint32_t frames);

    /// Runs the completions the last render finished. Runs on the audio thread, outside the render.
    void dispatchCompletions();

private:
    mutable std::mutex m_mutex;
    std::array<std::shared_ptr<PlayerRenderer>, maximumNodes> m_nodes;
    AudioFormat m_format;
};

} // namespace vocalyte::audio
