#pragma once

#include "ui/kit/FrameTicker.h"

#include <QObject>

#include <cstddef>
#include <functional>

class QWidget;

namespace vocalyte {

/// Takes frames from the window's ticker for an animated surface while something on it moves. Every frame
/// it calls `advance`, which brings the surface's animations to the clock's time and says whether anything
/// still moves, and repaints the surface; it lets go of the frames once everything has settled, and while
/// the surface is hidden. Main thread only.
///
/// A surface that moves slowly (a bar filling over minutes) can also say what it shows: `look` returns a
/// hash of what would be drawn now, at the precision the screen can show, and a frame that leaves it as
/// it was skips the repaint. The surface must then draw at that precision too: drawn exactly, a skipped
/// frame would leave the screen showing other pixels than a repaint would draw.
class SettlingFrames : public QObject {
    Q_OBJECT
public:
    SettlingFrames(QWidget* surface, std::function<bool()> advance, std::function<std::size_t()> look = {});

    /// Something started to move: repaint now, unless frames already run and the next one will, and take
    /// frames while the surface is shown.
    void wake();
    bool isActive() const { return m_frames.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frame();
    void repaint();

    QWidget* m_surface;
    std::function<bool()> m_advance;
    std::function<std::size_t()> m_look;
    std::size_t m_shownLook = 0;
    FrameSubscription m_frames;
};

} // namespace vocalyte
