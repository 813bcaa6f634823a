#include "audio/LocalTrackSource.h"

#include "library/Song.h"
#include "library/SongAudioFile.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/WorkerPool.h"
#include "platform/files/FileReference.h"
#include "platform/files/Resources.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vocalyte {

namespace {

/// The integer part of `frames`, within [0, last]; a position that is not a number counts as 0.
std::int64_t clampedFrame(double frames, std::int64_t last) {
    if (!(frames > 0)) {
        return 0;
    }
    return frames >= static_cast<double>(last) ? last : static_cast<std::int64_t>(frames);
}

} // namespace

LocalTrackSource::LocalTrackSource(std::shared_ptr<audio::AudioEngine> engine,
                                   std::unique_ptr<VocalSeparating> separator,
                                   const files::Resources& resources, audio::WorkerPool& workers)
    : m_engine(std::move(engine))
    , m_separator(std::move(separator))
    , m_resourceFiles(resources)
    , m_workers(workers)
    , m_alive(std::make_shared<LocalTrackSource*>(this)) {}

LocalTrackSource::~LocalTrackSource() = default;

std::optional<QString> LocalTrackSource::resolveAudioPath(const Song& song) const {
    if (song.sourceKind() == SourceKind::imported) {
        if (const auto fileReference = song.fileReference()) {
            if (auto path = files::FileReference::resolve(*fileReference)) {
                return path;
            }
        }
    }
    return m_resourceFiles.path(song.audioFileName(), song.audioFileExtension());
}

