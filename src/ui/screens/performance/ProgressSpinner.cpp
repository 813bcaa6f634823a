/*
 * Draws a ring of capsule spokes in which one leading spoke, chosen by the animation clock, is
 * fully opaque and those behind it fade. `m_frames` runs only while the widget is shown. On each
 * frame it repaints only when the leading spoke has changed since the last paint. `paintEvent`
 * records that spoke in `m_shownSpoke` for the next comparison.
 */
#include "ui/screens/performance/ProgressSpinner.h"

#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {
constexpr double turnSeconds = 1.0;
constexpr qreal spokeWidthShare = 0.09;
constexpr qreal innerRadiusShare = 0.27;
constexpr qreal faintestOpacity = 0.2;
} // namespace

ProgressSpinner::ProgressSpinner(QColor tint, const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_clock(clock)
    , m_frames(this, [this] {
        // The motion moves in steps, so only a new leading spoke is worth a repaint.
        if (leadingSpoke() != m_shownSpoke) {
            update();
        }
    }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(side, side);
}

int ProgressSpinner::leadingSpoke() const {
    const double turns = m_clock.now() / turnSeconds;
    // The fraction of the current turn picks the spoke. For 12 spokes at clock time 5.3 s, the
    // fraction is 0.3, so the spoke is floor(3.6) = 3. The modulo keeps a fraction that rounds to
    // a whole turn inside the range.
    return static_cast<int>(std::floor((turns - std::floor(turns)) * spokes)) % spokes;
}

void ProgressSpinner::drawContents(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = side / 2.0;
    const qreal width = side * spokeWidthShare;
    // The spoke runs from the outer edge inward to 0.27 of the side from the centre, pointing
    // straight up before rotation.
    const QRectF spoke(-width / 2.0, -radius, width, radius - side * innerRadiusShare);
    const QPainterPath shape = shapes::capsule(spoke);
    painter.translate(radius, radius);
    const int leading = leadingSpoke();
    for (int i = 0; i < spokes; ++i) {
        // Spokes behind the leading one fade, like a trail.
        const int behind = (leading - i + spokes) % spokes;
        // Opacity falls linearly from 1 for the leading spoke to 0.2 for the spoke furthest
        // behind, spokes − 1 steps back.
        const qreal opacity = 1.0 - (1.0 - faintestOpacity) * behind / (spokes - 1);
        painter.fillPath(shape, Color::withOpacity(m_tint, opacity));
        // Each spoke turns one step clockwise from the last, so spoke i points at i steps from the
        // top.
        painter.rotate(360.0 / spokes);
    }
    painter.restore();
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Recording the spoke before drawing gives the frame callback the value actually on screen.
    m_shownSpoke = leadingSpoke();
    drawContents(painter);
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_frames.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_frames.stop();
}

} // namespace vocalyte::performance
