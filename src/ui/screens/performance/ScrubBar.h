#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/screens/performance/StagePiece.h"
#include "ui/screens/performance/Tween.h"

#include <cstddef>

namespace vocalyte {

class RenderCache;
class PerformanceViewState;
class SettlingFrames;
class VocalyteEngine;
} // namespace vocalyte

namespace vocalyte::performance {

/// The progress bar of the control bar: how far the song has played, and a thumb to drag. A press
/// counts as a drag that starts there, so a click seeks in one step. While dragging, the screen's
/// `scrubProgress` follows the pointer (clamped to the bar); at the release the engine seeks there.
/// Only Tab gives it the keyboard focus; with it, the left and right arrows seek five seconds back or
/// on.
class ScrubBar : public StagePiece {
    Q_OBJECT
public:
    static constexpr qreal barHeight = 20.0;
    static constexpr double followDuration = 0.1;
    static constexpr double arrowStep = 5.0;

    ScrubBar(VocalyteEngine& engine, PerformanceViewState& state, const AnimationClock& clock,
             RenderCache& cache, QWidget* parent = nullptr);

    /// The share of the song played: elapsed over the bar's length (at least 1 s), at most 1.
    double playingPosition() const;
    /// Where the bar shows the song: the dragged position while dragging, else the playing position.
    double shownPosition() const;
    bool isDragging() const;
    /// The fill's end at this moment of its glide, as a share of the bar.
    double drawnPosition() const;
    /// The thumb's size at this moment: 26 × 15, or 30 × 18 while dragging.
    QSizeF thumbSize() const;
    bool isMoving() const;

    void drawContents(QPainter& painter) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// What the bar draws: where the fill ends, from the bar's left, and the thumb's size, each to half
    /// a device pixel. Drawing the rounded figures, not the exact ones, makes a frame that rounds to the
    /// same look draw the same picture, so skipping its repaint leaves nothing stale on screen.
    struct Look {
        qreal fillEnd;
        QSizeF thumb;
    };
    Look look() const;
    std::size_t lookHash() const;
    double fractionAt(const QPointF& position) const;
    void follow();
    void dragStateChanged();

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    PerformanceViewState& m_state;
    const AnimationClock& m_clock;
    SettlingFrames* m_frames;
    Tween m_fill;
    SpringValue m_thumbGrowth;
    bool m_pressed = false;
};

} // namespace vocalyte::performance