std::optional<double> LocalTrackSource::duration() const {
    if (!m_originalBuffer || m_originalBuffer->sampleRate() <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(m_originalBuffer->frameLength()) / m_originalBuffer->sampleRate();
}

QCoro::Task<> LocalTrackSource::prepare(const Song& song) {
    const std::optional<QString> path = resolveAudioPath(song);
    // With nothing to play, an imported song's file that is gone is worth telling the singer about.
    m_unavailableReason = path ? std::nullopt : songaudiofile::missingMessage(song);
    if (!path) {
        co_return;
    }
    // A stop while decoding changes the generation; the decoded track is then dropped.
    const std::int64_t track = m_trackGeneration;
    const std::weak_ptr<LocalTrackSource*> alive = m_alive;
    // Named before the suspension: temporaries inside a co_await expression do not always live long enough.
    std::function<std::optional<audio::AudioFile>()> decode = [location = *path] {
        return audio::AudioFile::read(location);
    };
    const std::optional<audio::AudioFile> file = co_await m_workers.run(std::move(decode));
    if (alive.expired() || track != m_trackGeneration || !file) {
        co_return;
    }
    ++m_trackGeneration;
    m_originalBuffer = file->buffer();
    m_suppressedBuffer.reset();
    m_separating = false;
    m_separationFailed = false;
    m_canSuppress = m_originalBuffer->channelCount() > 1;
    m_engine->attach(m_player);
    m_attached = m_engine->isAttached(m_player);
}

std::shared_ptr<const audio::PcmBuffer> LocalTrackSource::activeBuffer() {
    if (!m_vocalSuppressionEnabled) {
        return m_originalBuffer;
    }
    // The copy can be ready by the time the request returns (the background work may finish before
    // the request looks for it), and then nothing else would switch it in: look again afterwards.
    requestSuppressedVersion();
    return m_suppressedBuffer ? m_suppressedBuffer : m_originalBuffer;
}

void LocalTrackSource::requestSuppressedVersion() {
    if (!m_originalBuffer || m_suppressedBuffer || m_separating || m_separationFailed) {
        return;
    }
    m_separating = true;
    makeSuppressedVersion();
}

QCoro::Task<> LocalTrackSource::makeSuppressedVersion() {
    const std::int64_t track = m_trackGeneration;
    const std::weak_ptr<LocalTrackSource*> alive = m_alive;
    std::function<std::shared_ptr<const audio::PcmBuffer>()> separate =
        [original = m_originalBuffer, separator = m_separator] { return separator->separate(*original); };
    std::shared_ptr<const audio::PcmBuffer> separated = co_await m_workers.run(std::move(separate));
    if (alive.expired() || track != m_trackGeneration) {
        co_return;
    }
    m_separating = false;
    if (!separated) {
        m_separationFailed = true;
        co_return;
    }
    m_suppressedBuffer = std::move(separated);
    switchPlayingVersion();
}

bool LocalTrackSource::isPlayingSuppressedVersion() const {
    return m_scheduledBuffer && m_scheduledBuffer == m_suppressedBuffer;
}

bool LocalTrackSource::scheduleFrom(std::shared_ptr<const audio::PcmBuffer> buffer,
                                    std::uint32_t startFrame) {
    const std::uint32_t length = buffer->frameLength();
    if (startFrame >= length) {
        return false;
    }
    const std::int64_t generation = ++m_scheduleGeneration;
    m_scheduledBuffer = buffer;
    // The node is a member, so its completions never outlive the source.
    m_player.scheduleSegment(std::move(buffer), startFrame, length - startFrame,
                             [this, generation] { segmentPlayedBack(generation); });
    return true;
}

void LocalTrackSource::segmentPlayedBack(std::int64_t generation) {
    // Segments cut short by a stop or a seek belong to an older generation.
    if (generation == m_scheduleGeneration) {
        m_finished = true;
    }
}

void LocalTrackSource::startEngineIfStopped() {
    if (!m_engine->isRunning()) {
        m_engine->prepare();
        m_engine->start();
    }
}

void LocalTrackSource::play() {
    if (!m_originalBuffer || !m_attached) {
        return;
    }
    m_finished = false;
    m_segmentStartFrame = 0;
    m_player.stop();
    if (auto buffer = activeBuffer()) {
        scheduleFrom(std::move(buffer), 0);
    }
    startEngineIfStopped();
    m_player.play();
}

double LocalTrackSource::currentTime() const {
    return positionAt(m_engine->clockSeconds()).value_or(0.0);
}

std::optional<double> LocalTrackSource::positionAt(double clockSeconds) const {
    if (!m_originalBuffer) {
        return std::nullopt;
    }
    std::int64_t frame = m_segmentStartFrame;
    if (const auto playerTime = m_player.audibleTimeAt(clockSeconds)) {
        frame += playerTime->sampleTime;
    }
    return static_cast<double>(frame) / m_originalBuffer->sampleRate();
}

void LocalTrackSource::seek(double seconds) {
    if (!m_originalBuffer) {
        return;
    }
    const std::int64_t length = m_originalBuffer->frameLength();
    const bool wasPlaying = m_player.isPlaying();
    m_player.stop();
    m_finished = false;
    // The last frame, not the length: a seek always leaves something to play.
    const std::int64_t startFrame =
        length == 0 ? 0 : clampedFrame(seconds * m_originalBuffer->sampleRate(), length - 1);
    m_segmentStartFrame = startFrame;
    if (auto buffer = activeBuffer()) {
        if (!scheduleFrom(std::move(buffer), static_cast<std::uint32_t>(startFrame))) {
            m_finished = true;
        }
    }
    if (!wasPlaying) {
        return;
    }
    startEngineIfStopped();
    m_player.play();
}

void LocalTrackSource::pause() {
    m_player.pause();
}

void LocalTrackSource::resume() {
    startEngineIfStopped();
    m_player.play();
}

void LocalTrackSource::stop() {
    ++m_scheduleGeneration;
    ++m_trackGeneration;
    m_player.stop();
    if (m_attached) {
        m_engine->detach(m_player);
        m_attached = false;
    }
    m_originalBuffer.reset();
    m_suppressedBuffer.reset();
    m_scheduledBuffer.reset();
    m_separating = false;
    m_separationFailed = false;
    m_canSuppress = false;
    m_finished = false;
    m_segmentStartFrame = 0;
    m_unavailableReason.reset();
}

void LocalTrackSource::setVocalSuppressionEnabled(bool enabled) {
    if (enabled == m_vocalSuppressionEnabled) {
        return;
    }
    m_vocalSuppressionEnabled = enabled;
    rescheduleForSuppressionChange();
}

void LocalTrackSource::rescheduleForSuppressionChange() {
    if (!m_originalBuffer || !m_player.isPlaying()) {
        return;
    }
    // Switching at the very end finishes the track.
    if (currentTime() * m_originalBuffer->sampleRate() >=
        static_cast<double>(m_originalBuffer->frameLength())) {
        m_finished = true;
        return;
    }
    switchPlayingVersion();
}

void LocalTrackSource::switchPlayingVersion() {
    // A change while paused waits for the next play or seek.
    if (!m_scheduledBuffer || !m_player.isPlaying()) {
        return;
    }
    auto wanted = activeBuffer();
    if (wanted && wanted != m_scheduledBuffer && m_player.replaceBuffer(m_scheduledBuffer, wanted)) {
        // Both versions have the same length, so the track goes on from the very frame it had reached.
        m_scheduledBuffer = std::move(wanted);
    }
}

} // namespace vocalyte
