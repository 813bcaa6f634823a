#pragma once

#include "platform/audio/PlayerNode.h"
#include "platform/music/CatalogueTrack.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

namespace vocalyte::audio {
class AudioEngine;
class PcmBuffer;
class WorkerPool;
} // namespace vocalyte::audio

namespace vocalyte::net {
class HttpSession;
}

namespace vocalyte::music {

/// Whether the music player is producing sound.
enum class PlaybackStatus { stopped, playing, paused };

/// The application's music player: plays one catalogue track, its preview audio fetched over HTTP and
/// decoded in the background, through an output of its own. Main thread only.
class PreviewPlayer {
public:
    /// A player on `engine`, which it starts when it plays, fetching previews through `http` and decoding
    /// them on `workers`, which must outlive the player; tests pass an engine on a simulated device.
    PreviewPlayer(std::shared_ptr<audio::AudioEngine> engine, net::HttpSession& http,
                  audio::WorkerPool& workers);
    ~PreviewPlayer();
    PreviewPlayer(const PreviewPlayer&) = delete;
    PreviewPlayer& operator=(const PreviewPlayer&) = delete;

    /// Replaces the queue by the one catalogue track `item`; stops what plays.
    void setQueue(const CatalogueTrack& item);
    /// Fetches and decodes the queued track's preview. False when nothing is queued, the track has no
    /// preview or its audio cannot be fetched or decoded; true at once when it is already prepared.
    QCoro::Task<bool> prepareToPlay();
    /// Plays from the current position, preparing first when needed. False when that fails.
    QCoro::Task<bool> play();
    /// Holds the position.
    void pause();
    /// Stops and rewinds; the queue stays.
    void stop();

    /// Seconds into the track as heard now; 0 when nothing is prepared.
    double playbackTime() const;
    /// Seconds into the track as heard at `clockSeconds` on the engine's clock.
    double playbackTimeAt(double clockSeconds) const;
    /// Moves within the prepared track (clamped to it); a playing player goes on from there.
    void setPlaybackTime(double seconds);
    /// Becomes stopped by itself once the track has played to its end.
    PlaybackStatus playbackStatus() const { return m_status; }

private:
    void scheduleFromPosition();
    void playedToEnd(std::int64_t generation);

    std::shared_ptr<audio::AudioEngine> m_engine;
    net::HttpSession& m_http;
    audio::WorkerPool& m_workers;
    audio::PlayerNode m_node;
    std::optional<CatalogueTrack> m_queue;
    std::shared_ptr<const audio::PcmBuffer> m_track;
    /// Frame of the track at which the scheduled material begins.
    std::int64_t m_segmentStartFrame = 0;
    bool m_scheduled = false;
    /// Identifies the latest scheduling, so that completions of cut-short segments are ignored.
    std::int64_t m_generation = 0;
    PlaybackStatus m_status = PlaybackStatus::stopped;
    std::shared_ptr<PreviewPlayer*> m_alive;
};

} // namespace vocalyte::music
