#pragma once

#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class RenderCache;

/// "The Final Winner" in large type filled from white at the top to the accent blue at the bottom, with
/// two blue glows, wrapping within 460 points. The widget keeps a margin around the text for the glows.
class WinnersTitle : public PaintedPiece {
    Q_OBJECT
public:
    explicit WinnersTitle(RenderCache& cache, QWidget* parent = nullptr);

    /// The text's own box within the widget.
    QRectF textRect() const;
    void drawContents(QPainter& painter) const override;

    static const QString title;
    static constexpr qreal widest = 460.0;
    static constexpr int glowMargin = 16;

private:
    RenderCache& m_cache;
};

} // namespace vocalyte
