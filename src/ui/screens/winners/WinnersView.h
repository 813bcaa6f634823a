#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

namespace vocalyte {

class BattleController;
class RenderCache;
class StandingsBoard;
class VocalyteDarkButton;
class VocalytePrimaryButton;
class WinnersBackground;
class WinnersTitle;

/// The screen after the last turn of the last round: "The Final Winner" with BACK TO HOME and START NEW
/// ROUND on the left, and on the right the podium of the first three singers by average score with a
/// row for each further place. BACK TO HOME abandons the battle; START NEW ROUND starts a rematch with
/// the same singers. In a window too small for the podium beside the title, the podium is drawn smaller.
class WinnersView : public QWidget {
    Q_OBJECT
public:
    WinnersView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock, RenderCache& cache,
                QWidget* parent = nullptr);

    void backToHome();
    void startNewRound();

    WinnersTitle* title() const { return m_title; }
    VocalyteDarkButton* backToHomeButton() const { return m_backToHome; }
    VocalytePrimaryButton* startNewRoundButton() const { return m_startNewRound; }
    StandingsBoard* standings() const { return m_standings; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOut();

    BattleController& m_battle;
    WinnersBackground* m_background;
    WinnersTitle* m_title;
    VocalyteDarkButton* m_backToHome;
    VocalytePrimaryButton* m_startNewRound;
    StandingsBoard* m_standings;
};

} // namespace vocalyte
