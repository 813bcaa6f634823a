/*
 * Implements the horizontal row: widgets are kept as owned layout items with their bleed, and the
 * largest bleed plus the side padding becomes the layout's contents margins. Every change that
 * alters size calls invalidate so Qt asks for sizes again. sizeHint adds those margins to
 * contentSize, which is the summed box widths of shown items plus one spacing per gap, with the
 * tallest box or the minimum box height. setGeometry recomputes the same contentSize, centres it
 * in the contents rect and walks left to right, growing each box by its own bleed before placing
 * it.
 */
#include "ui/screens/parts/ScreenRowLayout.h"

#include <QWidget>

#include <algorithm>

namespace vocalyte {

ScreenRowLayout::ScreenRowLayout(int spacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing) {
    // Replaces QLayout's default margins with the bleed-and-padding margins, both still zero here.
    updateMargins();
}

ScreenRowLayout::~ScreenRowLayout() = default;

void ScreenRowLayout::addWidget(QWidget* widget, int bleed) {
    // addChildWidget makes the widget a child of the layout's parent widget, as Qt needs for
    // widgets a layout manages.
    addChildWidget(widget);
    m_entries.push_back({std::make_unique<QWidgetItem>(widget), bleed});
    // The row's bleed is the largest one added, e.g. bleeds 4 and 10 give 10 on every side, so
    // every widget's glow fits inside the row's widget.
    m_bleed = std::max(m_bleed, bleed);
    updateMargins();
    invalidate();
}

void ScreenRowLayout::setSidePadding(int padding) {
    m_sidePadding = padding;
    updateMargins();
    invalidate();
}

void ScreenRowLayout::setMinimumBoxHeight(int height) {
    m_minimumBoxHeight = height;
    invalidate();
}

void ScreenRowLayout::updateMargins() {
    setContentsMargins(m_bleed + m_sidePadding, m_bleed, m_bleed + m_sidePadding, m_bleed);
}

// Items added through the generic QLayout path get no bleed, so their box is their whole size
// hint.
void ScreenRowLayout::addItem(QLayoutItem* item) {
    m_entries.push_back({std::unique_ptr<QLayoutItem>(item), 0});
    invalidate();
}

int ScreenRowLayout::count() const {
    return static_cast<int>(m_entries.size());
}

QLayoutItem* ScreenRowLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return m_entries[static_cast<size_t>(index)].item.get();
}

QLayoutItem* ScreenRowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    const auto position = m_entries.begin() + index;
    // release hands ownership to the caller, as takeAt requires, before erase destroys the
    // now-empty pointer.
    QLayoutItem* taken = position->item.release();
    m_entries.erase(position);
    invalidate();
    return taken;
}

QSize ScreenRowLayout::boxSize(const Entry& entry) const {
    // E.g. a 120×60 hint with bleed 10 gives a 100×40 box.
    return entry.item->sizeHint() - QSize(2 * entry.bleed, 2 * entry.bleed);
}

QSize ScreenRowLayout::contentSize() const {
    int width = 0;
    // Starting from the minimum box height keeps the row at least that tall even when it is empty
    // or every box is shorter.
    int height = m_minimumBoxHeight;
    int shown = 0;
    for (const Entry& entry : m_entries) {
        // Hidden widgets report isEmpty and are skipped, so they take neither width nor a spacing.
        if (entry.item->isEmpty()) {
            continue;
        }
        const QSize box = boxSize(entry);
        width += box.width();
        height = std::max(height, box.height());
        ++shown;
    }
    // Three shown boxes 40 wide with spacing 8 give 120 + 2·8 = 136; with none shown the width is
    // 0, not minus one spacing.
    return {width + std::max(0, shown - 1) * m_spacing, height};
}

QSize ScreenRowLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    return contentSize() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void ScreenRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const QSize content = contentSize();
    // When the area is narrower than the content the offset goes negative and the row overflows
    // equally on both sides.
    int x = area.left() + (area.width() - content.width()) / 2;
    // Each box is centred on this line on its own, whatever the heights of the others.
    const int middle = area.top() + area.height() / 2;
    for (const Entry& entry : m_entries) {
        if (entry.item->isEmpty()) {
            continue;
        }
        const QSize box = boxSize(entry);
        // The frame is the box grown by this widget's own bleed, so the box sits where the spacing
        // puts it while the glow spills into the gap or the margins.
        const QRect frame = QRect(x, middle - box.height() / 2, box.width(), box.height())
                                .adjusted(-entry.bleed, -entry.bleed, entry.bleed, entry.bleed);
        if (QWidget* widget = entry.item->widget()) {
            widget->setGeometry(frame);
        } else {
            entry.item->setGeometry(frame);
        }
        // Advancing by the box and not the frame lets bleeds overlap the gaps instead of widening
        // them.
        x += box.width() + m_spacing;
    }
}

} // namespace vocalyte
