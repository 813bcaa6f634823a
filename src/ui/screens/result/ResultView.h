#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/KeyGrace.h"

#include <QWidget>

namespace vocalyte {

class BattleController;
class NextUpCard;
class RenderCache;
class ResultBackground;
class ResultCountdown;
class ResultSingerCard;
class ScoreHeader;
class ScorePlate;
class SoundManager;

/// The screen after each sung turn: the singer's card, the turn's overall score in very large figures,
/// the pitch and facial-expression scores on slanted plates, and who sings next with a five-second
/// countdown. When shown it plays a cue chosen by the score; the countdown plays its own cue at 3 and
/// moves the game on at 0. A click anywhere (or Space or Return) moves it on at once; the next-up card
/// wears the focus ring while the screen has the keyboard focus. While the lobby is open the countdown
/// stands still and clicks do nothing.
class ResultView : public QWidget {
    Q_OBJECT
public:
    ResultView(BattleController& battle, SoundManager& sounds, const AnimationClock& clock,
               RenderCache& cache, QWidget* parent = nullptr);

    int secondsRemaining() const;
    /// Moves the game on, unless the result is no longer shown or the lobby is open.
    void advanceOnTap();

    ResultCountdown& countdown() const { return *m_countdown; }
    ResultSingerCard* singerCard() const { return m_singerCard; }
    ScorePlate* pitchPlate() const { return m_pitchPlate; }
    ScorePlate* expressionPlate() const { return m_expressionPlate; }
    ScoreHeader* scoreHeader() const { return m_scoreHeader; }
    NextUpCard* nextUpCard() const { return m_nextUpCard; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void playResultSound();
    void layOut();

    BattleController& m_battle;
    SoundManager& m_sounds;
    ResultBackground* m_background;
    ResultSingerCard* m_singerCard = nullptr;
    ScorePlate* m_pitchPlate;
    ScorePlate* m_expressionPlate;
    ScoreHeader* m_scoreHeader;
    NextUpCard* m_nextUpCard;
    ResultCountdown* m_countdown;
    KeyGrace m_keyGrace;
    bool m_hasAppeared = false;
    bool m_pressed = false;
};

} // namespace vocalyte
