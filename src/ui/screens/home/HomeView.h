#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

namespace vocalyte {

class BattleController;
class PulsingLogo;
class RenderCache;
class SpaceBackgroundView;
class VocalytePrimaryButton;

/// The first screen: the pulsing logo over the cockpit backdrop and a PLAY button that opens the
/// battle setup.
class HomeView : public QWidget {
    Q_OBJECT
public:
    HomeView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock, RenderCache& cache,
             QWidget* parent = nullptr);

    /// PLAY: on to the battle setup.
    void play();

    PulsingLogo& logo() const { return *m_logo; }
    VocalytePrimaryButton& playButton() const { return *m_play; }
    SpaceBackgroundView& background() const { return *m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    BattleController& m_battle;
    SpaceBackgroundView* m_background;
    PulsingLogo* m_logo;
    VocalytePrimaryButton* m_play;
};

} // namespace vocalyte
