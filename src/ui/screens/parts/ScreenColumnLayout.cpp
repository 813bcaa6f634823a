/*
 * Stacks widgets and gaps in one column, centring each horizontally. Entries keep their kind,
 * their item, their placement and any fixed gap height. Hidden widgets take no room. setGeometry
 * first totals the fixed heights and spacings. When the rect is too short, it shrinks every
 * spacing by one shared factor. Spare height goes to the flexible gaps; with no flexible gaps, or
 * content that still overflows, the column is centred vertically.
 */
#include "ui/screens/parts/ScreenColumnLayout.h"

#include <QSpacerItem>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {
// Spacing never shrinks below a quarter of its normal size.
constexpr qreal smallestSpacingShare = 0.25;
}

ScreenColumnLayout::ScreenColumnLayout(int spacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_effectiveSpacing(spacing) {
    // Margins start at zero, so the given rect is the whole column.
    setContentsMargins(0, 0, 0, 0);
}

ScreenColumnLayout::~ScreenColumnLayout() = default;

void ScreenColumnLayout::addWidget(QWidget* widget, const Placement& placement) {
    addChildWidget(widget);
    // The layout owns each item through unique_ptr.
    m_entries.push_back({Kind::widget, std::make_unique<QWidgetItem>(widget), placement, 0});
    invalidate();
}

void ScreenColumnLayout::addFixedGap(int height) {
    m_entries.push_back({Kind::fixedGap,
                         std::make_unique<QSpacerItem>(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed),
                         {},
                         height});
    invalidate();
}

void ScreenColumnLayout::addFlexibleGap() {
    m_entries.push_back({Kind::flexibleGap,
                         std::make_unique<QSpacerItem>(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                         {},
                         0});
    invalidate();
}

void ScreenColumnLayout::addItem(QLayoutItem* item) {
    // Items added through QLayout's own interface get a default placement.
    m_entries.push_back({Kind::widget, std::unique_ptr<QLayoutItem>(item), {}, 0});
    invalidate();
}

int ScreenColumnLayout::count() const {
    return static_cast<int>(m_entries.size());
}

QLayoutItem* ScreenColumnLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return m_entries[static_cast<size_t>(index)].item.get();
}

QLayoutItem* ScreenColumnLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    const auto position = m_entries.begin() + index;
    // Ownership passes to the caller, as QLayout requires for takeAt.
    QLayoutItem* taken = position->item.release();
    m_entries.erase(position);
    invalidate();
    return taken;
}

Qt::Orientations ScreenColumnLayout::expandingDirections() const {
    return Qt::Horizontal | Qt::Vertical;
}

bool ScreenColumnLayout::takesRoom(const Entry& entry) const {
    // Gaps always count; a widget counts only while its item is not empty, so hidden widgets leave
    // no space or spacing.
    return entry.kind != Kind::widget || !entry.item->isEmpty();
}

int ScreenColumnLayout::boxWidth(const Entry& entry, int available) const {
    const Placement& placement = entry.placement;
    if (placement.maxWidth) {
        // With maxWidth, the box is capped by the available width less side padding on both sides
        // and never goes below zero. Without it, the box is the hint with the bleed on both sides
        // taken off.
        return std::max(0, std::min(available - 2 * placement.sidePadding, *placement.maxWidth));
    }
    return std::max(0, entry.item->sizeHint().width() - 2 * placement.bleed);
}

int ScreenColumnLayout::boxHeight(const Entry& entry, int width) const {
    switch (entry.kind) {
    case Kind::fixedGap:
        return entry.gap;
    case Kind::flexibleGap:
        return 0;
    case Kind::widget:
        break;
    }
    const Placement& placement = entry.placement;
    const int widgetHeight = entry.item->hasHeightForWidth()
                                 ? entry.item->heightForWidth(width + 2 * placement.bleed)
                                 : entry.item->sizeHint().height();
    // Padding is added after the bleed comes off, so a box includes its padding.
    return std::max(0, widgetHeight - 2 * placement.bleed) + placement.paddingTop + placement.paddingBottom;
}

qreal ScreenColumnLayout::spacingBefore(const Entry& entry, qreal share) const {
    return entry.placement.spacingBefore.value_or(m_spacing) * share;
}

