/*
 * Builds the battle setup screen: a title, two counter rows bound to the controller's player and
 * round counts, a NEXT button and a back button over a space backdrop. The counter rows read and
 * write the counts through lambdas that capture the controller by reference, so the controller
 * must outlive this view. The controller's change signals make each row refresh, so a count
 * changed elsewhere also shows here. NEXT and back only call into the controller, which decides
 * what appears next.
 */
#include "ui/screens/setup/BattleSetupView.h"

#include "game/BattleController.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/ScreenColumnLayout.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/setup/SpaceCounterRow.h"

#include <QShowEvent>

namespace vocalyte {

namespace {
constexpr int countersWidth = 580;
constexpr int countersSidePadding = 40;
constexpr int countersSpacing = 32;
} // namespace

BattleSetupView::BattleSetupView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                                 RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_background(new SpaceBackgroundView({false, true, false, UFOStyle::greenYellow}, clock, cache, this))
    , m_title(new TextLine(QStringLiteral("Ready to Battle ?"),
                           TextLine::title(fonts::face(u"Orbitron-Black", 48)), cache, this))
    , m_singers(new SpaceCounterRow(QStringLiteral("Number of Singers"),
                                    {[&battle] { return battle.playerCount(); },
                                     [&battle](qint64 count) { battle.setPlayerCount(count); }},
                                    2, 5, cache, this))
    , m_rounds(new SpaceCounterRow(QStringLiteral("How many rounds"),
                                   {[&battle] { return battle.roundCount(); },
                                    [&battle](qint64 count) { battle.setRoundCount(count); }},
                                   1, 5, cache, this))
    , m_next(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("NEXT"), std::nullopt, Color::accentBlue(), [this] { next(); },
          clock, cache, this))
    , m_back(new BackButton([this] { back(); }, cache, this)) {
    // Only the title, the two rows and NEXT go into the column; the background and the back button
    // are placed by hand in resizeEvent.
    auto* column = new ScreenColumnLayout(44, this);
    column->addWidget(m_title, {.bleed = m_title->bleed()});
    const ScreenColumnLayout::Placement counter{
        .bleed = SpaceCounterRow::bleed, .maxWidth = countersWidth, .sidePadding = countersSidePadding};
    column->addWidget(m_singers, counter);
    // The rounds row copies the singers' placement and only adds 32 of space above it, so both
    // rows stay at most 580 wide with 40 of padding on each side.
    ScreenColumnLayout::Placement second = counter;
    second.spacingBefore = countersSpacing;
    column->addWidget(m_rounds, second);
    column->addWidget(m_next, {.bleed = VocalytePrimaryButton::margin});

    connect(&battle, &BattleController::playerCountChanged, m_singers, &SpaceCounterRow::refresh);
    connect(&battle, &BattleController::roundCountChanged, m_rounds, &SpaceCounterRow::refresh);
    // Tab order runs back, then each row's decrease and increase arrows, then NEXT, so the
    // keyboard passes through both counters before reaching NEXT.
    setTabOrder(m_back, &m_singers->decrementButton());
    setTabOrder(&m_singers->decrementButton(), &m_singers->incrementButton());
    setTabOrder(&m_singers->incrementButton(), &m_rounds->decrementButton());
    setTabOrder(&m_rounds->decrementButton(), &m_rounds->incrementButton());
    setTabOrder(&m_rounds->incrementButton(), m_next);
}

void BattleSetupView::next() {
    m_battle.preparePlayers();
}

void BattleSetupView::back() {
    m_battle.setScreen(BattleController::Screen::home);
}

void BattleSetupView::resizeEvent(QResizeEvent* event) {
    m_background->setGeometry(rect());
    // The back button sits at the top-left at its preferred size, outside the column layout.
    m_back->setGeometry(QRect(QPoint(0, 0), m_back->sizeHint()));
    QWidget::resizeEvent(event);
}

void BattleSetupView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show the program asks for, such as switching to this screen, puts the focus on NEXT; a
    // spontaneous show from the window system leaves the focus where it was.
    if (!event->spontaneous()) {
        m_next->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vocalyte
