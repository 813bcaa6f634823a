/*
 * Drives one sung turn on the main thread. start loads the song's lyrics (online in the background
 * when none are local), resets the per-turn state, starts the camera and prepares a playback
 * source. Unless superseded meanwhile, it then starts the microphone, playback and a 50 ms clock.
 * Camera and microphone callbacks feed takeExpressionReading and takeVoiceReading, which update
 * the live readings and both scores. tick follows the track position and calls finish when the
 * track ends. A generation counter, bumped by every start and stop, tells a start resumed after
 * its prepare whether it still owns the turn.
 */
#include "engine/VocalyteEngine.h"

#include "audio/PlaybackSource.h"
#include "audio/VocalSuppressing.h"
#include "library/LyricsService.h"
#include "library/Song.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "platform/text/Transliteration.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Starting settings of the engine's single fusion; resetTurnState clears only its smoothed state,
// not these values.
EmotionFusion initialFusion() {
    EmotionFusion fusion;
    fusion.sensitivity = {
        {Emotion::happy, 1.2}, {Emotion::energetic, 1.3}, {Emotion::sad, 1.1}, {Emotion::neutral, 1.0}};
    fusion.happyModelWeight = 0.4;
    fusion.happyVisionWeight = 0.6;
    fusion.smileGate = 0.35;
    fusion.smoothingFactor = 0.45;
    return fusion;
}

// Writes the field and emits its notify signal only when the new value compares unequal, so
// rewriting the same value stays silent.
template <typename T, typename Signal>
void assignIfChanged(VocalyteEngine* engine, T& field, const T& value, Signal changed) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(engine->*changed)();
}

} // namespace

