#pragma once

#include "ui/kit/FrameTicker.h"

#include <QObject>

#include <functional>

class QWidget;

namespace vocalyte {

/// Takes frames from the window's ticker for an animated surface while something on it moves. Every frame
/// it calls `advance`, which brings the surface's animations to the clock's time and says whether anything
/// still moves, and repaints the surface; it lets go of the frames once everything has settled, and while
/// the surface is hidden. Main thread only.
class SettlingFrames : public QObject {
    Q_OBJECT
public:
    SettlingFrames(QWidget* surface, std::function<bool()> advance);

    /// Something started to move: repaint now, unless frames already run and the next one will, and take
    /// frames while the surface is shown.
    void wake();
    bool isActive() const { return m_frames.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frame();

    QWidget* m_surface;
    std::function<bool()> m_advance;
    FrameSubscription m_frames;
};

} // namespace vocalyte
