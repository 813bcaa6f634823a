#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace vocalyte {

/// The still picture of a painted widget, rendered once at the widget's size and the painter's pixel
/// ratio into a pixmap and blitted afterwards. A picture is told apart from another of the same widget
/// by a key that its owner makes from whatever changes the look.
class PictureCache {
public:
    /// Draws the part `exposed` of the picture of `key` at the origin, first painting the picture with
    /// `paint` unless the cached one has this key, `size` and pixel ratio.
    void draw(QPainter& painter, QSize size, quint64 key, const std::function<void(QPainter&)>& paint,
              const QRect& exposed);
    /// Forgets the picture, so the next draw paints it afresh.
    void invalidate() { m_picture = QPixmap(); }
    bool isValid() const { return !m_picture.isNull(); }

private:
    QPixmap m_picture;
    QSize m_size;
    quint64 m_key = 0;
};

} // namespace vocalyte
