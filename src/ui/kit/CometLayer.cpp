/*
 * Drives the comet from two optional clock deadlines: `m_nextTick`, the repeating timer, and
 * `m_resetAt`, the end of the current flight. `appear` arms the timer, and `advance` replays every
 * due deadline in time order. A tick that finds the comet idle launches a flight, and a reset ends
 * it. `position` interpolates the flight linearly from its launch time. `moveOn` dirties the frame
 * shown last and the one about to show, then records the new one through `showAt`.
 */
#include "ui/kit/CometLayer.h"

#include "ui/kit/Images.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace vocalyte {

CometLayer::CometLayer(RenderCache& cache)
    : m_cache(cache) {}

void CometLayer::appear(double now, const QSizeF& area) {
    m_path = area;
    m_position = QPointF(area.width() + 100.0, -50.0);
    // A new timer replaces any old one.
    m_nextTick = now + timerInterval;
}

void CometLayer::disappear() {
    // The timer stops; a reset already due still runs.
    m_nextTick.reset();
}

void CometLayer::advance(double now) {
    for (;;) {
        const bool resetDue = m_resetAt && *m_resetAt <= now;
        const bool tickDue = m_nextTick && *m_nextTick <= now;
        // When both deadlines are due, the earlier runs first, and a reset at the same instant as
        // a tick runs first so that tick can relaunch. Example: appear at 0 sets a tick at 14;
        // advance(14) launches, with the reset at 17.5; advance(28) resets at 17.5, then ticks at
        // 28 and launches again.
        if (resetDue && (!tickDue || *m_resetAt <= *m_nextTick)) {
            reset();
        } else if (tickDue) {
            const double tick = *m_nextTick;
            *m_nextTick += timerInterval;
            if (!m_isAnimating) {
                launch(tick);
            }
        } else {
            return;
        }
    }
}

void CometLayer::launch(double at) {
    m_position = QPointF(m_path.width() + 100.0, -50.0);
    m_isAnimating = true;
    m_flightStart = at;
    m_resetAt = at + flightDuration;
}

void CometLayer::reset() {
    m_isAnimating = false;
    m_position = QPointF(m_path.width() + 100.0, -50.0);
    m_resetAt.reset();
}

QPointF CometLayer::position(double now) const {
    if (!m_isAnimating) {
        return m_position;
    }
    // The clamp keeps the comet at an end of its path for times before or after the flight.
    const double progress = std::clamp((now - m_flightStart) / flightDuration, 0.0, 1.0);
    const QPointF start(m_path.width() + 100.0, -50.0);
    const QPointF end(-100.0, m_path.height() * 0.5);
    return start + (end - start) * progress;
}

std::optional<QRectF> CometLayer::frameAt(const QRectF& area, double now) const {
    if (!m_isAnimating) {
        return std::nullopt;
    }
    QRectF frame(QPointF(0, 0), frameSize);
    frame.moveCenter(area.topLeft() + position(now));
    return frame;
}

void CometLayer::draw(QPainter& painter, const QRectF& area, double now) const {
    const std::optional<QRectF> frame = frameAt(area, now);
    if (!frame || (painter.hasClipping() && !frame->intersects(painter.clipBoundingRect()))) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    images::drawFit(painter, m_cache, u"comet", *frame);
}

QRectF CometLayer::paintedBounds(const QRectF& area, double now) const {
    const std::optional<QRectF> frame = frameAt(area, now);
    return frame ? frame->adjusted(-2, -2, 2, 2) : QRectF();
}

void CometLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    const QPointF next = position(now);
    // `ratio` converts points to device pixels; a move under half a device pixel does not repaint.
    const bool moved = m_isAnimating && QLineF(m_shownPosition, next).length() * ratio >= 0.5;
    if (m_isAnimating == m_shownAnimating && !moved) {
        return;
    }
    for (const auto& [animating, centre] :
         {std::pair{m_shownAnimating, m_shownPosition}, {m_isAnimating, next}}) {
        if (animating) {
            QRectF frame(QPointF(0, 0), frameSize);
            frame.moveCenter(area.topLeft() + centre);
            dirty.add(repaintRect(frame));
        }
    }
    showAt(now);
}

void CometLayer::showAt(double now) {
    SurfaceLayer::showAt(now);
    m_shownAnimating = m_isAnimating;
    m_shownPosition = position(now);
}

} // namespace vocalyte
