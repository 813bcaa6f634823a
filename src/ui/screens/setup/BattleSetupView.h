#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

namespace vocalyte {

class BackButton;
class BattleController;
class RenderCache;
class SpaceBackgroundView;
class SpaceCounterRow;
class TextLine;
class VocalytePrimaryButton;

/// The battle setup: how many singers (2 to 5) and how many rounds (1 to 5), written straight into
/// the controller's counts; NEXT makes the singers and moves on to the avatar pick, back returns home.
class BattleSetupView : public QWidget {
    Q_OBJECT
public:
    BattleSetupView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                    RenderCache& cache, QWidget* parent = nullptr);

    /// NEXT: fresh singers, then the avatar pick.
    void next();
    /// Back home; the counts stay.
    void back();

    TextLine& title() const { return *m_title; }
    SpaceCounterRow& singersRow() const { return *m_singers; }
    SpaceCounterRow& roundsRow() const { return *m_rounds; }
    VocalytePrimaryButton& nextButton() const { return *m_next; }
    BackButton& backButton() const { return *m_back; }
    SpaceBackgroundView& background() const { return *m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    BattleController& m_battle;
    SpaceBackgroundView* m_background;
    TextLine* m_title;
    SpaceCounterRow* m_singers;
    SpaceCounterRow* m_rounds;
    VocalytePrimaryButton* m_next;
    BackButton* m_back;
};

} // namespace vocalyte
