/*
 * Plays the preview of one queued catalogue track. prepareToPlay fetches the preview over HTTP
 * under a size cap, decodes it on a worker thread and attaches the player node to the engine. play
 * then schedules the buffer from the current frame and starts the engine when it is not running.
 * The position is a start frame plus the node's sample time, so pause, seek and stop only adjust
 * that frame and reschedule. A generation counter, bumped by every stop, seek and schedule, lets a
 * late completion tell whether its segment is still current. After each suspension a weak copy of
 * m_alive is checked, since the player may be destroyed while a fetch or decode waits.
 */
#include "platform/music/PreviewPlayer.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/WorkerPool.h"
#include "platform/net/HttpSession.h"

#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vocalyte::music {

namespace {

// Previews are half a minute of compressed audio; anything far larger is not one.
constexpr qint64 maximumPreviewBytes = 32 * 1024 * 1024;

/// Runs on a background thread.
std::optional<audio::AudioFile> decode(const QByteArray& encoded) {
    // The decoder reads files, so the fetched audio goes through a private temporary file.
    QTemporaryFile file;
    // Every byte must be written and flushed before the decoder opens the file by name; the file
    // goes away when it leaves scope, after the read.
    if (!file.open() || file.write(encoded) != encoded.size() || !file.flush()) {
        return std::nullopt;
    }
    return audio::AudioFile::read(file.fileName());
}

} // namespace

PreviewPlayer::PreviewPlayer(std::shared_ptr<audio::AudioEngine> engine, net::HttpSession& http,
                             audio::WorkerPool& workers)
    : m_engine(std::move(engine))
    , m_http(http)
    , m_workers(workers)
    , m_alive(std::make_shared<PreviewPlayer*>(this)) {}

PreviewPlayer::~PreviewPlayer() = default;

void PreviewPlayer::setQueue(const CatalogueTrack& item) {
    stop();
    // Detaching before dropping the buffer leaves the engine nothing of the old track; only a
    // later successful prepare attaches the node again.
    if (m_engine->isAttached(m_node)) {
        m_engine->detach(m_node);
    }
    m_track.reset();
    m_queue = item;
}

QCoro::Task<bool> PreviewPlayer::prepareToPlay() {
    if (m_track) {
        co_return true;
    }
    if (!m_queue || !m_queue->previewUrl) {
        co_return false;
    }
    // A copy, so that after each wait a queue replaced by setQueue shows up as a mismatch and this
    // call gives false instead of installing stale audio.
    const CatalogueTrack item = *m_queue;
    const QUrl url = *item.previewUrl;
    // The address comes from the catalogue: only the web is fetched, never local files.
    if (url.scheme() != u"https" && url.scheme() != u"http") {
        co_return false;
    }
    const std::weak_ptr<PreviewPlayer*> alive = m_alive;
    net::GetOptions options;
    options.maximumBytes = maximumPreviewBytes;
    const net::GetResult result = co_await m_http.get(url, options);
    if (alive.expired() || m_queue != item) {
        co_return false;
    }
    // Another prepare of the same track may have finished while this one waited; its buffer is
    // kept.
    if (m_track) {
        co_return true;
    }
    if (!result.answer || result.answer->status < 200 || result.answer->status > 299) {
        co_return false;
    }
    // Named before the suspension: temporaries inside a co_await expression do not always live long enough.
    std::function<std::optional<audio::AudioFile>()> decodePreview = [encoded = result.answer->body] {
        return decode(encoded);
    };
    const std::optional<audio::AudioFile> file = co_await m_workers.run(std::move(decodePreview));
    if (alive.expired() || m_queue != item) {
        co_return false;
    }
    if (m_track) {
        co_return true;
    }
    if (!file) {
        co_return false;
    }
    // A fresh buffer starts at frame zero and unscheduled, and the node is attached only once
    // decoding has succeeded.
    m_track = file->buffer();
    m_segmentStartFrame = 0;
    m_scheduled = false;
    m_engine->attach(m_node);
    co_return true;
}

