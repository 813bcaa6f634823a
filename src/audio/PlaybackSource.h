#pragma once

#include "audio/MicrophoneMode.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vocalyte {

class Song;

/// Where the backing track of a turn comes from. The engine owns one source per turn through a shared
/// handle. Every operation is called on the main thread and none of them raises: a source that cannot play
/// says so through `unavailableReason` or simply stays silent.
class PlaybackSource {
public:
    virtual ~PlaybackSource() = default;

    /// Seconds from the start of the track as the listener hears it now; 0 before anything is loaded.
    virtual double currentTime() const = 0;
    /// The position in seconds that was heard at `clockSeconds` on the audio engine's clock (the media
    /// clock), within the current run of playing; none when the source cannot tell.
    virtual std::optional<double> positionAt(double clockSeconds) const = 0;
    virtual MicrophoneMode microphoneMode() const = 0;
    /// True once the track has played to its end.
    virtual bool isFinished() const = 0;
    /// The length of the prepared track in seconds; none when the source cannot tell.
    virtual std::optional<double> duration() const { return std::nullopt; }
    /// A sentence for the user when the track cannot be played; absent when all is well.
    virtual std::optional<QString> unavailableReason() const { return std::nullopt; }

    /// Loads what the track needs before `play`. Reads everything it needs from `song` before it first
    /// suspends, so the song only has to outlive the call itself.
    virtual QCoro::Task<> prepare(const Song& song) = 0;
    /// Starts from the beginning of the prepared track; does nothing when nothing is prepared.
    virtual void play() = 0;
    /// Stops and releases what `prepare` loaded; harmless when repeated.
    virtual void stop() = 0;
    /// Moves to `seconds` (at least 0); a paused source stays paused.
    virtual void seek(double seconds) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;

protected:
    PlaybackSource() = default;
    PlaybackSource(const PlaybackSource&) = delete;
    PlaybackSource& operator=(const PlaybackSource&) = delete;
};

} // namespace vocalyte
