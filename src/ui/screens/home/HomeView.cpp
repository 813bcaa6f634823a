/*
 * Builds the first screen. A backdrop fills the whole view. The logo and the PLAY button sit in a
 * column whose two flexible gaps centre them above a fixed 120-point bottom gap. PLAY switches the
 * controller to the setup screen. The button takes the focus when the view is shown by the
 * program.
 */
#include "ui/screens/home/HomeView.h"

#include "game/BattleController.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/home/PulsingLogo.h"
#include "ui/screens/parts/ScreenColumnLayout.h"

#include <QShowEvent>

namespace vocalyte {

HomeView::HomeView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                   RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_background(new SpaceBackgroundView({true, false, true, UFOStyle::purpleRed}, clock, cache, this))
    , m_logo(new PulsingLogo(clock, cache, this))
    , m_play(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("PLAY"), QStringLiteral("play.fill"), Color::accentBlue(),
          [this] { play(); }, clock, cache, this)) {
    auto* column = new ScreenColumnLayout(40, this);
    column->addFlexibleGap();
    // The bleed lets the layout keep room for the logo's glow around it.
    column->addWidget(m_logo, {.bleed = PulsingLogo::bleed});
    column->addFixedGap(10);
    column->addWidget(m_play, {.bleed = VocalytePrimaryButton::margin});
    column->addFlexibleGap();
    column->addFixedGap(120);
}

void HomeView::play() {
    m_battle.setScreen(BattleController::Screen::setup);
}

void HomeView::resizeEvent(QResizeEvent* event) {
    // The backdrop is outside the column layout, so it is resized by hand to cover the whole view.
    m_background->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void HomeView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a window is restored; only shows
    // made by the program move the focus to PLAY.
    if (!event->spontaneous()) {
        m_play->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vocalyte
