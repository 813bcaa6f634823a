#include "audio/LocalTrackSource.h"

#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/files/FileReference.h"
#include "platform/files/Resources.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

QFuture<std::optional<audio::AudioFile>> decodeInBackground(const QString& path) {
    auto promise = std::make_shared<QPromise<std::optional<audio::AudioFile>>>();
    QFuture<std::optional<audio::AudioFile>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path] {
        // Runs on a pool thread; blocks while decoding.
        promise->addResult(audio::AudioFile::read(path));
        promise->finish();
    });
    return future;
}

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
                                   const files::Resources& resources)
    : m_engine(std::move(engine))
    , m_separator(std::move(separator))
    , m_resourceFiles(resources)
    , m_alive(std::make_shared<LocalTrackSource*>(this)) {}

LocalTrackSource::~LocalTrackSource() = default;

std::optional<QString> LocalTrackSource::resolveAudioPath(const Song& song) const {
    if (song.sourceKind() == SourceKind::imported) {
        if (const auto fileReference = song.importedBookmark()) {
            if (auto path = files::FileReference::resolve(*fileReference)) {
                return path;
            }
        }
    }
    return m_resourceFiles.path(song.audioFileName(), song.audioFileExtension());
}

QCoro::Task<> LocalTrackSource::prepare(const Song& song) {
    const std::optional<QString> path = resolveAudioPath(song);
    if (!path) {
        co_return;
    }
    // A stop while decoding changes the generation; the decoded track is then dropped.
    const std::int64_t generation = m_scheduleGeneration;
    const std::weak_ptr<LocalTrackSource*> alive = m_alive;
    const std::optional<audio::AudioFile> file = co_await decodeInBackground(*path);
    if (alive.expired() || generation != m_scheduleGeneration || !file) {
        co_return;
    }
    m_originalBuffer = file->buffer();
    m_suppressedBuffer.reset();
    m_canSuppress = m_originalBuffer->channelCount() > 1;
    m_engine->attach(m_player);
    m_attached = m_engine->isAttached(m_player);
}

std::shared_ptr<const audio::PcmBuffer> LocalTrackSource::activeBuffer() {
    if (m_vocalSuppressionEnabled) {
        if (m_suppressedBuffer) {
            return m_suppressedBuffer;
        }
        if (m_originalBuffer) {
            m_suppressedBuffer = m_separator->separate(*m_originalBuffer);
            if (m_suppressedBuffer) {
                return m_suppressedBuffer;
            }
        }
    }
    return m_originalBuffer;
}

bool LocalTrackSource::scheduleFrom(std::shared_ptr<const audio::PcmBuffer> buffer,
                                    std::uint32_t startFrame) {
    const std::uint32_t length = buffer->frameLength();
    if (startFrame >= length) {
        return false;
    }
    const std::int64_t generation = ++m_scheduleGeneration;
    QObject* const mainThread = QCoreApplication::instance();
    std::weak_ptr<LocalTrackSource*> alive = m_alive;
    m_player.scheduleSegment(std::move(buffer), startFrame, length - startFrame,
                             [mainThread, alive = std::move(alive), generation] {
                                 // Runs on the audio thread: only hands the completion to the main thread.
                                 QMetaObject::invokeMethod(
                                     mainThread,
                                     [alive, generation] {
                                         if (const auto source = alive.lock()) {
                                             (*source)->segmentPlayedBack(generation);
                                         }
                                     },
                                     Qt::QueuedConnection);
                             });
    return true;
}

void LocalTrackSource::segmentPlayedBack(std::int64_t generation) {
    // Segments cut short by a stop, a seek or a suppression change belong to an older generation.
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
    if (auto buffer = activeBuffer()) {
        scheduleFrom(std::move(buffer), 0);
    }
    startEngineIfStopped();
    m_player.play();
}

double LocalTrackSource::currentTime() const {
    if (!m_originalBuffer) {
        return 0;
    }
    const double rate = m_originalBuffer->sampleRate();
    std::int64_t frame = m_segmentStartFrame;
    if (const auto playerTime = m_player.lastRenderTime()) {
        frame += playerTime->sampleTime;
    }
    return static_cast<double>(frame) / rate;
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
    if (!m_engine->isRunning()) {
        m_engine->start();
    }
    m_player.play();
}

void LocalTrackSource::pause() {
    m_player.pause();
}

void LocalTrackSource::resume() {
    if (!m_engine->isRunning()) {
        m_engine->start();
    }
    m_player.play();
}

void LocalTrackSource::stop() {
    ++m_scheduleGeneration;
    m_player.stop();
    if (m_attached) {
        m_engine->detach(m_player);
        m_attached = false;
    }
    m_originalBuffer.reset();
    m_suppressedBuffer.reset();
    m_canSuppress = false;
    m_finished = false;
    m_segmentStartFrame = 0;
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
    const double frames = currentTime() * m_originalBuffer->sampleRate();
    m_player.stop();
    // Here the end itself is allowed: switching at the very end finishes the track.
    const std::int64_t startFrame = clampedFrame(frames, m_originalBuffer->frameLength());
    m_segmentStartFrame = startFrame;
    if (auto buffer = activeBuffer()) {
        if (!scheduleFrom(std::move(buffer), static_cast<std::uint32_t>(startFrame))) {
            m_finished = true;
        }
    }
    m_player.play();
}

} // namespace vocalyte
