#pragma once

#include <QPointF>
#include <QScrollArea>

namespace vocalyte {

/// A row of tiles wider than its place, without a scroll bar, that moves like the desktop's horizontal
/// strips: a vertical wheel scrolls it sideways (until it reaches an end, where the wheel scrolls the
/// page around it again), and a drag anywhere on it pulls it along. A drag that moved it does not count
/// as a click on the tile it began on.
class HorizontalStrip : public QScrollArea {
    Q_OBJECT
public:
    explicit HorizontalStrip(QWidget* parent = nullptr);

    /// Lets a drag that starts on `child`, a tile of the strip, pull the strip.
    void takeDragsFrom(QWidget* child);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Handles a mouse event of a tile or of the strip itself; true when the drag used it up.
    bool followDrag(QEvent* event);

    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressedAt;
    int m_valueAtPress = 0;
};

} // namespace vocalyte
