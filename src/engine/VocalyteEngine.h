#pragma once

#include "audio/MicController.h"
#include "engine/ScoringMatrix.h"
#include "engine/VoiceScoringMatrix.h"
#include "game/Emotion.h"
#include "game/TurnResult.h"
#include "game/VoiceReading.h"
#include "library/LyricLine.h"
#include "platform/audio/SteadyClock.h"
#include "vision/CameraController.h"
#include "vision/EmotionFusion.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace vocalyte {

class EmotionAnalyzing;
class PlaybackSource;
class Song;
namespace audio {
class AudioEngine;
}
namespace files {
class Resources;
}
namespace net {
class HttpSession;
}

/// Runs one sung turn: loads the lyrics, plays the backing track, runs camera and microphone,
/// keeps the live readings and both running scores, and ends when the track ends or the singer
/// ends it. Main thread only.
///
/// Properties notify only on a real change, except the readings and the score matrices, which
/// notify on every write.
class VocalyteEngine : public QObject {
    Q_OBJECT
public:
    /// Everything the engine runs on; tests put simulated devices and local services in.
    struct Services {
        /// Captures the microphone and plays local tracks.
        std::shared_ptr<audio::AudioEngine> audioEngine;
        CameraController::Platform camera;
        /// Makes a source for bundled and imported songs.
        std::function<std::shared_ptr<PlaybackSource>()> makeLocalSource;
        /// Makes a source for catalogue songs.
        std::function<std::shared_ptr<PlaybackSource>()> makeCatalogueSource;
        /// Asks the online services for a song's timed lyrics.
        std::function<QCoro::Task<LyricLines>(const Song&)> fetchOnlineLyrics;
        MicController::MediaClock microphoneClock = &audio::steadyClockSeconds;
        /// Where bundled songs and their lyrics are found; must outlive the engine.
        const files::Resources* resources = nullptr;
        /// Reads the singer's expression from the camera; loaded once by the program and shared by every
        /// window's engine.
        std::shared_ptr<EmotionAnalyzing> emotionAnalyzer;
    };

    static constexpr int clockIntervalMilliseconds = 50;

    explicit VocalyteEngine(Services services, QObject* parent = nullptr);
    ~VocalyteEngine() override;

    const EmotionReading& currentReading() const { return m_currentReading; }
    const VoiceReading& currentVoice() const { return m_currentVoice; }
    const ScoringMatrix& score() const { return m_score; }
    const VoiceScoringMatrix& voiceScore() const { return m_voiceScore; }
    bool isPerforming() const { return m_isPerforming; }
    bool isPaused() const { return m_isPaused; }
    std::optional<qint64> currentLyricIndex() const { return m_currentLyricIndex; }
    double elapsed() const { return m_elapsed; }
    bool didFinish() const { return m_didFinish; }
    std::optional<QString> playbackWarning() const { return m_playbackWarning; }
    const LyricLines& lyrics() const { return m_lyrics; }
    CameraController& camera() const { return *m_camera; }
    MicController& mic() const { return *m_mic; }
    const std::shared_ptr<PlaybackSource>& playback() const { return m_playback; }
    bool canSuppressVocals() const { return m_canSuppressVocals; }
    bool vocalSuppressed() const { return m_vocalSuppressed; }
    Song* song() const;
    const EmotionFusion& fusion() const { return m_fusion; }

    /// Starts a turn for `song`; returns once the track plays. A stop or another start while the
    /// source prepares abandons this start: nothing is then started for it.
    QCoro::Task<> start(Song& song);
    /// Cancels the turn and shuts capture and playback down.
    void stop();
    /// Ends the turn as finished (also when the singer ends early); the camera keeps running.
    void finish();
    void togglePause();
    void seek(double seconds);
    /// Switches the lead vocal off or on, when the current source can.
    void setVocalSuppressed(bool suppressed);

