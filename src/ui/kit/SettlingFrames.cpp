#include "ui/kit/SettlingFrames.h"

#include <QEvent>
#include <QWidget>

namespace vocalyte {

SettlingFrames::SettlingFrames(QWidget* surface, std::function<bool()> advance,
                               std::function<std::size_t()> look)
    : QObject(surface)
    , m_surface(surface)
    , m_advance(std::move(advance))
    , m_look(std::move(look))
    , m_frames(surface, [this] { frame(); }) {
    surface->installEventFilter(this);
}

void SettlingFrames::wake() {
    // While frames run, the next one repaints the surface anyway: waking it many times between two
    // frames (readings from the microphone, steps of the song) costs one repaint, not one each.
    if (m_frames.isActive()) {
        return;
    }
    repaint();
    if (m_surface->isVisible()) {
        m_frames.start();
    }
}

bool SettlingFrames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_surface) {
        if (event->type() == QEvent::Hide) {
            m_frames.stop();
        } else if (event->type() == QEvent::Show && m_advance()) {
            m_frames.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void SettlingFrames::frame() {
    const bool moving = m_advance();
    if (!m_look || m_look() != m_shownLook) {
        repaint();
    }
    if (!moving) {
        m_frames.stop();
    }
}

void SettlingFrames::repaint() {
    if (m_look) {
        m_shownLook = m_look();
    }
    m_surface->update();
}

} // namespace vocalyte