VocalyteEngine::VocalyteEngine(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_mic(std::make_unique<MicController>(m_services.audioEngine, m_services.microphoneClock))
    , m_fusion(initialFusion()) {
    // Built here, not in the initialiser list, because it moves the analyzer and camera platform
    // out of the already constructed m_services.
    m_camera = std::make_unique<CameraController>(std::move(m_services.emotionAnalyzer),
                                                  std::move(m_services.camera));
    // Gives the engine a source before any start, so stop (also called by the destructor) and the
    // other controls have one to call.
    m_playback = m_services.makeLocalSource();

    // The guarded pointer drops readings that arrive after the engine is destroyed.
    const QPointer<VocalyteEngine> self(this);
    m_camera->setOnReading([self](const EmotionReading& reading) {
        if (self) {
            self->takeExpressionReading(reading);
        }
    });
    m_mic->setOnReading([self](const VoiceReading& reading, double sungAt) {
        if (self) {
            self->takeVoiceReading(reading, sungAt);
        }
    });
}

VocalyteEngine::~VocalyteEngine() {
    stop();
}

Song* VocalyteEngine::song() const {
    return m_song.data();
}

std::shared_ptr<PlaybackSource> VocalyteEngine::makeSource(const Song& song) const {
    if (song.sourceKind() == SourceKind::catalogue) {
        return m_services.makeCatalogueSource();
    }
    return m_services.makeLocalSource();
}

QCoro::Task<> VocalyteEngine::start(Song& song) {
    // Taken before the await; any later start or stop bumps the counter, which is how this
    // coroutine learns it was superseded.
    const quint64 generation = ++m_startGeneration;
    setSong(&song);
    setLyrics(LyricsService::localLyrics(song, *m_services.resources));
    // Without local lyrics, the online lookup runs unawaited and applies its lines later only if
    // this song is still the engine's song.
    if (m_lyrics.empty()) {
        fetchLyricsOnline(this, &song);
    }
    // Runs after setLyrics because the fresh voice score copies its line times from m_lyrics.
    resetTurnState();

    m_playback = makeSource(song);
    // The local copy keeps this source alive across the await even if m_playback is replaced, so
    // it can still be stopped below.
    std::shared_ptr<PlaybackSource> source = m_playback;
    m_camera->start();
    const MicrophoneMode microphoneMode = source->microphoneMode();

    const QPointer<VocalyteEngine> self(this);
    co_await source->prepare(song);
    if (!self || generation != m_startGeneration || m_playback != source) {
        // Stopped, restarted or gone while the track loaded: start nothing for this turn.
        source->stop();
        co_return;
    }

    m_mic->start(microphoneMode == MicrophoneMode::beforePrepare);
    const auto* suppressing = dynamic_cast<const VocalSuppressing*>(source.get());
    // Stays false for sources that don't implement the interface or report they can't suppress.
    setCanSuppressVocals(suppressing && suppressing->canSuppress());
    setPlaybackWarning(source->unavailableReason());
    source->play();
    setPerforming(true);
    startClock();
}

double VocalyteEngine::progressLength() const {
    if (m_playback) {
        if (const std::optional<double> length = m_playback->duration(); length && *length > 0.0) {
            return *length;
        }
    }
    return estimatedDuration();
}

void VocalyteEngine::resetTurnState() {
    m_fusion.smoothed.clear();
    setScore(ScoringMatrix{});
    VoiceScoringMatrix voiceScore;
    voiceScore.setLyricLines(m_lyrics);
    setVoiceScore(voiceScore);
    setCurrentVoice(VoiceReading{});
    setDidFinish(false);
    setCurrentLyricIndex(std::nullopt);
    setElapsed(0.0);
    setCanSuppressVocals(false);
    setVocalSuppressed(false);
    setPaused(false);
    setPlaybackWarning(std::nullopt);
}

// Static, with guarded pointers, so nothing dangles across the await; if engine or song is gone,
// or the engine moved to another song, the lines are dropped.
QCoro::Task<> VocalyteEngine::fetchLyricsOnline(QPointer<VocalyteEngine> engine, QPointer<Song> song) {
    if (!engine || !song) {
        co_return;
    }
    const LyricLines lines = co_await engine->m_services.fetchOnlineLyrics(*song);
    if (lines.empty() || !engine || !song || engine->m_song != song) {
        co_return;
    }
    engine->setLyrics(lines);
    // Only the line times are replaced; readings already in the voice score are kept, so a turn in
    // progress isn't reset.
    engine->m_voiceScore.setLyricLines(lines);
    Q_EMIT engine->voiceScoreChanged();
    song->setLyrics(lines);
}

void VocalyteEngine::stop() {
    // Bumping the generation makes any start still waiting on its prepare stop its source and give
    // up.
    ++m_startGeneration;
    setPerforming(false);
    setPaused(false);
    stopClock();
    m_playback->stop();
    m_camera->stop();
    stopMicrophone();
}

void VocalyteEngine::finish() {
    if (!m_isPerforming) {
        return;
    }
    setPerforming(false);
    setPaused(false);
    stopClock();
    m_playback->stop();
    stopMicrophone();
    // Closes the note run still open so the last held note counts toward stability before the
    // final score is read.
    m_voiceScore.closeRun();
    Q_EMIT voiceScoreChanged();
    setDidFinish(true);
}

void VocalyteEngine::stopMicrophone() {
    if (m_mic->isRunning()) {
        m_mic->stop();
    }
}

void VocalyteEngine::togglePause() {
    if (!m_isPerforming) {
        return;
    }
    // Resuming restarts microphone, track and a fresh clock; pausing deletes the clock so no tick
    // runs, and pauses the microphone only if running.
    if (m_isPaused) {
        setPaused(false);
        m_mic->resume();
        m_playback->resume();
        startClock();
        return;
    }
    setPaused(true);
    stopClock();
    m_playback->pause();
    if (m_mic->isRunning()) {
        m_mic->pause();
    }
}

void VocalyteEngine::seek(double seconds) {
    if (!m_isPerforming) {
        return;
    }
    // NaN and negative positions become 0, e.g. seek(-3) plays from the start; elapsed time and
    // lyric line follow at once rather than at the next tick.
    const double position = std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0);
    m_playback->seek(position);
    setElapsed(position);
    setCurrentLyricIndex(lyricIndex(position));
}

void VocalyteEngine::setVocalSuppressed(bool suppressed) {
    if (m_vocalSuppressed == suppressed) {
        return;
    }
    m_vocalSuppressed = suppressed;
    Q_EMIT vocalSuppressedChanged();
    auto* suppressing = dynamic_cast<VocalSuppressing*>(m_playback.get());
    if (suppressing && suppressing->canSuppress()) {
        suppressing->setVocalSuppressionEnabled(suppressed);
    }
}

void VocalyteEngine::startClock() {
    // Deleting any earlier timer first keeps at most one clock, so ticks never run twice per
    // interval.
    stopClock();
    m_clock = new QTimer(this);
    m_clock->setInterval(clockIntervalMilliseconds);
    connect(m_clock, &QTimer::timeout, this, &VocalyteEngine::tick);
    m_clock->start();
}

void VocalyteEngine::stopClock() {
    delete m_clock;
    m_clock = nullptr;
}

void VocalyteEngine::tick() {
    if (!m_isPerforming) {
        return;
    }
    setElapsed(m_playback->currentTime());
    setCurrentLyricIndex(lyricIndex(m_elapsed));
    if (m_playback->isFinished()) {
        finish();
    }
}

