/*
 * Keeps the main-thread side of a player. It checks and records each scheduled segment, then
 * forwards every change as a PlayerCore command, through the attached engine when there is one and
 * straight into the core otherwise. Each Scheduled entry holds the buffer's shared ownership and
 * its completion, while the command carries only a raw pointer and an id. An epoch counter, raised
 * by stop and replaceCore, lets audibleTimeAt ignore positions reported for an earlier run.
 */
#include "platform/audio/PlayerNode.h"

#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

// Reserving the full capacity means the vector never reallocates, because scheduleSegment refuses
// once the list holds that many entries.
PlayerNode::PlayerNode()
    : m_core(std::make_unique<PlayerCore>()) {
    m_core->owner = this;
    m_scheduled.reserve(PlayerCore::queueCapacity);
}

PlayerNode::~PlayerNode() {
    stop();
    if (m_engine != nullptr) {
        m_engine->detach(*this);
    }
}

void PlayerNode::send(const PlayerCore::Command& command) {
    if (m_engine != nullptr) {
        m_engine->send(*m_core, command);
    } else {
        m_core->apply(command);
    }
}

bool PlayerNode::scheduleSegment(std::shared_ptr<const PcmBuffer> buffer, std::uint32_t startFrame,
                                 std::uint32_t frameCount, CompletionHandler onPlayedBack, int loops) {
    // Rejects a null buffer, an empty range and any range running past the end. The end test
    // subtracts rather than adds, so startFrame + frameCount cannot overflow; for example, a
    // 1000-frame buffer accepts start 900 with count 100 but not count 101.
    if (!buffer || frameCount == 0 || startFrame >= buffer->frameLength() ||
        frameCount > buffer->frameLength() - startFrame || m_scheduled.size() >= PlayerCore::queueCapacity) {
        return false;
    }
    // The first buffer scheduled after a stop sets the rate reported before anything has been
    // rendered.
    if (m_timeRate == 0) {
        m_timeRate = buffer->sampleRate();
    }
    const std::uint64_t id = ++m_lastSegmentId;
    // The command holds only a raw pointer, so the shared_ptr kept in m_scheduled is what keeps
    // the buffer alive. Any negative loops value becomes -1, which means looping until stopped.
    const auto command = PlayerCore::Command::scheduling(PlayerCore::Segment{.buffer = buffer.get(),
                                                                             .start = startFrame,
                                                                             .count = frameCount,
                                                                             .loopsLeft = std::max(loops, -1),
                                                                             .id = id});
    m_scheduled.push_back(Scheduled{id, std::move(buffer), std::move(onPlayedBack)});
    send(command);
    return true;
}

bool PlayerNode::scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, CompletionHandler onPlayedBack,
                                int loops) {
    const std::uint32_t frames = buffer ? buffer->frameLength() : 0;
    return scheduleSegment(std::move(buffer), 0, frames, std::move(onPlayedBack), loops);
}

bool PlayerNode::replaceBuffer(const std::shared_ptr<const PcmBuffer>& current,
                               std::shared_ptr<const PcmBuffer> replacement) {
    if (!current || !replacement || replacement->frameLength() < current->frameLength()) {
        return false;
    }
    send(PlayerCore::Command::replacing(current.get(), replacement.get()));
    bool replaced = false;
    for (Scheduled& scheduled : m_scheduled) {
        if (scheduled.buffer == current) {
            scheduled.buffer = replacement;
            replaced = true;
        }
    }
    // True is returned even when no queued entry held current. The old buffer goes to retire only
    // if some entry gave it up.
    if (replaced && m_engine != nullptr) {
        m_engine->retire(current);
    }
    return true;
}

void PlayerNode::play() {
    m_playing = true;
    m_hasTime = true;
    send(PlayerCore::Command::of(PlayerCore::Command::Kind::play));
}

void PlayerNode::pause() {
    m_playing = false;
    send(PlayerCore::Command::of(PlayerCore::Command::Kind::pause));
}

void PlayerNode::stop() {
    m_playing = false;
    m_hasTime = false;
    m_timeRate = 0;
    // With a new epoch, positions the core still reports for the stopped run read as zero in
    // audibleTimeAt.
    ++m_epoch;
    send(PlayerCore::Command::stopping(m_epoch));
    releaseScheduled();
}

void PlayerNode::releaseScheduled() {
    if (m_engine != nullptr) {
        for (Scheduled& scheduled : m_scheduled) {
            m_engine->retire(std::move(scheduled.buffer));
        }
    }
    m_scheduled.clear();
}

void PlayerNode::setVolume(float volume) {
    m_core->setVolume(volume);
}

float PlayerNode::volume() const {
    return m_core->volume();
}

std::optional<PlayerTime> PlayerNode::audibleTime() const {
    return audibleTimeAt(m_engine != nullptr ? m_engine->clockSeconds() : 0.0);
}

std::optional<PlayerTime> PlayerNode::audibleTimeAt(double clockSeconds) const {
    if (!m_hasTime) {
        return std::nullopt;
    }
    const PlayerCore::Position position = m_core->position();
    // A position from an earlier epoch, or one not yet rendered, reads as the start of the run.
    if (position.epoch != m_epoch || !position.rendered) {
        return PlayerTime{0, m_timeRate};
    }
    auto sample = static_cast<double>(position.sampleTime);
    const double outputRate = m_engine != nullptr ? m_engine->outputFormat().sampleRate : 0.0;
    const auto heard = m_engine != nullptr ? m_engine->heardOutputFrame(clockSeconds) : std::nullopt;
    if (heard && outputRate > 0) {
        // The frames this node played after the one heard now are still on their way to the listener.
        const double ahead = static_cast<double>(position.outputFrame) - *heard;
        // For example, if rendering reached output frame 10960 while frame 10000 is being heard,
        // 960 output frames are ahead; for a 24000 Hz source on a 48000 Hz output, that takes 480
        // source frames off sampleTime.
        sample -= ahead * position.sampleRate / outputRate;
    }
    // The latency correction never goes back before the start of the current run nor beyond what
    // has been rendered.
    sample =
        std::clamp(sample, static_cast<double>(position.runStart), static_cast<double>(position.sampleTime));
    return PlayerTime{std::llround(sample), position.sampleRate};
}

void PlayerNode::segmentPlayedBack(std::uint64_t id) {
    const auto scheduled =
        std::find_if(m_scheduled.begin(), m_scheduled.end(), [id](const Scheduled& s) { return s.id == id; });
    if (scheduled == m_scheduled.end()) {
        return;
    }
    // The handler is moved out and its entry erased before the handler runs, so a handler that
    // schedules or stops changes a list that no iterator here still refers to.
    CompletionHandler handler = std::move(scheduled->onPlayedBack);
    m_scheduled.erase(scheduled);
    if (handler) {
        handler();
    }
}

void PlayerNode::replaceCore(AudioEngine& engine) {
    // The old core loses its owner and is handed to the engine's retire as shared ownership; only
    // the volume carries over to the fresh core.
    m_core->owner = nullptr;
    auto fresh = std::make_unique<PlayerCore>();
    fresh->owner = this;
    fresh->setVolume(m_core->volume());
    engine.retire(std::shared_ptr<const PlayerCore>(std::move(m_core)));
    m_core = std::move(fresh);
    for (Scheduled& scheduled : m_scheduled) {
        engine.retire(std::move(scheduled.buffer));
    }
    m_scheduled.clear();
    m_playing = false;
    m_hasTime = false;
    m_timeRate = 0;
    ++m_epoch;
    m_core->apply(PlayerCore::Command::stopping(m_epoch));
}

} // namespace vocalyte::audio
