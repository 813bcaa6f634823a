/*
 * Builds the round intro screen: a space backdrop behind a column holding the round banner, the
 * singer card and a "Pick a Song" button, which sets the controller's screen to the song picker.
 * showTurn rereads the current round, the round count, the turn index and the current player. It
 * runs once in the constructor and again on each of five controller signals, so the banner and the
 * card follow the controller.
 */
#include "ui/screens/roundintro/RoundIntroView.h"

#include "game/BattleController.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/ScreenColumnLayout.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/roundintro/SingerCard.h"

#include <QShowEvent>

namespace vocalyte {

namespace {

TextLine::Style bannerStyle() {
    TextLine::Style style = TextLine::accent(fonts::face(u"Orbitron-Bold", 18));
    style.tracking = 2.0;
    return style;
}

} // namespace

RoundIntroView::RoundIntroView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                               RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_background(new SpaceBackgroundView({true, false, false, UFOStyle::purpleRed}, clock, cache, this))
    , m_banner(new TextLine(QString(), bannerStyle(), cache, this))
    , m_card(new SingerCard(cache, this))
    , m_pickSong(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("Pick a Song"), QStringLiteral("music.note.list"),
          Color::accentBlue(), [this] { pickSong(); }, clock, cache, this)) {
    auto* column = new ScreenColumnLayout(32, this);
    column->addWidget(m_banner, {.bleed = m_banner->bleed()});
    column->addWidget(m_card, {.maxWidth = SingerCard::maxWidth});
    column->addWidget(m_pickSong, {.paddingTop = 8, .bleed = VocalytePrimaryButton::margin});
    // The focus given to the screen, when the lobby closes say, goes to its one action.
    setFocusProxy(m_pickSong);

    for (auto change : {&BattleController::currentRoundChanged, &BattleController::roundCountChanged,
                        &BattleController::turnIndexChanged, &BattleController::playersChanged,
                        &BattleController::orderChanged}) {
        connect(&battle, change, this, &RoundIntroView::showTurn);
    }
    // The signals fire only on later changes, so the first state is shown here.
    showTurn();
}

void RoundIntroView::showTurn() {
    m_banner->setText(
        QStringLiteral("Round %1 of %2").arg(m_battle.currentRound()).arg(m_battle.roundCount()));
    const auto player = m_battle.currentPlayer();
    if (player) {
        // A turn index of 0 marks the singer who opens the round, which picks the card's "sing
        // first" label.
        m_card->setSinger(*player, m_battle.turnIndex() == 0);
    }
    // With no current player the card is hidden, though it still holds the last singer it was
    // given.
    m_card->setVisible(player.has_value());
}

void RoundIntroView::pickSong() {
    m_battle.setScreen(BattleController::Screen::songPick);
}

void RoundIntroView::resizeEvent(QResizeEvent* event) {
    // The backdrop is not in the column layout, so it is sized here by hand to fill the view.
    m_background->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void RoundIntroView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show that comes from the program moves the focus to the button; a spontaneous show
    // sent by the window system leaves the focus where it is.
    if (!event->spontaneous()) {
        m_pickSong->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vocalyte
