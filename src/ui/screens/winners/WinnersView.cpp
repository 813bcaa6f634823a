#include "ui/screens/winners/WinnersView.h"

#include "game/BattleController.h"
#include "ui/kit/Palette.h"
#include "ui/kit/VocalyteDarkButton.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/winners/Standings.h"
#include "ui/screens/winners/StandingsBoard.h"
#include "ui/screens/winners/WinnersBackground.h"
#include "ui/screens/winners/WinnersTitle.h"

#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr qreal leading = 72.0;
constexpr qreal trailing = 56.0;
constexpr qreal titleSpacing = 40.0;
constexpr qreal buttonSpacing = 20.0;
/// Room kept between the title column and a podium drawn smaller, and above such a podium.
constexpr qreal breathingRoom = 24.0;

QPoint rounded(QPointF point) {
    return {static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y()))};
}

} // namespace

WinnersView::WinnersView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                         RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_background(new WinnersBackground(clock, cache, this))
    , m_title(new WinnersTitle(cache, this))
    , m_backToHome(new VocalyteDarkButton(
          QStringLiteral("BACK TO HOME"), [this] { backToHome(); }, clock, this))
    , m_startNewRound(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("START NEW ROUND"), std::nullopt, Color::accentBlue(),
          [this] { startNewRound(); }, clock, cache, this))
    , m_standings(new StandingsBoard(rankByAverageScore(battle.players()), cache, this)) {
    m_backToHome->resize(m_backToHome->sizeHint());
    m_startNewRound->resize(m_startNewRound->sizeHint());
    // The podium is drawn over the title column, as its layer lies above it.
    m_standings->raise();
    setTabOrder(m_backToHome, m_startNewRound);
    setAccessibleName(WinnersTitle::title);
}

void WinnersView::backToHome() {
    m_battle.exitToHome();
}

void WinnersView::startNewRound() {
    m_battle.playAgain();
}

void WinnersView::layOut() {
    m_background->setGeometry(rect());
    const qreal width = this->width();
    const qreal height = this->height();

    // The title column, vertically centred at the left: the title, then the two buttons side by side.
    const QRectF title = m_title->textRect();
    const QRectF back = m_backToHome->buttonRect();
    const QRectF start = m_startNewRound->buttonRect();
    const qreal rowHeight = std::max(back.height(), start.height());
    const qreal rowWidth = back.width() + buttonSpacing + start.width();
    const qreal columnHeight = title.height() + titleSpacing + rowHeight;
    const qreal top = (height - columnHeight) / 2.0;
    m_title->move(rounded(QPointF(leading, top) - title.topLeft()));
    const qreal rowMiddle = top + title.height() + titleSpacing + rowHeight / 2.0;
    m_backToHome->move(rounded(QPointF(leading, rowMiddle - back.height() / 2.0) - back.topLeft()));
    m_startNewRound->move(rounded(
        QPointF(leading + back.width() + buttonSpacing, rowMiddle - start.height() / 2.0) - start.topLeft()));
    const qreal columnRight = leading + std::max(title.width(), rowWidth);

    // The standings at the bottom right, drawn smaller when the window has no room for them.
    const QSizeF board = m_standings->naturalSize();
    const qreal roomWide = (width - trailing - columnRight - breathingRoom) / board.width();
    const qreal roomHigh = (height - breathingRoom) / board.height();
    m_standings->setScale(std::max(0.1, std::min({1.0, roomWide, roomHigh})));
    const QRectF placed = m_standings->boardRect();
    m_standings->move(
        rounded(QPointF(width - trailing - placed.width(), height - placed.height()) - placed.topLeft()));
}

void WinnersView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // As on the other screens, Return presses the primary button at once.
    if (!event->spontaneous()) {
        m_startNewRound->setFocus(Qt::OtherFocusReason);
    }
}

void WinnersView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

} // namespace vocalyte
