#pragma once

#include "game/Player.h"
#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class RenderCache;

/// The card of the singer who has just sung: the name in capitals in an outlined pill over the avatar,
/// on a glowing cyan card of 260 × 320. The widget keeps a margin around the card for its glow.
class ResultSingerCard : public PaintedPiece {
    Q_OBJECT
public:
    explicit ResultSingerCard(Player singer, RenderCache& cache, QWidget* parent = nullptr);

    /// The card within the widget.
    QRectF cardRect() const;
    void drawContents(QPainter& painter) const override;

    static constexpr QSizeF cardSize{260.0, 320.0};
    static constexpr int glowMargin = 40;

private:
    RenderCache& m_cache;
    Player m_singer;
};

} // namespace vocalyte