    /// One step of the clock: follows the track's position and lyric line, and finishes the turn
    /// when the track has ended.
    void tick();
    /// Takes one expression reading from the camera into the live reading and the face score.
    void takeExpressionReading(const EmotionReading& reading);
    /// Takes one voice reading from the microphone into the live reading and the voice score. Its song
    /// time is the position heard when its window was sung (`sungAt`, on the audio engine's clock) while
    /// the track plays, else the elapsed time.
    void takeVoiceReading(const VoiceReading& reading, std::optional<double> sungAt = std::nullopt);

    /// The length the song is estimated at from its lyrics and the time sung, in seconds.
    double estimatedDuration() const { return estimatedDuration(m_lyrics, m_elapsed); }
    /// The length the progress bar spans, in seconds: the track's own where the source knows it (a seek
    /// past it would end the turn), else the estimate.
    double progressLength() const;
    /// True when some lyric line reads differently in Latin script.
    bool hasNonLatinLyrics() const { return hasNonLatinLyrics(m_lyrics); }
    TurnResult turnResult() const { return turnResult(m_score, m_voiceScore); }
    /// The index of the line being sung at `seconds`; none before the first line.
    std::optional<qint64> lyricIndex(double seconds) const { return lyricIndex(m_lyrics, seconds); }

    static double estimatedDuration(const LyricLines& lyrics, double elapsed);
    static bool hasNonLatinLyrics(const LyricLines& lyrics);
    static TurnResult turnResult(const ScoringMatrix& score, const VoiceScoringMatrix& voiceScore);
    /// Walks `lyrics` in stored order to the last line before the first one later than `seconds`.
    static std::optional<qint64> lyricIndex(const LyricLines& lyrics, double seconds);

Q_SIGNALS:
    void currentReadingChanged();
    void currentVoiceChanged();
    void scoreChanged();
    void voiceScoreChanged();
    void isPerformingChanged();
    void isPausedChanged();
    void currentLyricIndexChanged();
    void elapsedChanged();
    void didFinishChanged();
    void playbackWarningChanged();
    void lyricsChanged();
    void canSuppressVocalsChanged();
    void vocalSuppressedChanged();
    void songChanged();

private:
    std::shared_ptr<PlaybackSource> makeSource(const Song& song) const;
    static QCoro::Task<> fetchLyricsOnline(QPointer<VocalyteEngine> engine, QPointer<Song> song);
    void resetTurnState();
    void startClock();
    void stopClock();
    void stopMicrophone();

    void setCurrentReading(const EmotionReading& reading);
    void setCurrentVoice(const VoiceReading& reading);
    void setScore(const ScoringMatrix& score);
    void setVoiceScore(const VoiceScoringMatrix& score);
    void setPerforming(bool performing);
    void setPaused(bool paused);
    void setCurrentLyricIndex(std::optional<qint64> index);
    void setElapsed(double seconds);
    void setDidFinish(bool finished);
    void setPlaybackWarning(const std::optional<QString>& warning);
    void setLyrics(const LyricLines& lyrics);
    void setCanSuppressVocals(bool canSuppress);
    void setSong(Song* song);

    Services m_services;
    EmotionReading m_currentReading = EmotionReading::neutral();
    VoiceReading m_currentVoice;
    ScoringMatrix m_score;
    VoiceScoringMatrix m_voiceScore;
    bool m_isPerforming = false;
    bool m_isPaused = false;
    std::optional<qint64> m_currentLyricIndex;
    double m_elapsed = 0.0;
    bool m_didFinish = false;
    std::optional<QString> m_playbackWarning;
    LyricLines m_lyrics;
    std::unique_ptr<MicController> m_mic;
    std::unique_ptr<CameraController> m_camera;
    std::shared_ptr<PlaybackSource> m_playback;
    bool m_canSuppressVocals = false;
    bool m_vocalSuppressed = false;
    QPointer<Song> m_song;
    QTimer* m_clock = nullptr;
    EmotionFusion m_fusion;
    /// Grows with every start and stop, so a start resumed after its prepare knows it was superseded.
    quint64 m_startGeneration = 0;
};

} // namespace vocalyte
