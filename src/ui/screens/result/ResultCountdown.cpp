/*
 * Runs a countdown from startSeconds, one step a second on the animation clock, and advances the
 * battle's turn when it reaches 0. start begins a run and schedules the first step, and each step
 * schedules the next until the count is spent, when finish ends the run. A run number is shared by
 * start, cancel and every scheduled step, so a step left over from an earlier run returns without
 * effect.
 */
#include "ui/screens/result/ResultCountdown.h"

#include "audio/SoundManager.h"
#include "game/BattleController.h"

namespace vocalyte {

namespace {
constexpr float cueVolume = 0.9f;
}

ResultCountdown::ResultCountdown(BattleController& battle, SoundManager& sounds, const AnimationClock& clock,
                                 QObject* parent)
    : QObject(parent)
    , m_battle(battle)
    , m_sounds(sounds)
    , m_clock(clock) {}

void ResultCountdown::start() {
    // Bumping the run before scheduling means a step still queued from an earlier start sees a
    // different number and does nothing, so two runs never count at once.
    ++m_run;
    m_running = true;
    // Emits only on a real change, so a countdown that has not yet moved from 5 stays silent.
    if (m_secondsRemaining != startSeconds) {
        m_secondsRemaining = startSeconds;
        Q_EMIT secondsRemainingChanged(m_secondsRemaining);
    }
    scheduleStep();
}

void ResultCountdown::cancel() {
    ++m_run;
    m_running = false;
}

void ResultCountdown::scheduleStep() {
    const quint64 run = m_run;
    m_clock.callAfter(1.0, this, [this, run] { step(run); });
}

void ResultCountdown::step(quint64 run) {
    if (run != m_run) {
        return;
    }
    // While the lobby is open the count is left alone but the step still reschedules, so the
    // countdown pauses instead of ending.
    if (!m_battle.isLobbyPresented()) {
        --m_secondsRemaining;
        Q_EMIT secondsRemainingChanged(m_secondsRemaining);
        if (m_secondsRemaining == 3) {
            m_sounds.playSFX(SoundEffect::timerTick, cueVolume);
        }
    }
    if (m_secondsRemaining > 0) {
        scheduleStep();
    } else {
        finish();
    }
}

void ResultCountdown::finish() {
    m_running = false;
    if (m_battle.screen() == BattleController::Screen::result && !m_battle.isLobbyPresented()) {
        m_battle.advanceTurn();
    }
}

} // namespace vocalyte
