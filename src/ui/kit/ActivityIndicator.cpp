/*
 * Draws a twelve-spoke busy indicator whose brightest spoke follows from the clock time alone, so
 * the static paint gives the same picture for the same time wherever it is used. The widget keeps
 * the spoke it last presented. Its frame callback repaints only when leadingSpoke moves on, and
 * showing and hiding start and stop the frame subscription.
 */
#include "ui/kit/ActivityIndicator.h"

#include "ui/kit/Palette.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

ActivityIndicator::ActivityIndicator(QColor color, int side, const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_clock(clock)
    , m_frames(this, [this] {
        // Frames usually come faster than the twelve steps a second, so most ticks end here
        // without a repaint.
        const int lead = leadingSpoke(m_clock.now());
        if (lead != m_shownSpoke) {
            m_shownSpoke = lead;
            update();
        }
    }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("In progress"));
}

int ActivityIndicator::leadingSpoke(double now) {
    // The fraction of the current second picks the spoke: now = 5.3 gives 0.3 × 12 = 3.6, so spoke
    // 3. The final modulo keeps a product that rounds up to 12 at spoke 11.
    return static_cast<int>(std::floor((now - std::floor(now)) * spokes)) % spokes;
}

void ActivityIndicator::paint(QPainter& painter, const QRectF& frame, const QColor& color, int lead) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.center());
    const qreal radius = frame.width() / 2.0;
    QPen pen(color, radius * 0.22, Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Spokes behind the brightest one fade, like a trail.
        const int behind = (lead - spoke + spokes) % spokes;
        // Opacity runs from 1 at the lead down to 0.25 for the spoke just after it (behind = 11),
        // in steps of 0.75 / 11.
        pen.setColor(Color::withOpacity(color, 1.0 - 0.75 * behind / (spokes - 1.0)));
        painter.setPen(pen);
        painter.save();
        // Each spoke is turned 30° further; spoke 0 points straight up, since the line below runs
        // along negative y.
        painter.rotate(spoke * 360.0 / spokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.88));
        painter.restore();
    }
    painter.restore();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), m_color, m_shownSpoke);
}

void ActivityIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Resynchronised before frames start, so the first paint after showing is not left at the
    // spoke from before hiding.
    m_shownSpoke = leadingSpoke(m_clock.now());
    m_frames.start();
}

void ActivityIndicator::hideEvent(QHideEvent* event) {
    m_frames.stop();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
