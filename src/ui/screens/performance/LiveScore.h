#pragma once

#include "ui/kit/PictureCache.h"
#include "ui/screens/performance/StagePiece.h"

namespace vocalyte {

class RenderCache;
struct ScoringMatrix;
class VocalyteEngine;
struct VoiceScoringMatrix;
} // namespace vocalyte

namespace vocalyte::performance {

/// The score the turn would get if it ended now, beside a yellow star, in the stage's bottom-leading
/// corner, on a dark translucent plate that keeps it readable over the pale moon. It repaints only when
/// the number changes.
class LiveScore : public StagePiece {
    Q_OBJECT
public:
    explicit LiveScore(VocalyteEngine& engine, RenderCache& cache, QWidget* parent = nullptr);

    /// The turn result's rule: the face score (0 without faces) combined with the voice score.
    static qint64 liveScore(const ScoringMatrix& face, const VoiceScoringMatrix& voice);

    qint64 shownScore() const { return m_score; }
    QSize contentSize() const;
    /// The plate behind the star and the number, within the widget.
    QRectF plateRect() const;
    static QColor plateColor();
    void drawContents(QPainter& painter) override;

private:
    void takeScores();
    void paintScore(QPainter& painter) const;

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    qint64 m_score = 0;
    PictureCache m_picture;
};

} // namespace vocalyte::performance
