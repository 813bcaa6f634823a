#pragma once

#include <QLayout>

#include <memory>
#include <vector>

namespace vocalyte {

/// Lays widgets out left to right with a fixed spacing, each centred on the row's middle line, the
/// whole row centred across its area, as the screens' horizontal stacks are drawn. Each widget may
/// draw `bleed` beyond its box (glows, focus rings); the layout keeps the largest bleed as its own
/// margin, so the row's widget is that much larger than its box. Hidden widgets take no room.
class ScreenRowLayout : public QLayout {
    Q_OBJECT
public:
    explicit ScreenRowLayout(int spacing, QWidget* parent = nullptr);
    ~ScreenRowLayout() override;

    void addWidget(QWidget* widget, int bleed);
    /// Space before the first and after the last widget, inside the row's box.
    void setSidePadding(int padding);
    /// The row's box is at least this high, whatever it holds.
    void setMinimumBoxHeight(int height);
    /// How far the row's widget reaches beyond its box on every side.
    int bleed() const { return m_bleed; }

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        std::unique_ptr<QLayoutItem> item;
        int bleed = 0;
    };

    QSize boxSize(const Entry& entry) const;
    QSize contentSize() const;
    void updateMargins();

    int m_spacing;
    int m_sidePadding = 0;
    int m_minimumBoxHeight = 0;
    int m_bleed = 0;
    std::vector<Entry> m_entries;
};

} // namespace vocalyte
