/*
 * Draws a spinning twelve-spoke activity indicator from a clock time. As a widget, it repaints on
 * a timer that runs only between show and hide. The static paint can be called with any painter;
 * the widget just feeds it its own rect, its colour and the clock's current time.
 */
#include "ui/screens/songpick/ActivityIndicator.h"

#include "ui/kit/Palette.h"

#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr int spokes = 12;
// 1000 / 12 in integer arithmetic is 83 ms, about one repaint per spoke step.
constexpr int frameInterval = 1000 / spokes;

} // namespace

ActivityIndicator::ActivityIndicator(QColor color, QWidget* parent, const AnimationClock& clock)
    : QWidget(parent)
    , m_color(std::move(color))
    , m_clock(clock) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("In progress"));
    m_frames.setInterval(frameInterval);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void ActivityIndicator::paint(QPainter& painter, const QRectF& frame, const QColor& color, double now) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.center());
    const qreal radius = frame.width() / 2.0;
    // The fractional second picks the lead spoke: at now = 2.3, 0.3 × 12 = 3.6, so spoke 3 is
    // brightest.
    const int lead = static_cast<int>(std::floor(std::fmod(now, 1.0) * spokes));
    QPen pen(color, radius * 0.22, Qt::SolidLine, Qt::RoundCap);
    for (int spoke = 0; spoke < spokes; ++spoke) {
        const int behind = (lead - spoke + spokes) % spokes;
        // Opacity falls from 1 at the lead spoke to 0.25 at eleven spokes behind. With lead 3,
        // spoke 4 is eleven behind and so is the dimmest.
        pen.setColor(Color::withOpacity(color, 1.0 - 0.75 * behind / (spokes - 1.0)));
        painter.setPen(pen);
        painter.save();
        painter.rotate(spoke * 360.0 / spokes);
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.88));
        painter.restore();
    }
    painter.restore();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, rect(), m_color, m_clock.now());
}

void ActivityIndicator::showEvent(QShowEvent* event) {
    m_frames.start();
    QWidget::showEvent(event);
}

void ActivityIndicator::hideEvent(QHideEvent* event) {
    m_frames.stop();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