QCoro::Task<bool> PreviewPlayer::play() {
    if (!m_track) {
        const std::weak_ptr<PreviewPlayer*> alive = m_alive;
        const bool prepared = co_await prepareToPlay();
        if (alive.expired() || !prepared) {
            co_return false;
        }
    }
    if (m_status == PlaybackStatus::playing) {
        co_return true;
    }
    // A paused player is still scheduled and simply resumes; after a stop, the end, or a seek
    // while not playing, the remainder is scheduled anew.
    if (!m_scheduled) {
        // A track that has played to its end starts again.
        if (m_segmentStartFrame >= m_track->frameLength()) {
            m_segmentStartFrame = 0;
        }
        scheduleFromPosition();
    }
    if (!m_engine->isRunning()) {
        m_engine->prepare();
        m_engine->start();
    }
    m_node.play();
    m_status = PlaybackStatus::playing;
    co_return true;
}

void PreviewPlayer::scheduleFromPosition() {
    // Schedules from the start frame to the end, for example start 44100 of 132300 frames
    // schedules 88200; the new generation makes completions of any earlier segment stale, and
    // m_scheduled records whether the node accepted it.
    const auto startFrame = static_cast<std::uint32_t>(m_segmentStartFrame);
    const std::int64_t generation = ++m_generation;
    // The node is a member, so its completions never outlive the player.
    m_scheduled = m_node.scheduleSegment(m_track, startFrame, m_track->frameLength() - startFrame,
                                         [this, generation] { playedToEnd(generation); });
}

void PreviewPlayer::playedToEnd(std::int64_t generation) {
    // A completion from a segment cut short by stop, a seek or a newer schedule carries an older
    // generation and is ignored.
    if (generation != m_generation) {
        return;
    }
    m_node.stop();
    // Parking the position at the end makes playbackTime report the full length and makes the next
    // play start from zero.
    m_segmentStartFrame = m_track ? m_track->frameLength() : 0;
    m_scheduled = false;
    m_status = PlaybackStatus::stopped;
}

void PreviewPlayer::pause() {
    if (m_status == PlaybackStatus::playing) {
        m_node.pause();
        m_status = PlaybackStatus::paused;
    }
}

void PreviewPlayer::stop() {
    // Any completion still pending from the current segment now carries an old generation and is
    // ignored.
    ++m_generation;
    m_node.stop();
    m_segmentStartFrame = 0;
    m_scheduled = false;
    m_status = PlaybackStatus::stopped;
}

double PreviewPlayer::playbackTime() const {
    return playbackTimeAt(m_engine->clockSeconds());
}

double PreviewPlayer::playbackTimeAt(double clockSeconds) const {
    if (!m_track) {
        return 0;
    }
    // The node's sample time is added to the segment's start frame and capped at the length: start
    // 44100 plus 22050 heard, at 44100 Hz, gives 1.5 seconds.
    std::int64_t frame = m_segmentStartFrame;
    if (const auto time = m_node.audibleTimeAt(clockSeconds)) {
        frame += time->sampleTime;
    }
    frame = std::min<std::int64_t>(frame, m_track->frameLength());
    return static_cast<double>(frame) / m_track->sampleRate();
}

void PreviewPlayer::setPlaybackTime(double seconds) {
    if (!m_track) {
        return;
    }
    const double length = m_track->frameLength();
    // Seconds become a whole frame clamped to the track: 2.5 s at 44100 Hz is frame 110250 and a
    // negative time frame 0; a NaN passes the clamp unchanged and becomes 0 below.
    const double frame = std::clamp(std::floor(seconds * m_track->sampleRate()), 0.0, length);
    ++m_generation;
    m_node.stop();
    m_segmentStartFrame = static_cast<std::int64_t>(std::isnan(frame) ? 0.0 : frame);
    m_scheduled = false;
    // A paused or stopped player only takes the new position; play schedules from it later.
    if (m_status != PlaybackStatus::playing) {
        return;
    }
    // A playing player sent to the very end stops, since nothing is left to schedule.
    if (m_segmentStartFrame >= m_track->frameLength()) {
        m_status = PlaybackStatus::stopped;
        return;
    }
    scheduleFromPosition();
    m_node.play();
}

} // namespace vocalyte::music
