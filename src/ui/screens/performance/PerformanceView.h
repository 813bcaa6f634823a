#pragma once

#include "game/Avatar.h"
#include "game/TurnResult.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/OpacityEffect.h"
#include "ui/screens/performance/Tween.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace vocalyte {

class PerformanceViewState;
class RenderCache;
class SettlingFrames;
class Song;
class VocalyteEngine;
namespace net {
class HttpSession;
}

namespace performance {
class PerformanceStage;
class PreparingCard;
} // namespace performance

/// The screen on which one singer sings one song. Shown, it silences the game's sounds and starts the
/// turn; a preparing card shows until the engine performs, then cross-fades into the stage. When the
/// engine's `didFinish` turns true while the screen is shown it hands the turn result over; a flag
/// already true when the screen appears does not count; when the start clears it, before anything of the
/// screen has been painted, the preparing card shows at once instead of fading in over a stage that was
/// never seen. Leaving the screen stops the engine.
/// Space pauses and resumes; Escape closes the vocal-level panel. Once the stage shows, the keyboard
/// focus starts on pause, and Tab walks the stage's controls. Main thread only.
class PerformanceView : public QWidget {
    Q_OBJECT
public:
    /// Silences the background music, the loops and every cue.
    using StopAllSounds = std::function<void()>;

    static constexpr double crossFadeDuration = 0.6;

    /// `stopAllSounds` silences the game when the turn starts; the song's artwork loads through `http`.
    PerformanceView(StopAllSounds stopAllSounds, net::HttpSession& http, VocalyteEngine& engine, Song& song,
                    const QString& playerName, std::optional<Avatar> avatar, std::function<void()> onCancel,
                    std::function<void(TurnResult)> onFinish, const AnimationClock& clock, RenderCache& cache,
                    QWidget* parent = nullptr);
    ~PerformanceView() override;

    /// True while the engine neither performs nor has finished.
    bool isPreparing() const;
    /// How far the preparing card covers the stage at this moment of the cross-fade: 1 fully, 0 not.
    double preparingCover() const;

    PerformanceViewState& viewState() const { return *m_state; }
    performance::PerformanceStage& stage() const { return *m_stage; }
    performance::PreparingCard& preparingCard() const { return *m_card; }

    /// CHANGE SONG: stops the engine and goes back to the song picker without a result.
    void changeSong();
    /// END EARLY: finishes the turn as if the song had ended.
    void endEarly();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Veil;

    void startTurn();
    void reportFinish();
    void preparingChanged();
    bool advanceCrossFade();
    void applyCover(double cover);
    /// Pause once the stage shows; the screen itself, which takes Space, while it prepares.
    void focusMainAction();

    StopAllSounds m_stopAllSounds;
    VocalyteEngine& m_engine;
    QPointer<Song> m_song;
    std::function<void()> m_onCancel;
    std::function<void(TurnResult)> m_onFinish;
    const AnimationClock& m_clock;
    PerformanceViewState* m_state;
    performance::PerformanceStage* m_stage;
    Veil* m_veil;
    performance::PreparingCard* m_card;
    OpacityEffect m_cardOpacity;
    SettlingFrames* m_frames;
    performance::Tween m_cover;
    bool m_shown = false;
    bool m_started = false;
    /// True while the screen, just shown, starts the turn: nothing of it has been painted yet.
    bool m_starting = false;
};

} // namespace vocalyte
