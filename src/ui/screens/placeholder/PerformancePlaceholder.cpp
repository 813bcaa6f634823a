/*
 * Builds a plain singing screen of labels and buttons, all bound to the engine. The engine's
 * signals re-render three groups: time and lyric, the sung note and score, and the buttons and
 * warning. Each group reads everything it shows again on every call. Showing the screen starts the
 * turn once. Hiding it by the application stops the engine. When the engine reports a finish,
 * onFinish receives the turn result.
 */
#include "ui/screens/placeholder/PerformancePlaceholder.h"

#include "audio/NoteName.h"
#include "engine/VocalyteEngine.h"
#include "library/Song.h"

#include <QHideEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace vocalyte {

namespace {

// Negative times show as 0:00, and the value is rounded to whole seconds: 125.6 becomes 126, which
// shows as "2:06".
QString clockText(double seconds) {
    const long long whole = std::llround(std::max(seconds, 0.0));
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

} // namespace

PerformancePlaceholder::PerformancePlaceholder(VocalyteEngine& engine, Song& song, const QString& playerName,
                                               const std::optional<Avatar>& avatar,
                                               std::function<void()> onCancel,
                                               std::function<void(TurnResult)> onFinish, QWidget* parent)
    : PlaceholderScreen(song.title(), parent)
    , m_engine(engine)
    , m_song(&song)
    , m_onFinish(std::move(onFinish)) {
    addLine(song.artist());
    // trimmed drops the leading space when there is no avatar.
    addLine(QStringLiteral("%1 %2").arg(avatar ? avatar->emoji : QString(), playerName).trimmed())
        ->setObjectName(QStringLiteral("singer"));
    m_time = addLine(QString());
    m_time->setObjectName(QStringLiteral("time"));
    m_lyric = addLine(QString());
    m_lyric->setObjectName(QStringLiteral("lyric"));
    m_voice = addLine(QString());
    m_voice->setObjectName(QStringLiteral("voice"));
    m_warning = addLine(QString());
    m_warning->setObjectName(QStringLiteral("warning"));

    addAction(QStringLiteral("Change Song"), std::move(onCancel));
    // Buttons are children of this screen, so these captures of this never outlive it.
    m_pause = addAction(QStringLiteral("Pause"), [this] { m_engine.togglePause(); });
    m_vocals = addAction(QStringLiteral("Vocals Off"),
                         [this] { m_engine.setVocalSuppressed(!m_engine.vocalSuppressed()); });
    addAction(QStringLiteral("End Turn"), [this] { m_engine.finish(); });

    connect(&m_engine, &VocalyteEngine::elapsedChanged, this, &PerformancePlaceholder::showProgress);
    connect(&m_engine, &VocalyteEngine::currentLyricIndexChanged, this,
            &PerformancePlaceholder::showProgress);
    connect(&m_engine, &VocalyteEngine::lyricsChanged, this, &PerformancePlaceholder::showProgress);
    connect(&m_engine, &VocalyteEngine::currentVoiceChanged, this, &PerformancePlaceholder::showVoice);
    connect(&m_engine, &VocalyteEngine::scoreChanged, this, &PerformancePlaceholder::showVoice);
    connect(&m_engine, &VocalyteEngine::isPausedChanged, this, &PerformancePlaceholder::showControls);
    connect(&m_engine, &VocalyteEngine::canSuppressVocalsChanged, this,
            &PerformancePlaceholder::showControls);
    connect(&m_engine, &VocalyteEngine::vocalSuppressedChanged, this, &PerformancePlaceholder::showControls);
    connect(&m_engine, &VocalyteEngine::playbackWarningChanged, this, &PerformancePlaceholder::showControls);
    // Only a finish that happens while this screen is shown hands the turn over.
    connect(&m_engine, &VocalyteEngine::didFinishChanged, this, [this] {
        if (m_engine.didFinish()) {
            m_onFinish(m_engine.turnResult());
        }
    });
    // Fills every label before the engine emits its first change.
    showProgress();
    showVoice();
    showControls();
}

void PerformancePlaceholder::hideEvent(QHideEvent* event) {
    PlaceholderScreen::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and leaves the turn
    // running.
    if (!event->spontaneous()) {
        m_engine.stop();
    }
}

void PerformancePlaceholder::showEvent(QShowEvent* event) {
    PlaceholderScreen::showEvent(event);
    // m_started allows only one start. The QPointer is null if the Song was destroyed, in which
    // case nothing starts.
    if (!m_started && m_song) {
        m_started = true;
        m_engine.start(*m_song);
    }
}

void PerformancePlaceholder::showProgress() {
    m_time->setText(QStringLiteral("%1 / %2").arg(clockText(m_engine.elapsed()),
                                                  clockText(m_engine.estimatedDuration())));
    const auto index = m_engine.currentLyricIndex();
    // With no current lyric the line is blank.
    m_lyric->setText(index ? m_engine.lyrics()[static_cast<std::size_t>(*index)].text : QString());
}

void PerformancePlaceholder::showVoice() {
    const VoiceReading& voice = m_engine.currentVoice();
    // Shows an en dash while no note is detected.
    const QString note = voice.nearestNote ? noteName(*voice.nearestNote) : QStringLiteral("–");
    // The live score combines the voice score with the face score.
    const qint64 live = m_engine.voiceScore().overall(m_engine.score().faceScore());
    m_voice->setText(
        QStringLiteral("Note %1 · %2 dB · Score %3").arg(note).arg(std::lround(voice.db)).arg(live));
}

void PerformancePlaceholder::showControls() {
    m_pause->setText(m_engine.isPaused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // Disabled while the track offers no vocal suppression.
    m_vocals->setEnabled(m_engine.canSuppressVocals());
    m_vocals->setText(m_engine.vocalSuppressed() ? QStringLiteral("Vocals On")
                                                 : QStringLiteral("Vocals Off"));
    m_warning->setText(m_engine.playbackWarning().value_or(QString()));
}

} // namespace vocalyte
