#pragma once

#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class RenderCache;

/// "Your Score..." on two lines beside the turn's overall score in very large glowing blue figures.
/// The widget keeps a margin around the row for the glows.
class ScoreHeader : public PaintedPiece {
    Q_OBJECT
public:
    explicit ScoreHeader(qint64 overall, RenderCache& cache, QWidget* parent = nullptr);

    qint64 overall() const { return m_overall; }
    /// The row within the widget.
    QRectF rowRect() const;
    void drawContents(QPainter& painter) const override;

    static const QString caption;
    static constexpr int glowMargin = 20;

private:
    QSizeF captionSize() const;
    QSizeF scoreSize() const;

    RenderCache& m_cache;
    qint64 m_overall;
};

} // namespace vocalyte
