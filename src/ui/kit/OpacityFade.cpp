/*
 * Runs a widget's fades on the animation clock. `start` records the endpoints and start time, a
 * frame subscription pushes `opacity()` into the OpacityEffect on each frame, and a clock callback
 * calls `finish` after the duration. Each start, and `showNow`, bumps a generation number, so the
 * callback of a superseded fade does nothing.
 */
#include "ui/kit/OpacityFade.h"

#include "ui/kit/Animations.h"

#include <QWidget>

#include <algorithm>

namespace vocalyte {

OpacityFade::OpacityFade(QWidget* target, double duration, const AnimationClock& clock)
    : QObject(target)
    , m_target(target)
    , m_duration(duration)
    , m_clock(clock)
    , m_effect(*target)
    , m_frames(target, [this] { frame(); }) {}

qreal OpacityFade::opacity() const {
    if (!m_fading) {
        return m_target->isVisible() ? 1.0 : 0.0;
    }
    const double progress = std::clamp((m_clock.now() - m_startTime) / m_duration, 0.0, 1.0);
    return m_from + (m_to - m_from) * ease(Curve::easeInOut, progress);
}

void OpacityFade::fadeIn() {
    // This is read before `show()`, because a widget at rest counts as 0 when hidden and 1 when
    // shown.
    const qreal from = m_fading ? opacity() : (m_target->isVisible() ? 1.0 : 0.0);
    // Clearing `m_done` means an interrupted fade-out never calls its callback.
    m_done = nullptr;
    m_target->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_target->show();
    m_from = from;
    start(1.0);
}

void OpacityFade::fadeOut(std::function<void()> done) {
    m_from = m_fading ? opacity() : (m_target->isVisible() ? 1.0 : 0.0);
    m_done = std::move(done);
    m_target->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    start(0.0);
}

void OpacityFade::showNow() {
    ++m_generation;
    m_fading = false;
    m_frames.stop();
    m_effect.setOpacity(1.0);
    m_target->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_target->show();
}

void OpacityFade::start(qreal target) {
    m_to = target;
    m_startTime = m_clock.now();
    m_fading = true;
    m_effect.setOpacity(m_from);
    m_frames.start();
    const quint64 generation = ++m_generation;
    m_clock.callAfter(m_duration, this, [this, generation] {
        if (generation == m_generation) {
            finish();
        }
    });
}

void OpacityFade::frame() {
    m_effect.setOpacity(opacity());
}

void OpacityFade::finish() {
    m_fading = false;
    m_frames.stop();
    m_effect.setOpacity(1.0);
    if (m_to <= 0.0) {
        m_target->hide();
        // The callback is moved out first, so a callback that starts another fade-out keeps the
        // new callback it sets.
        if (auto done = std::move(m_done)) {
            m_done = nullptr;
            done();
        }
    }
}

} // namespace vocalyte
