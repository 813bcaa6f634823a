/*
 * start hides any fade already running on the widget, snapshots the widget with grab, and lays a
 * new child CrossFade showing that snapshot over it. On each frame tick the overlay recomputes its
 * eased opacity from the clock and repaints. Once the opacity reaches 0, it stops its ticks, hides
 * and deletes itself.
 */
#include "ui/screens/songpick/CrossFade.h"

#include "ui/kit/Animations.h"

#include <QPainter>

#include <algorithm>

namespace vocalyte {

CrossFade* CrossFade::start(QWidget& covered, double duration, const AnimationClock& clock) {
    // The earlier overlays are hidden before grab, so a half-faded old picture is not baked into
    // the new snapshot.
    for (CrossFade* running : covered.findChildren<CrossFade*>(Qt::FindDirectChildrenOnly)) {
        running->deleteLater();
        running->hide();
    }
    return new CrossFade(covered, covered.grab(), duration, clock);
}

CrossFade::CrossFade(QWidget& covered, QPixmap before, double duration, const AnimationClock& clock)
    : QWidget(&covered)
    , m_before(std::move(before))
    , m_duration(duration)
    , m_clock(clock)
    , m_start(clock.now())
    , m_frames(this, [this] { tick(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setGeometry(covered.rect());
    m_frames.start();
    show();
    raise();
}

qreal CrossFade::opacity() const {
    // Progress is elapsed over duration, clamped to 0..1. Halfway through, the opacity is 1 −
    // ease(0.5).
    const double progress = std::clamp((m_clock.now() - m_start) / m_duration, 0.0, 1.0);
    return 1.0 - ease(Curve::easeInOut, progress);
}

void CrossFade::tick() {
    m_shownOpacity = opacity();
    if (m_shownOpacity <= 0.0) {
        m_frames.stop();
        hide();
        deleteLater();
        return;
    }
    update();
}

void CrossFade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(m_shownOpacity);
    painter.drawPixmap(0, 0, m_before);
}

} // namespace vocalyte
