#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace vocalyte {

class NumberBadge;
class ReelNameLabel;
class RenderCache;
class SlotReelView;

/// The slot machine's body: the capsule picture, `capsuleDisplayHeight` high at its own aspect ratio,
/// and over it one slot per reel, each a reel, the name under it and the place badge above it, at
/// fixed fractions of the capsule's size. The widget keeps `bleed` of room around the picture for the
/// badges and their shadows.
class ReelCapsule : public QWidget {
    Q_OBJECT
public:
    struct Slot {
        SlotReelView* reel;
        ReelNameLabel* name;
        NumberBadge* badge;
    };

    /// A capsule drawn from the picture `imageName` at `aspectRatio` (width ÷ height) whose reels
    /// centre at `reelCenters` (fractions of its width).
    ReelCapsule(QString imageName, double aspectRatio, std::vector<double> reelCenters, RenderCache& cache,
                QWidget* parent = nullptr);

    /// Adds the next slot's pieces, in drawing order: reel, name, badge. They become children.
    void addSlot(SlotReelView* reel, ReelNameLabel* name, NumberBadge* badge);
    const std::vector<Slot>& slots() const { return m_slots; }
    QString imageName() const { return m_imageName; }
    const std::vector<double>& reelCenters() const { return m_reelCenters; }
    /// The capsule picture's frame within the widget.
    QRectF capsuleFrame() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr qreal capsuleDisplayHeight = 300.0;
    static constexpr qreal badgeY = 0.05;
    static constexpr qreal avatarY = 0.42;
    static constexpr qreal nameY = 0.72;
    static constexpr int bleed = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSlots();

    RenderCache& m_cache;
    QString m_imageName;
    double m_aspectRatio;
    std::vector<double> m_reelCenters;
    std::vector<Slot> m_slots;
};

} // namespace vocalyte
