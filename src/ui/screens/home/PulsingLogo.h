#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/kit/FrameTicker.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace vocalyte {

class RenderCache;

/// The game's logo fitted to 880 × 210 with an accent-blue glow, breathing between 0.97 and 1.03 of
/// its size, three seconds each way, from the moment it is first shown. The widget keeps `bleed` of
/// room around the logo's frame for the glow and the growth.
///
/// The logo and its glow never change, only their scale: they are rendered together once per pixel
/// ratio, and each frame draws that one picture scaled. The scale changes slowly, so the logo presents on
/// the slow grid of the window's ticker, a new scale only once its edge would move half a device pixel,
/// and repaints all of itself then; any other repaint over it (a star's tile behind it) draws the scale
/// it presents.
class PulsingLogo : public QWidget {
    Q_OBJECT
public:
    explicit PulsingLogo(const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);

    /// The scale of the pulse at this moment: 0.97 until the pulse starts.
    qreal logoScale() const;
    /// The scale the logo shows: the pulse's, as of the last frame that moved it visibly.
    qreal shownScale() const { return m_shownScale; }
    bool isPulsing() const { return m_pulse.isStarted(); }
    /// Starts the pulse now, as first showing the logo does.
    void startLogoPulse();
    /// The logo's 880 × 210 frame within the widget, before scaling.
    QRectF logoFrame() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr int bleed = 40;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// The logo over its glow at `ratio`, rendered on first use and again only for another ratio.
    const QPixmap& stillPicture(qreal ratio) const;
    /// The logo at the scale it shows, resampled once onto whole device pixels, made again when the
    /// scale changes.
    const QImage& shownPicture(qreal ratio) const;
    void frame();

    RenderCache& m_cache;
    const AnimationClock& m_clock;
    RepeatingAnimation m_pulse;
    FrameSubscription m_frames;
    mutable QPixmap m_still;
    struct Shown {
        QImage image;
        /// The picture's top-left corner in device pixels of the widget.
        QPoint origin;
        qreal scale = 0.0;
        qreal ratio = 0.0;
        QSize size;
    };
    mutable Shown m_shown;
    qreal m_shownScale;
    double m_slowStep = -1.0;
};

} // namespace vocalyte
