#pragma once

#include <QLayout>

#include <memory>
#include <optional>
#include <vector>

namespace vocalyte {

/// Lays a screen out as one column, top to bottom, the way the screens' vertical stacks are drawn:
/// a fixed spacing between neighbouring items, fixed gaps, and flexible gaps that share the height
/// left over. Items are centred across. Without flexible gaps the whole column is centred vertically.
/// When the screen is too short for the spacing, the spacing shrinks (down to a quarter) before items
/// overlap. Hidden widgets take neither room nor spacing.
class ScreenColumnLayout : public QLayout {
    Q_OBJECT
public:
    struct Placement {
        /// Extra room above and below the item, inside the column.
        int paddingTop = 0;
        int paddingBottom = 0;
        /// How far the widget draws beyond its box on every side (glows, shadows); the box is what the
        /// column lays out, the widget is made that much larger.
        int bleed = 0;
        /// When set, the item spans the column up to this width, less `sidePadding` on each side;
        /// otherwise it keeps the width of its size hint.
        std::optional<int> maxWidth = std::nullopt;
        int sidePadding = 0;
        /// The space above this item when it is not the column's usual spacing (a nested stack).
        std::optional<int> spacingBefore = std::nullopt;
    };

    explicit ScreenColumnLayout(int spacing, QWidget* parent = nullptr);
    ~ScreenColumnLayout() override;

    void addWidget(QWidget* widget, const Placement& placement);
    void addFixedGap(int height);
    void addFlexibleGap();

    /// The spacing used by the last layout pass: the given one unless the screen was too short.
    qreal effectiveSpacing() const { return m_effectiveSpacing; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;

private:
    enum class Kind { widget, fixedGap, flexibleGap };
    struct Entry {
        Kind kind;
        std::unique_ptr<QLayoutItem> item;
        Placement placement;
        int gap = 0;
    };

    bool takesRoom(const Entry& entry) const;
    int boxWidth(const Entry& entry, int available) const;
    int boxHeight(const Entry& entry, int width) const;
    /// The space above `entry` with every spacing scaled by `share`.
    qreal spacingBefore(const Entry& entry, qreal share) const;
    int columnHeight(int width, qreal share) const;
    void place(const Entry& entry, const QRect& box);

    int m_spacing;
    qreal m_effectiveSpacing;
    std::vector<Entry> m_entries;
};

} // namespace vocalyte
