#include "ui/kit/AnimatedSurface.h"

#include <QPainter>

namespace vocalyte {

namespace {
constexpr int frameInterval = 16;
}

AnimatedSurface::AnimatedSurface(QWidget* parent, const AnimationClock& clock)
    : QWidget(parent)
    , m_clock(clock) {
    m_frames.setInterval(frameInterval);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void AnimatedSurface::appear() {
    const double now = m_clock.now();
    for (const auto& layer : m_layers) {
        layer->appear(now, size());
    }
    m_appeared = true;
}

void AnimatedSurface::disappear() {
    if (!m_appeared) {
        return;
    }
    for (const auto& layer : m_layers) {
        layer->disappear();
    }
    m_appeared = false;
}

void AnimatedSurface::drawContents(QPainter& painter) {
    if (!m_appeared) {
        appear();
    }
    const double now = m_clock.now();
    const QRectF area = rect();
    for (const auto& layer : m_layers) {
        layer->advance(now);
        painter.save();
        layer->draw(painter, area, now);
        painter.restore();
    }
}

void AnimatedSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

void AnimatedSurface::showEvent(QShowEvent* event) {
    m_frames.start();
    QWidget::showEvent(event);
}

void AnimatedSurface::hideEvent(QHideEvent* event) {
    m_frames.stop();
    disappear();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
