#include "ui/screens/result/ResultView.h"

#include "audio/SoundManager.h"
#include "game/BattleController.h"
#include "ui/kit/FocusRing.h"
#include "ui/screens/result/NextUpCard.h"
#include "ui/screens/result/ResultBackground.h"
#include "ui/screens/result/ResultCountdown.h"
#include "ui/screens/result/ResultSingerCard.h"
#include "ui/screens/result/ScoreHeader.h"
#include "ui/screens/result/ScorePlate.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr float resultViewCueVolume = 0.9f;

QPoint rounded(QPointF point) {
    return {static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y()))};
}

} // namespace

ResultView::ResultView(BattleController& battle, SoundManager& sounds, const AnimationClock& clock,
                       RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_sounds(sounds)
    , m_background(new ResultBackground(clock, cache, this))
    , m_pitchPlate(new ScorePlate(QStringLiteral("Pitch"), battle.lastTurnResult().pitch, cache, this))
    , m_expressionPlate(new ScorePlate(QStringLiteral("Facial Expression"),
                                       battle.lastTurnResult().facialExpression, cache, this))
    , m_scoreHeader(new ScoreHeader(battle.lastTurnResult().overall, cache, this))
    , m_nextUpCard(new NextUpCard(battle.nextPlayer(), ResultCountdown::startSeconds, cache, this))
    , m_countdown(new ResultCountdown(battle, sounds, clock, this))
    , m_keyGrace(clock) {
    if (const auto singer = battle.currentPlayer()) {
        m_singerCard = new ResultSingerCard(*singer, cache, this);
        m_singerCard->stackUnder(m_pitchPlate);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Turn result"));
    connect(m_countdown, &ResultCountdown::secondsRemainingChanged, this, [this](int seconds) {
        m_nextUpCard->setSecondsRemaining(seconds);
        layOut();
    });
    // The screen goes away with any change of screen; its countdown goes with it.
    connect(&battle, &BattleController::screenChanged, this, [this] {
        if (m_battle.screen() != BattleController::Screen::result) {
            m_countdown->cancel();
        }
    });
}

int ResultView::secondsRemaining() const {
    return m_countdown->secondsRemaining();
}

void ResultView::advanceOnTap() {
    if (m_battle.screen() == BattleController::Screen::result && !m_battle.isLobbyPresented()) {
        m_battle.advanceTurn();
    }
}

void ResultView::playResultSound() {
    const qint64 overall = m_battle.lastTurnResult().overall;
    const SoundEffect cue = overall >= 75   ? SoundEffect::highScore
                            : overall >= 45 ? SoundEffect::midScore
                                            : SoundEffect::poorScore;
    m_sounds.playSFX(cue, resultViewCueVolume);
}

void ResultView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_hasAppeared || event->spontaneous()) {
        return;
    }
    m_hasAppeared = true;
    m_keyGrace.shown();
    // The keys move the game on from the moment the result shows, unless the lobby has them.
    if (!m_battle.isLobbyPresented()) {
        setFocus(Qt::OtherFocusReason);
    }
    playResultSound();
    if (m_battle.screen() == BattleController::Screen::result) {
        m_countdown->start();
    }
}

void ResultView::layOut() {
    m_background->setGeometry(rect());
    const qreal width = this->width();
    const qreal height = this->height();

    if (m_singerCard) {
        const QRectF card = m_singerCard->cardRect();
        const QPointF cardTopLeft(120.0, (height - card.height()) / 2.0 + 70.0);
        m_singerCard->move(rounded(cardTopLeft - card.topLeft()));
    }

    // The plates, one under the other, 90 from the trailing edge and 72 from the top.
    const QRectF plate = m_pitchPlate->plateRect();
    const QPointF pitchAt(width - 90.0 - plate.width(), 72.0);
    m_pitchPlate->move(rounded(pitchAt - plate.topLeft()));
    const QPointF expressionAt(pitchAt.x(), pitchAt.y() + plate.height() + 20.0);
    m_expressionPlate->move(rounded(expressionAt - plate.topLeft()));
    const qreal platesBottom = expressionAt.y() + plate.height();

    // The next-up card in the bottom-trailing corner.
    const QRectF card = m_nextUpCard->cardRect();
    const QPointF cardAt(width - 60.0 - card.width(), height - 52.0 - card.height());
    m_nextUpCard->move(rounded(cardAt - card.topLeft()));

    // The score header halfway between the plates and the card, centred in the width right of 240.
    const QRectF row = m_scoreHeader->rowRect();
    const qreal gap = std::max(0.0, (cardAt.y() - platesBottom - row.height()) / 2.0);
    const QPointF rowAt(240.0 + (width - 240.0 - row.width()) / 2.0, platesBottom + gap);
    m_scoreHeader->move(rounded(rowAt - row.topLeft()));
}

void ResultView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ResultView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ResultView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed && rect().contains(event->position().toPoint())) {
        advanceOnTap();
    }
    m_pressed = false;
    event->accept();
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click, such as one on the lobby's Resume, does not move the game on.
    event->accept();
}

void ResultView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A key still held from the screen before, repeating, or struck as the result came up, is not a
        // press meant for the result.
        if (m_keyGrace.accepts(*event)) {
            advanceOnTap();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ResultView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_nextUpCard->setFocusRingShown(focusring::shows(*this));
}

void ResultView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_nextUpCard->setFocusRingShown(false);
}

} // namespace vocalyte
