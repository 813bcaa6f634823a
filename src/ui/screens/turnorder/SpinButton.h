#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/PictureCache.h"

namespace vocalyte {

class HoverScale;
class RenderCache;

/// SPIN and SPIN AGAIN: the title in "Orbitron-Bold" 20 on a violet rounded label 64 points high with a
/// soft shadow below, growing to 1.05 under the pointer. Silent. The widget keeps `bleed` of room
/// around the label for the shadow, the growth and the focus ring.
class SpinButton : public ClickableWidget {
    Q_OBJECT
public:
    SpinButton(QString title, qreal labelWidth, std::function<void()> action, const AnimationClock& clock,
               RenderCache& cache, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    /// The label's rounded rectangle within the widget, before any hover growth.
    QRectF labelRect() const;
    HoverScale& hoverScale() const { return *m_hover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr qreal labelHeight = 64.0;
    static constexpr int bleed = 24;

protected:
    bool hits(const QPointF& position) const override;
    /// Keys press it once it has been on show for a moment: the screen gives it the keys as it opens.
    bool takesKeyPress(const QKeyEvent& event) const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RenderCache& m_cache;
    QString m_title;
    qreal m_labelWidth;
    HoverScale* m_hover;
    KeyGrace m_keyGrace;
    /// The button at rest, drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