int ScreenColumnLayout::columnHeight(int width, qreal share) const {
    qreal height = 0.0;
    bool first = true;
    for (const Entry& entry : m_entries) {
        if (takesRoom(entry)) {
            // Spacing goes only between entries that take room, never before the first.
            height += boxHeight(entry, boxWidth(entry, width)) + (first ? 0.0 : spacingBefore(entry, share));
            first = false;
        }
    }
    return static_cast<int>(std::ceil(height));
}

QSize ScreenColumnLayout::sizeHint() const {
    int width = 0;
    for (const Entry& entry : m_entries) {
        if (entry.kind == Kind::widget && takesRoom(entry)) {
            const Placement& placement = entry.placement;
            const int box = placement.maxWidth ? *placement.maxWidth
                                               : entry.item->sizeHint().width() - 2 * placement.bleed;
            width = std::max(width, box + 2 * placement.sidePadding);
        }
    }
    // The widest box plus its side padding sets the width, and its height uses full spacing.
    return {width, columnHeight(width, 1.0)};
}

QSize ScreenColumnLayout::minimumSize() const {
    // The window sets the real minimum; the column only asks for room when its items are wider.
    return {0, 0};
}

void ScreenColumnLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const int available = rect.width();
    int flexibleGaps = 0;
    qreal fixedHeight = 0.0;
    qreal spacings = 0.0;
    bool first = true;
    for (const Entry& entry : m_entries) {
        if (!takesRoom(entry)) {
            continue;
        }
        flexibleGaps += entry.kind == Kind::flexibleGap ? 1 : 0;
        fixedHeight += boxHeight(entry, boxWidth(entry, available));
        spacings += first ? 0.0 : spacingBefore(entry, 1.0);
        first = false;
    }
    // Too short for the spacing: every spacing shrinks by the same share, down to a quarter.
    qreal share = 1.0;
    qreal spare = rect.height() - fixedHeight - spacings;
    if (spare < 0.0 && spacings > 0.0) {
        // Example: height 600, fixed 500, spacings 150 leaves spare -50. The share becomes 100 /
        // 150 ≈ 0.67 and the spare becomes 0. With fixed 580 the quarter floor holds, the spare
        // stays negative, and the overflow is split above and below.
        share = std::max(smallestSpacingShare, (rect.height() - fixedHeight) / spacings);
        spare = rect.height() - fixedHeight - spacings * share;
    }
    m_effectiveSpacing = m_spacing * share;
    // Spare height is split equally among the flexible gaps; a negative spare gives them nothing.
    const qreal flexibleShare = (spare > 0.0 && flexibleGaps > 0) ? spare / flexibleGaps : 0.0;
    // Without flexible gaps, or when the content overflows, half the spare goes above so the
    // column is centred.
    qreal y = rect.top() + ((flexibleGaps == 0 || spare < 0.0) ? spare / 2.0 : 0.0);

    first = true;
    for (const Entry& entry : m_entries) {
        if (!takesRoom(entry)) {
            continue;
        }
        y += first ? 0.0 : spacingBefore(entry, share);
        first = false;
        if (entry.kind == Kind::flexibleGap) {
            y += flexibleShare;
            continue;
        }
        const int width = boxWidth(entry, available);
        const int height = boxHeight(entry, width);
        if (entry.kind == Kind::widget) {
            // Centred horizontally within the rect; y is rounded only here so fractional spacings
            // do not add up rounding errors.
            place(entry, QRect(rect.left() + (available - width) / 2, static_cast<int>(std::lround(y)), width,
                               height));
        }
        y += height;
    }
}

void ScreenColumnLayout::place(const Entry& entry, const QRect& box) {
    const Placement& placement = entry.placement;
    // Removes the padding from the top and bottom of the box and extends the frame by the bleed on
    // every side.
    const QRect frame = box.adjusted(-placement.bleed, placement.paddingTop - placement.bleed,
                                     placement.bleed, placement.bleed - placement.paddingBottom);
    // Straight to the widget: a widget item would bound the frame by the widget's own limits.
    if (QWidget* widget = entry.item->widget()) {
        widget->setGeometry(frame);
    } else {
        entry.item->setGeometry(frame);
    }
}

} // namespace vocalyte
