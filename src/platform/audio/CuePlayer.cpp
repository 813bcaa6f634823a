/*
 * Plays one in-memory sound through an engine on a PlayerNode of its own. play schedules the tail
 * of the sound from m_startFrame and, when loops are set, the whole sound again for the remaining
 * repetitions, with the end callback on the last scheduled piece. While playing, the position
 * comes from the node's audible sample time; otherwise it is m_startFrame. m_ended makes the next
 * play start from the beginning.
 */
#include "platform/audio/CuePlayer.h"

#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

CuePlayer::CuePlayer(std::shared_ptr<AudioEngine> engine, std::shared_ptr<const PcmBuffer> sound)
    : m_engine(std::move(engine))
    , m_sound(std::move(sound)) {}

CuePlayer::~CuePlayer() = default;

void CuePlayer::setNumberOfLoops(int loops) {
    // Any value below -1 becomes -1, which repeats until stopped.
    m_loops = std::max(loops, -1);
}

void CuePlayer::setVolume(float volume) {
    m_node.setVolume(std::clamp(volume, 0.0F, 1.0F));
}

float CuePlayer::volume() const {
    return m_node.volume();
}

bool CuePlayer::prepareToPlay() {
    if (!m_engine || !m_sound || m_sound->frameLength() == 0) {
        return false;
    }
    m_engine->attach(m_node);
    m_engine->prepare();
    return m_engine->isAttached(m_node);
}

bool CuePlayer::play() {
    if (m_playing) {
        return true;
    }
    if (!prepareToPlay()) {
        return false;
    }
    if (m_ended) {
        m_ended = false;
        m_startFrame = 0;
    }
    m_node.stop();
    scheduleFrom(m_startFrame);
    m_playing = true;
    if (!m_engine->isRunning()) {
        m_engine->start();
    }
    m_node.play();
    return true;
}

void CuePlayer::stop() {
    // The position is read before stopping, since currentFrame follows the node only while
    // m_playing is set.
    m_startFrame = currentFrame();
    m_node.stop();
    m_playing = false;
    m_ended = false;
}

double CuePlayer::currentTime() const {
    return m_sound ? static_cast<double>(currentFrame()) / m_sound->sampleRate() : 0.0;
}

void CuePlayer::setCurrentTime(double seconds) {
    if (!m_sound) {
        return;
    }
    const double frame = std::isfinite(seconds) ? seconds * m_sound->sampleRate() : 0.0;
    // The sound is required to be non-empty, so the last frame index is at least 0.
    const auto last = static_cast<double>(m_sound->frameLength() - 1);
    m_startFrame = static_cast<std::uint32_t>(std::clamp(frame, 0.0, last));
    m_ended = false;
    if (m_playing) {
        m_node.stop();
        scheduleFrom(m_startFrame);
        m_node.play();
    }
}

double CuePlayer::duration() const {
    return m_sound ? static_cast<double>(m_sound->frameLength()) / m_sound->sampleRate() : 0.0;
}

std::uint32_t CuePlayer::currentFrame() const {
    if (!m_sound || m_ended) {
        return 0;
    }
    const auto time = m_node.audibleTime();
    if (!m_playing || !time) {
        return m_startFrame;
    }
    const std::int64_t length = m_sound->frameLength();
    const std::int64_t firstPass = length - m_startFrame;
    // Past the first pass the position wraps over whole repetitions. With length 1000 and a start
    // of 800, a sample time of 150 gives 950, and 300 gives (300 - 200) % 1000 = 100.
    if (time->sampleTime < firstPass) {
        return static_cast<std::uint32_t>(m_startFrame + time->sampleTime);
    }
    return static_cast<std::uint32_t>((time->sampleTime - firstPass) % length);
}

void CuePlayer::scheduleFrom(std::uint32_t frame) {
    const std::uint32_t length = m_sound->frameLength();
    auto ended = [this] {
        m_ended = true;
        m_playing = false;
        if (m_onFinished) {
            m_onFinished();
        }
    };
    // With no loops only the tail is played, and its end finishes playback; otherwise the end
    // callback goes on the repeated whole sound, with -1 for endless repetition.
    if (m_loops == 0) {
        m_node.scheduleSegment(m_sound, frame, length - frame, ended);
        return;
    }
    m_node.scheduleSegment(m_sound, frame, length - frame);
    m_node.scheduleBuffer(m_sound, ended, m_loops < 0 ? -1 : m_loops - 1);
}

} // namespace vocalyte::audio
