#pragma once

#include <QMargins>
#include <QWidgetItem>

class QBoxLayout;

namespace vocalyte {

/// A layout item for a widget that draws beyond the rectangle it takes in the layout, such as a glow
/// or a hover growth: the layout places the inner rectangle, and the widget gets `overhang` more
/// on every side, overlapping its neighbours' space.
class OverhangItem : public QWidgetItem {
public:
    OverhangItem(QWidget* widget, QMargins overhang, Qt::Alignment alignment = {});

    /// Adds `widget` to `layout` (making it a child of the layout's widget) through such an item.
    static void add(QBoxLayout& layout, QWidget* widget, int overhang, Qt::Alignment alignment = {});

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect& rect) override;
    QRect geometry() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    QSize inner(QSize outer) const;

    QMargins m_overhang;
};

} // namespace vocalyte
