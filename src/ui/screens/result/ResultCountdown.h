#pragma once

#include "ui/kit/AnimationClock.h"

#include <QObject>

namespace vocalyte {

class BattleController;
class SoundManager;

/// The turn result's countdown: from 5, one step a second on the clock; a step that ends while the lobby
/// is open does not count. At 3 it plays the countdown cue; at 0 it moves the game on, if the result is
/// still shown and the lobby closed. Cancelling ends it at once, for good.
class ResultCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr int startSeconds = 5;

    ResultCountdown(BattleController& battle, SoundManager& sounds, const AnimationClock& clock,
                    QObject* parent = nullptr);

    /// Starts counting from 5.
    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    int secondsRemaining() const { return m_secondsRemaining; }

Q_SIGNALS:
    void secondsRemainingChanged(int seconds);

private:
    void scheduleStep();
    void step(quint64 run);
    void finish();

    BattleController& m_battle;
    SoundManager& m_sounds;
    const AnimationClock& m_clock;
    int m_secondsRemaining = startSeconds;
    bool m_running = false;
    /// Counts starts and cancels, so that a step of an ended run does nothing.
    quint64 m_run = 0;
};

} // namespace vocalyte
