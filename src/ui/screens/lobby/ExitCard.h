#pragma once

#include "ui/kit/PaintedPiece.h"

namespace vocalyte {

class RenderCache;

/// The card of the exit confirmation, buttons excepted: the yellow warning sign, the heading and the
/// two lines of the message on dark navy with a faint yellow outline and a dark shadow. The widget keeps
/// a margin around the card for its shadow; the confirmation lays its buttons over the buttons row.
class ExitCard : public PaintedPiece {
    Q_OBJECT
public:
    explicit ExitCard(RenderCache& cache, QWidget* parent = nullptr);

    /// Sizes the card `room` wide, at most 440 but never narrower than its content, for a buttons row
    /// `buttonsWidth` × `buttonsHeight`.
    void layOut(qreal room, qreal buttonsWidth, qreal buttonsHeight);
    QRectF cardRect() const;
    QRectF buttonsRow() const;

    void drawContents(QPainter& painter) const override;

    static const QString heading;
    static const QString message;
    static constexpr int shadowMargin = 40;
    static constexpr qreal widest = 440.0;

private:
    RenderCache& m_cache;
    qreal m_buttonsHeight = 0.0;
};

} // namespace vocalyte
