#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/PictureCache.h"

namespace vocalyte {

class RenderCache;

/// The sidebar's ADD SONG capsule. While an import runs it reads "ADDING…" beside an activity
/// indicator and takes no clicks. Silent. The widget keeps `bleed` of room around the capsule for the
/// focus ring; add it to layouts through `OverhangItem`.
class AddSongButton : public ClickableWidget {
    Q_OBJECT
public:
    AddSongButton(std::function<void()> action, const AnimationClock& clock, RenderCache& cache,
                  QWidget* parent = nullptr);

    bool isImporting() const { return m_importing; }
    void setImporting(bool importing);
    QString title() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    /// The capsule within the widget.
    QRectF capsuleRect() const;

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void drawContents(QPainter& painter) const;

    RenderCache& m_cache;
    const AnimationClock& m_clock;
    bool m_importing = false;
    FrameSubscription m_frames;
    /// The indicator's brightest spoke as presented; it moves on, with a repaint, only with a frame.
    int m_shownSpoke = 0;
    /// The button drawn once per look and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
