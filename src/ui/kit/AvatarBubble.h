#pragma once

#include "game/Avatar.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/kit/FrameTicker.h"

#include <QWidget>

#include <optional>

namespace vocalyte {

class RenderCache;

/// An avatar in a dark round bubble with a selection ring in the accent colour. The ring is always in
/// place; selecting it springs its width (0 to 3) and glow (0 to 8) in. The widget keeps a margin
/// around the `size` × `size` bubble for the ring and its glow.
class AvatarBubble : public QWidget {
    Q_OBJECT
public:
    AvatarBubble(std::optional<Avatar> avatar, qreal size, bool isSelected, const AnimationClock& clock,
                 RenderCache& cache, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    /// The selection's animated amount: 0 unselected, 1 selected.
    qreal selection() const;
    /// The bubble's square within the widget.
    QRectF frame() const;

    QSize sizeHint() const override;

    /// Draws a bubble into the square `frame`, its ring at `selection` (0 to 1); usable by any painted view.
    static void paint(QPainter& painter, RenderCache& cache, const QRectF& frame,
                      const std::optional<Avatar>& avatar, qreal selection);

    static constexpr int margin = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    RenderCache& m_cache;
    std::optional<Avatar> m_avatar;
    qreal m_size;
    bool m_selected;
    const AnimationClock& m_clock;
    SpringValue m_selection;
    FrameSubscription m_frames;
};

} // namespace vocalyte
