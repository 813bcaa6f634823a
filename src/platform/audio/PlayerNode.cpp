#include "platform/audio/PlayerNode.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PlayerRenderer.h"

namespace vocalyte::audio {

PlayerNode::PlayerNode()
    : m_renderer(std::make_shared<PlayerRenderer>()) {}

PlayerNode::~PlayerNode() {
    m_renderer->stop();
    if (m_engine != nullptr) {
        m_engine->detach(*this);
    }
}

bool PlayerNode::scheduleSegment(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame,
                                 std::uint32_t frameCount, CompletionHandler onPlayedBack, int loops) {
    return m_renderer->schedule(std::move(buffer), startFrame, frameCount, std::move(onPlayedBack), loops);
}

bool PlayerNode::scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, CompletionHandler onPlayedBack,
                                int loops) {
    const std::uint32_t frames = buffer ? buffer->frameLength() : 0;
    return m_renderer->schedule(std::move(buffer), 0, frames, std::move(onPlayedBack), loops);
}

void PlayerNode::play() {
    m_renderer->play();
}

void PlayerNode::pause() {
    m_renderer->pause();
}

void PlayerNode::stop() {
    m_renderer->stop();
}

bool PlayerNode::isPlaying() const {
    return m_renderer->isPlaying();
}

void PlayerNode::setVolume(float volume) {
    m_renderer->setVolume(volume);
}

float PlayerNode::volume() const {
    return m_renderer->volume();
}

std::optional<PlayerTime> PlayerNode::lastRenderTime() const {
    return m_renderer->lastRenderTime();
}

} // namespace vocalyte::audio
