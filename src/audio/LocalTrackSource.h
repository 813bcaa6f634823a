#pragma once

#include "audio/PlaybackSource.h"
#include "audio/VocalSeparating.h"
#include "audio/VocalSuppressing.h"
#include "platform/audio/PlayerNode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vocalyte::audio {
class AudioEngine;
class PcmBuffer;
class WorkerPool;
} // namespace vocalyte::audio

namespace vocalyte::files {
class Resources;
}

namespace vocalyte {

/// Plays a bundled or imported song from memory on the microphone's audio engine, and can swap in a
/// centre-cancelled copy of the track to take the lead vocal out. Main thread only; a track that cannot
/// be loaded leaves the source silent (time 0, never finished), and says so when an imported song's
/// file is gone. Decoding and the centre cancellation run on the worker pool's threads.
class LocalTrackSource final : public PlaybackSource, public VocalSuppressing {
public:
    /// Plays on `engine` (shared, never stopped here) through a player node of its own; bundled
    /// tracks are looked up in `resources`; decoding and centre cancellation run on `workers`. Both must
    /// outlive the source.
    LocalTrackSource(std::shared_ptr<audio::AudioEngine> engine, std::unique_ptr<VocalSeparating> separator,
                     const files::Resources& resources, audio::WorkerPool& workers);
    ~LocalTrackSource() override;

    double currentTime() const override;
    std::optional<double> positionAt(double clockSeconds) const override;
    MicrophoneMode microphoneMode() const override { return MicrophoneMode::beforePrepare; }
    bool isFinished() const override { return m_finished; }
    /// Known once a track is decoded.
    std::optional<double> duration() const override;
    /// Set by `prepare` when the file of an imported song can no longer be found.
    std::optional<QString> unavailableReason() const override { return m_unavailableReason; }

    /// Decodes the whole file off the main thread; the state changes once decoding is done, on the main
    /// thread, unless the source was stopped meanwhile.
    QCoro::Task<> prepare(const Song& song) override;
    void play() override;
    void stop() override;
    void seek(double seconds) override;
    void pause() override;
    void resume() override;

    bool canSuppress() const override { return m_canSuppress; }
    bool vocalSuppressionEnabled() const override { return m_vocalSuppressionEnabled; }
    /// A change while playing continues from the same position in the other version of the track; the
    /// centre-cancelled copy is made in the background on first need, and the original plays on until
    /// it is ready.
    void setVocalSuppressionEnabled(bool enabled) override;
    /// Whether the centre-cancelled copy is what plays (or would play) now.
    bool isPlayingSuppressedVersion() const;

private:
    std::optional<QString> resolveAudioPath(const Song& song) const;
    /// The version to schedule now: the centre-cancelled copy when suppression is on and it is ready.
    std::shared_ptr<const audio::PcmBuffer> activeBuffer();
    /// Starts making the centre-cancelled copy when suppression is on and it has not been made.
    void requestSuppressedVersion();
    QCoro::Task<> makeSuppressedVersion();
    /// Schedules `buffer` from `startFrame` to its end; false, scheduling nothing, when the start is not
    /// inside the buffer.
    bool scheduleFrom(std::shared_ptr<const audio::PcmBuffer> buffer, std::uint32_t startFrame);
    void segmentPlayedBack(std::int64_t generation);
    void rescheduleForSuppressionChange();
    void switchPlayingVersion();
    void startEngineIfStopped();

    std::shared_ptr<audio::AudioEngine> m_engine;
    audio::PlayerNode m_player;
    std::shared_ptr<const VocalSeparating> m_separator;
    const files::Resources& m_resourceFiles;
    audio::WorkerPool& m_workers;
    std::shared_ptr<const audio::PcmBuffer> m_originalBuffer;
    std::shared_ptr<const audio::PcmBuffer> m_suppressedBuffer;
    /// The buffer of the scheduled segment.
    std::shared_ptr<const audio::PcmBuffer> m_scheduledBuffer;
    bool m_separating = false;
    /// The separator had nothing to give for this track.
    bool m_separationFailed = false;
    bool m_canSuppress = false;
    std::int64_t m_segmentStartFrame = 0;
    bool m_finished = false;
    bool m_attached = false;
    std::int64_t m_scheduleGeneration = 0;
    /// Changes with every track loaded or released, so that late background work is dropped.
    std::int64_t m_trackGeneration = 0;
    bool m_vocalSuppressionEnabled = false;
    std::optional<QString> m_unavailableReason;
    /// Expires with the source; decoding and separation check it before touching the source.
    std::shared_ptr<LocalTrackSource*> m_alive;
};

} // namespace vocalyte
