#pragma once

#include "game/Avatar.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/PictureCache.h"

#include <optional>

namespace vocalyte {

class RenderCache;

/// One avatar of the pick grid: the avatar on a 108 × 108 rounded tile, outlined and glowing in the
/// accent colour while the active singer holds it. An avatar that another singer holds is taken: the
/// tile is dimmed, shows that singer's number ("P2") and ignores clicks. For assistive technology
/// the tile is named after the avatar and its value says who holds it. The widget keeps `bleed` of
/// room around the tile for the glow and the focus ring.
class AvatarTile : public ClickableWidget {
    Q_OBJECT
public:
    AvatarTile(Avatar avatar, std::function<void()> action, RenderCache& cache, QWidget* parent = nullptr);

    const Avatar& avatar() const { return m_avatar; }
    /// The slot (0-based) of the other singer who holds this avatar, if any.
    std::optional<qint64> takenBy() const { return m_takenBy; }
    bool isSelected() const { return m_selected; }
    /// Shows who holds the avatar: taken by another slot, selected by the active one, or free.
    void setHolder(std::optional<qint64> takenBy, bool selected);

    /// "Taken by player N" while taken, else empty.
    QString accessibleValue() const;
    /// The 108 × 108 tile within the widget.
    QRectF tileRect() const;
    /// The "P" badge's capsule, while taken.
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr qreal side = 108.0;
    static constexpr int bleed = 10;

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString badgeText() const;
    void paintTile(QPainter& painter) const;

    RenderCache& m_cache;
    Avatar m_avatar;
    std::optional<qint64> m_takenBy;
    bool m_selected = false;
    /// The tile drawn once per look and blitted: the backdrop behind it repaints it often.
    PictureCache m_picture;
};

} // namespace vocalyte
