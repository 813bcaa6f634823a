#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/HoverScale.h"
#include "ui/kit/PictureCache.h"

#include <QString>

namespace vocalyte {

/// A dark rounded button for leaving a screen: a white title on translucent black, growing by 6 % while
/// hovered. A click runs the action directly, without a cue. The widget keeps a margin for the growth and
/// the focus ring.
class VocalyteDarkButton : public ClickableWidget {
    Q_OBJECT
public:
    VocalyteDarkButton(QString title, std::function<void()> action, const AnimationClock& clock,
                       QWidget* parent = nullptr);

    QString title() const { return m_title; }
    const HoverScale& hoverScale() const { return m_hoverScale; }
    HoverScale& hoverScale() { return m_hoverScale; }
    /// The button's rounded rectangle within the widget, before any hover growth.
    QRectF buttonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr int margin = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    HoverScale m_hoverScale;
    /// The button at rest, drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
