#pragma once

#include "game/Avatar.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vocalyte {

class AvatarTile;
class RenderCache;
class SectionLabel;
class SelectingChip;

/// The avatar part of the pick screen: the "CHOOSE YOUR AVATAR" heading with the chip of the singer
/// who is choosing, over the six-column grid of the twelve avatar tiles. The arrow keys move the
/// keyboard focus between free tiles. The widget keeps `bleed` of room around its box for the glows.
class AvatarSection : public QWidget {
    Q_OBJECT
public:
    explicit AvatarSection(std::function<void(const Avatar&)> choose, RenderCache& cache,
                           QWidget* parent = nullptr);

    /// The chip names the singer who is choosing ("P2").
    void setChoosingSubject(const QString& subject);

    SectionLabel& heading() const { return *m_heading; }
    SelectingChip& chip() const { return *m_chip; }
    const std::vector<AvatarTile*>& tiles() const { return m_tiles; }
    /// The section's own box within the widget.
    QRectF box() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int columns = 6;
    static constexpr int boxWidth = 748;
    static const int bleed;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int headerHeight() const;
    void placeChildren();
    /// Moves the focus from the focused tile by `step` tiles, passing over taken ones.
    bool moveFocus(int step);

    RenderCache& m_cache;
    SectionLabel* m_heading;
    SelectingChip* m_chip;
    std::vector<AvatarTile*> m_tiles;
};

} // namespace vocalyte
