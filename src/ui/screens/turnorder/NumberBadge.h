#pragma once

#include "ui/kit/PictureCache.h"

#include <QWidget>

namespace vocalyte {

class RenderCache;

/// A singing place over a reel: the number in ink blue on a light 42-point disc with a soft shadow.
/// The widget keeps `bleed` of room around the disc for the shadow.
class NumberBadge : public QWidget {
    Q_OBJECT
public:
    explicit NumberBadge(int number, RenderCache& cache, QWidget* parent = nullptr);

    int number() const { return m_number; }
    /// The disc within the widget.
    QRectF discRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr qreal side = 42.0;
    static constexpr int bleed = 10;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    int m_number;
    PictureCache m_picture;
};

} // namespace vocalyte
