#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

namespace vocalyte::performance {

/// The one frame timer of an animated surface. Every frame it calls `advance`, which brings the
/// surface's animations to the clock's time and says whether anything still moves, and repaints the
/// surface; it stops by itself once everything has settled, and when the surface is hidden. Main
/// thread only.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    FrameTicker(QWidget* surface, std::function<bool()> advance);

    /// Something started to move: repaint now and keep ticking while the surface is shown.
    void wake();
    /// Ticks every `milliseconds` instead of every display frame, for motion that moves in steps.
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    bool isTicking() const { return m_timer.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QWidget* m_surface;
    std::function<bool()> m_advance;
    QTimer m_timer;
};

} // namespace vocalyte::performance
