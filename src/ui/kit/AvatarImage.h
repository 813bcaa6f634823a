#pragma once

#include "game/Avatar.h"

#include <QRectF>
#include <QWidget>

#include <optional>

namespace vocalyte {

class RenderCache;

/// A player's avatar: its emoji, as one colour picture, in a `size` × `size` square; without an avatar
/// the placeholder picture at `placeholderOpacity`.
class AvatarImage : public QWidget {
    Q_OBJECT
public:
    AvatarImage(std::optional<Avatar> avatar, qreal size, qreal placeholderOpacity, RenderCache& cache,
                QWidget* parent = nullptr);

    const std::optional<Avatar>& avatar() const { return m_avatar; }
    QSize sizeHint() const override;

    /// Draws an avatar into `frame` (a square); usable by any painted view.
    static void paint(QPainter& painter, RenderCache& cache, const QRectF& frame,
                      const std::optional<Avatar>& avatar, qreal placeholderOpacity);
    /// The emoji's font size in `frame`: 0.82 of the side, shrunk (down to half) until the emoji fits.
    static qreal emojiSize(const QString& emoji, qreal side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    std::optional<Avatar> m_avatar;
    qreal m_size;
    qreal m_placeholderOpacity;
};

} // namespace vocalyte
