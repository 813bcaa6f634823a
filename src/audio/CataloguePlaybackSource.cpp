/*
 * Plays one catalogue track on the music player. prepare looks the song up, queues the first
 * result and readies the player, and play then starts it in the background. Flags record whether
 * the track is prepared and started, while m_alive and the stop counter let suspended coroutines
 * notice that the source is gone or has stopped. stop resets all of this, so play does nothing
 * until prepare succeeds again.
 */
#include "audio/CataloguePlaybackSource.h"

#include "library/Song.h"
#include "platform/music/PreviewPlayer.h"

namespace vocalyte {

QString CataloguePlaybackSource::loadingFailedSentence() {
    return QStringLiteral("This Apple Music track couldn't be loaded. Check your connection and that you're "
                          "signed in with an active Apple Music subscription, or pick a bundled song.");
}

CataloguePlaybackSource::CataloguePlaybackSource(music::PreviewPlayer& player, music::Catalogue catalogue)
    : m_player(player)
    , m_catalogue(std::move(catalogue))
    , m_alive(std::make_shared<CataloguePlaybackSource*>(this)) {}

CataloguePlaybackSource::~CataloguePlaybackSource() = default;

double CataloguePlaybackSource::currentTime() const {
    return m_player.playbackTime();
}

// Null until a play has really started, even when the player already reports a time.
std::optional<double> CataloguePlaybackSource::positionAt(double clockSeconds) const {
    if (!m_started) {
        return std::nullopt;
    }
    return m_player.playbackTimeAt(clockSeconds);
}

bool CataloguePlaybackSource::isFinished() const {
    if (!m_started) {
        return false;
    }
    if (m_player.playbackStatus() == music::PlaybackStatus::stopped) {
        return true;
    }
    // The 0.75 s margin ends the track early: a 30 s duration counts as finished from 29.25 s. A
    // missing or zero duration leaves only the stopped status.
    return m_trackDuration && *m_trackDuration > 0 && m_player.playbackTime() >= *m_trackDuration - 0.75;
}

QCoro::Task<> CataloguePlaybackSource::prepare(const Song& song) {
    // Cleared first so that the previous song's reason never sticks. A song with no catalogue
    // identifier returns with no reason and nothing queued.
    m_unavailableReason.reset();
    const std::optional<QString> id = song.catalogueId();
    if (!id) {
        co_return;
    }
    const std::weak_ptr<CataloguePlaybackSource*> alive = m_alive;

    const music::CatalogueResult answer = co_await m_catalogue.lookup(*id);
    // The source may have been destroyed during the lookup, and its members must not be touched
    // then.
    if (alive.expired()) {
        co_return;
    }
    const auto& tracks = answer.songs;
    // A failed lookup gives a reason; an empty result returns without one.
    if (!tracks) {
        m_prepared = false;
        m_unavailableReason = loadingFailedSentence();
        co_return;
    }
    if (tracks->empty()) {
        co_return;
    }
    const music::CatalogueTrack& track = tracks->front();
    m_trackDuration = track.duration;

    m_player.setQueue(track);
    const bool ready = co_await m_player.prepareToPlay();
    if (alive.expired()) {
        co_return;
    }
    if (!ready) {
        m_prepared = false;
        m_unavailableReason = loadingFailedSentence();
        co_return;
    }
    m_prepared = true;
}

void CataloguePlaybackSource::play() {
    if (m_prepared) {
        playInBackground(true);
    }
}

void CataloguePlaybackSource::resume() {
    playInBackground(false);
}

QCoro::Task<> CataloguePlaybackSource::playInBackground(bool startsTrack) {
    const std::weak_ptr<CataloguePlaybackSource*> alive = m_alive;
    const std::int64_t stopCount = m_stopCount;
    const bool playing = co_await m_player.play();
    // Only a play begun after the last stop marks the track started. If 3 is captured and a stop
    // raises the count to 4, the late success is ignored.
    if (startsTrack && playing && !alive.expired() && stopCount == m_stopCount) {
        m_started = true;
    }
}

void CataloguePlaybackSource::stop() {
    ++m_stopCount;
    m_player.stop();
    m_prepared = false;
    m_started = false;
    m_trackDuration.reset();
}

void CataloguePlaybackSource::seek(double seconds) {
    // Negative positions go to 0.
    m_player.setPlaybackTime(seconds >= 0 ? seconds : 0);
}

void CataloguePlaybackSource::pause() {
    m_player.pause();
}

} // namespace vocalyte
