/*
 * Lets a widget be larger than the slot a box layout gives it. Every size the item reports is the
 * widget's own size shrunk by the overhang. setGeometry grows the placed rectangle by the overhang
 * again before handing it to the widget. geometry and heightForWidth convert back the same way, so
 * the layout only ever sees the inner rectangle.
 */
#include "ui/screens/songpick/OverhangItem.h"

#include <QBoxLayout>
#include <QStyle>
#include <QWidget>

namespace vocalyte {

OverhangItem::OverhangItem(QWidget* widget, QMargins overhang, Qt::Alignment alignment)
    : QWidgetItem(widget)
    , m_overhang(overhang) {
    setAlignment(alignment);
}

void OverhangItem::add(QBoxLayout& layout, QWidget* widget, int overhang, Qt::Alignment alignment) {
    // The widget is reparented as addWidget would do, because addItem alone does not make the
    // widget a child of the layout's widget.
    if (layout.parentWidget() && widget->parentWidget() != layout.parentWidget()) {
        widget->setParent(layout.parentWidget());
    }
    layout.addItem(new OverhangItem(widget, QMargins(overhang, overhang, overhang, overhang), alignment));
}

QSize OverhangItem::inner(QSize outer) const {
    // expandedTo keeps the inner size from going negative when the widget is smaller than its
    // overhang.
    return outer.shrunkBy(m_overhang).expandedTo(QSize(0, 0));
}

QSize OverhangItem::sizeHint() const {
    // A hidden widget takes no room: an empty size, not an invalid one, which a layout would add in.
    return isEmpty() ? QSize(0, 0) : inner(widget()->sizeHint());
}

QSize OverhangItem::minimumSize() const {
    return isEmpty() ? QSize(0, 0) : inner(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
}

QSize OverhangItem::maximumSize() const {
    if (isEmpty()) {
        return {0, 0};
    }
    const QSize widest = inner(widget()->maximumSize());
    return alignment() ? QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX) : widest;
}

void OverhangItem::setGeometry(const QRect& rect) {
    if (isEmpty()) {
        return;
    }
    const QSize hint = sizeHint();
    QSize size = rect.size();
    // Only an aligned axis is held to the hint. For example, AlignLeft in a 300-wide slot with a
    // 120-wide hint gives a 120-wide rectangle at the left, while the height fills the slot.
    if (alignment() & Qt::AlignHorizontal_Mask) {
        size.setWidth(std::min(hint.width(), rect.width()));
    }
    if (alignment() & Qt::AlignVertical_Mask) {
        size.setHeight(std::min(hint.height(), rect.height()));
    }
    const QRect placed =
        QStyle::alignedRect(Qt::LeftToRight, alignment() ? alignment() : Qt::AlignCenter, size, rect);
    widget()->setGeometry(placed.marginsAdded(m_overhang));
}

bool OverhangItem::hasHeightForWidth() const {
    return !isEmpty() && widget()->hasHeightForWidth();
}

int OverhangItem::heightForWidth(int width) const {
    // The widget answers for its outer width, so the overhang is added to the width and taken off
    // the height it returns. -1 passes on "no answer".
    const int outer = widget()->heightForWidth(width + m_overhang.left() + m_overhang.right());
    return outer < 0 ? -1 : outer - m_overhang.top() - m_overhang.bottom();
}

QRect OverhangItem::geometry() const {
    return widget()->geometry().marginsRemoved(m_overhang);
}

} // namespace vocalyte