std::optional<qint64> VocalyteEngine::lyricIndex(const LyricLines& lyrics, double seconds) {
    // The negated comparison also returns none for a NaN time. Example: line times 5, 10, 20 give
    // none at 3, index 1 at 12 and index 2 at 25.
    if (lyrics.empty() || !(seconds >= lyrics.front().time)) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < lyrics.size(); ++i) {
        if (lyrics[i].time > seconds) {
            return static_cast<qint64>(i - 1);
        }
    }
    return static_cast<qint64>(lyrics.size() - 1);
}

void VocalyteEngine::takeExpressionReading(const EmotionReading& reading) {
    // Readings without a face are shown unfused and never reach the fusion or the face score.
    if (!reading.faceDetected) {
        setCurrentReading(reading);
        return;
    }
    const EmotionReading fused = m_fusion.fuse(reading);
    setCurrentReading(fused);
    if (m_isPerforming && m_song) {
        m_score.record(fused, m_song->genre());
        Q_EMIT scoreChanged();
    }
}

void VocalyteEngine::takeVoiceReading(const VoiceReading& reading, std::optional<double> sungAt) {
    VoiceReading timed = reading;
    // Stamped with what the singer heard while singing it, not with the clock's last step (up to a tick
    // and the output and input latencies later).
    const auto heardThen = sungAt && m_isPerforming ? m_playback->positionAt(*sungAt) : std::nullopt;
    timed.mediaTime = heardThen.value_or(m_elapsed);
    setCurrentVoice(timed);
    if (m_isPerforming) {
        m_voiceScore.add(timed);
        Q_EMIT voiceScoreChanged();
    }
}

double VocalyteEngine::estimatedDuration(const LyricLines& lyrics, double elapsed) {
    if (!lyrics.empty()) {
        // E.g. a last line at 200 s gives 215 s; without lyrics, 100 s elapsed gives the 180 s
        // floor and 200 s gives 230 s.
        return lyrics.back().time + 15.0;
    }
    return std::max(elapsed + 30.0, 180.0);
}

bool VocalyteEngine::hasNonLatinLyrics(const LyricLines& lyrics) {
    return std::any_of(lyrics.begin(), lyrics.end(), [](const LyricLine& line) {
        const auto latin = text::toLatin(line.text);
        // A line counts only when a Latin form exists and differs from its text.
        return latin && *latin != line.text;
    });
}

TurnResult VocalyteEngine::turnResult(const ScoringMatrix& score, const VoiceScoringMatrix& voiceScore) {
    const qint64 face = score.faceScore();
    return TurnResult{voiceScore.overall(face), voiceScore.inTuneScore().value_or(0), face};
}

void VocalyteEngine::setCurrentReading(const EmotionReading& reading) {
    m_currentReading = reading;
    Q_EMIT currentReadingChanged();
}

void VocalyteEngine::setCurrentVoice(const VoiceReading& reading) {
    m_currentVoice = reading;
    Q_EMIT currentVoiceChanged();
}

void VocalyteEngine::setScore(const ScoringMatrix& score) {
    m_score = score;
    Q_EMIT scoreChanged();
}

void VocalyteEngine::setVoiceScore(const VoiceScoringMatrix& score) {
    m_voiceScore = score;
    Q_EMIT voiceScoreChanged();
}

void VocalyteEngine::setPerforming(bool performing) {
    assignIfChanged(this, m_isPerforming, performing, &VocalyteEngine::isPerformingChanged);
}

void VocalyteEngine::setPaused(bool paused) {
    assignIfChanged(this, m_isPaused, paused, &VocalyteEngine::isPausedChanged);
}

void VocalyteEngine::setCurrentLyricIndex(std::optional<qint64> index) {
    assignIfChanged(this, m_currentLyricIndex, index, &VocalyteEngine::currentLyricIndexChanged);
}

void VocalyteEngine::setElapsed(double seconds) {
    assignIfChanged(this, m_elapsed, seconds, &VocalyteEngine::elapsedChanged);
}

void VocalyteEngine::setDidFinish(bool finished) {
    assignIfChanged(this, m_didFinish, finished, &VocalyteEngine::didFinishChanged);
}

void VocalyteEngine::setPlaybackWarning(const std::optional<QString>& warning) {
    assignIfChanged(this, m_playbackWarning, warning, &VocalyteEngine::playbackWarningChanged);
}

void VocalyteEngine::setLyrics(const LyricLines& lyrics) {
    assignIfChanged(this, m_lyrics, lyrics, &VocalyteEngine::lyricsChanged);
}

void VocalyteEngine::setCanSuppressVocals(bool canSuppress) {
    assignIfChanged(this, m_canSuppressVocals, canSuppress, &VocalyteEngine::canSuppressVocalsChanged);
}

void VocalyteEngine::setSong(Song* song) {
    if (m_song.data() == song) {
        return;
    }
    m_song = song;
    Q_EMIT songChanged();
}

} // namespace vocalyte
