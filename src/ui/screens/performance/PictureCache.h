#pragma once

#include <QImage>
#include <QRectF>

#include <functional>

class QPainter;

namespace vocalyte::performance {

/// A drawing kept as a picture, so that a piece which did not change repaints with one blit while the
/// animated backdrop behind it makes every frame repaint the window.
class PictureCache {
public:
    /// The next draw paints the picture again.
    void invalidate() { m_picture = QImage(); }
    bool isValid() const { return !m_picture.isNull(); }

    /// Draws the picture of `area`, first painting it with `paint` (in the painter's coordinates) when
    /// there is none yet for this area and pixel ratio.
    void draw(QPainter& painter, const QRectF& area, const std::function<void(QPainter&)>& paint);

private:
    QImage m_picture;
    QRectF m_area;
};

} // namespace vocalyte::performance
