/*
 * Shows a veil over the lobby that owns the card and both buttons as children and lays them out
 * again on every resize. The card is sized and centred first; the buttons are then centred over
 * the card's buttons row. Clicks on the buttons go to them; any other click lands on this widget,
 * where a left click both pressed and released outside the card runs the keep-playing action.
 */
#include "ui/screens/lobby/ExitConfirmation.h"

#include "ui/kit/Palette.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/screens/lobby/DestructiveButton.h"
#include "ui/screens/lobby/ExitCard.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {
constexpr qreal buttonSpacing = 16.0;
constexpr qreal outerPadding = 28.0;
} // namespace

// m_keepPlayingAction is declared before m_keepPlaying, so it copies keepPlaying before the
// button's initializer moves it away.
ExitConfirmation::ExitConfirmation(std::function<void()> keepPlaying, std::function<void()> exitToHome,
                                   QWidget* parent, const AnimationClock& clock, RenderCache& cache)
    : QWidget(parent)
    , m_keepPlayingAction(keepPlaying)
    , m_card(new ExitCard(cache, this))
    , m_keepPlaying(new VocalyteGlassButton(QStringLiteral("Keep Playing"), std::nullopt,
                                            std::move(keepPlaying), cache, this))
    , m_exit(new DestructiveButton(QStringLiteral("Exit to Home"), QStringLiteral("house.fill"),
                                   std::move(exitToHome), clock, cache, this)) {
    // Only the veil painted in paintEvent covers what lies below.
    setAttribute(Qt::WA_TranslucentBackground);
    // The glass button is sized to its hint here; the destructive button sizes itself.
    m_keepPlaying->resize(m_keepPlaying->sizeHint());
    setTabOrder(m_keepPlaying, m_exit);
}

QRectF ExitConfirmation::cardRect() const {
    // The card's rectangle in this widget's coordinates.
    return m_card->cardRect().translated(m_card->pos());
}

void ExitConfirmation::layOut() {
    const QRectF keepCapsule = m_keepPlaying->capsuleRect();
    const QRectF exitCapsule = m_exit->capsuleRect();
    const qreal rowWidth = keepCapsule.width() + buttonSpacing + exitCapsule.width();
    const qreal rowHeight = std::max(keepCapsule.height(), exitCapsule.height());
    const QRectF room = QRectF(rect()).adjusted(outerPadding, outerPadding, -outerPadding, -outerPadding);
    m_card->layOut(room.width(), rowWidth, rowHeight);
    QRectF card = m_card->cardRect();
    card.moveCenter(room.center());
    // The card is centred in the padded room, then the widget is moved back by the shadow margin
    // that surrounds the card inside it.
    m_card->move(static_cast<int>(std::lround(card.left())) - ExitCard::shadowMargin,
                 static_cast<int>(std::lround(card.top())) - ExitCard::shadowMargin);

    const QRectF row = m_card->buttonsRow().translated(m_card->pos());
    // The pair is centred on the row. Example: capsules 150 and 170 make a 336 row; with centre
    // 300, left is 132, keep's centre 207 and exit's centre 383.
    const qreal left = row.center().x() - rowWidth / 2.0;
    const QPointF keepCentre(left + keepCapsule.width() / 2.0, row.center().y());
    // Each button moves by the gap between the wanted centre and its capsule's centre, since the
    // capsule sits inside the button's margin.
    m_keepPlaying->move((keepCentre - keepCapsule.center()).toPoint());
    const QPointF capsuleCentre(left + keepCapsule.width() + buttonSpacing + exitCapsule.width() / 2.0,
                                row.center().y());
    m_exit->move((capsuleCentre - exitCapsule.center()).toPoint());
}

void ExitConfirmation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::withOpacity(Qt::black, 0.6));
}

void ExitConfirmation::mousePressEvent(QMouseEvent* event) {
    // Accepted so the release comes back here; only a left press outside the card counts.
    m_pressedOutside = event->button() == Qt::LeftButton && !cardRect().contains(event->position());
    event->accept();
}

void ExitConfirmation::mouseReleaseEvent(QMouseEvent* event) {
    const bool outside = !cardRect().contains(event->position());
    // A press inside the card that is dragged out, or a press outside released on the card, does
    // not dismiss.
    if (event->button() == Qt::LeftButton && m_pressedOutside && outside && m_keepPlayingAction) {
        m_keepPlayingAction();
    }
    m_pressedOutside = false;
    event->accept();
}

void ExitConfirmation::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click on the lobby's "Exit to Home" lands here; the question stays.
    event->accept();
}

void ExitConfirmation::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

} // namespace vocalyte
