#pragma once

#include "audio/PlaybackSource.h"
#include "platform/music/Catalogue.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vocalyte::music {
class PreviewPlayer;
}

namespace vocalyte {

/// Plays a catalogue track through the application's music player, outside our own audio engine, so it
/// offers no vocal suppression. When the track cannot be played it says why in `unavailableReason`.
/// Main thread only.
class CataloguePlaybackSource final : public PlaybackSource {
public:
    static QString loadingFailedSentence();

    /// Plays through `player` (which must outlive the source) what `catalogue` has under the song's
    /// identifier. The catalogue's previews play for everyone, so no playback right is asked for.
    CataloguePlaybackSource(music::PreviewPlayer& player, music::Catalogue catalogue);
    ~CataloguePlaybackSource() override;

    double currentTime() const override;
    std::optional<double> positionAt(double clockSeconds) const override;
    MicrophoneMode microphoneMode() const override { return MicrophoneMode::afterPrepare; }
    /// True once started and either the player has stopped by itself or it is within 0.75 s of the
    /// catalogue duration.
    bool isFinished() const override;
    std::optional<QString> unavailableReason() const override { return m_unavailableReason; }

    QCoro::Task<> prepare(const Song& song) override;
    /// Returns at once; `isStarted` becomes true once the player has started.
    void play() override;
    void stop() override;
    void seek(double seconds) override;
    void pause() override;
    /// Returns at once; a failure to play on is dropped.
    void resume() override;

    bool isPrepared() const { return m_prepared; }
    bool isStarted() const { return m_started; }
    std::optional<double> trackDuration() const { return m_trackDuration; }

private:
    QCoro::Task<> playInBackground(bool startsTrack);

    music::PreviewPlayer& m_player;
    music::Catalogue m_catalogue;
    bool m_prepared = false;
    bool m_started = false;
    std::optional<double> m_trackDuration;
    std::optional<QString> m_unavailableReason;
    /// Changed by every stop, so that a play still under way when the source stops does not start it.
    std::int64_t m_stopCount = 0;
    /// Expires with the source; checked after every suspension.
    std::shared_ptr<CataloguePlaybackSource*> m_alive;
};

} // namespace vocalyte
