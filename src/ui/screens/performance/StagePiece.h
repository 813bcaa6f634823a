#pragma once

#include <QWidget>

namespace vocalyte::performance {

/// A painted piece of the singing screen whose glow or shadow reaches beyond the piece itself. The
/// widget keeps `margin` points of room on every side for it; `contentRect` is the piece.
class StagePiece : public QWidget {
    Q_OBJECT
public:
    StagePiece(int margin, QWidget* parent);

    int margin() const { return m_margin; }
    /// The piece within the widget.
    QRectF contentRect() const;
    /// Where the piece sits in the parent.
    QRect contentGeometry() const {
        return geometry().marginsRemoved({m_margin, m_margin, m_margin, m_margin});
    }
    /// Places the widget so that the piece fills `content`, given in the parent's coordinates.
    void placeContent(const QRect& content);

    /// How a piece that comes and goes is drawn during its transition: faded to `opacity` and scaled by
    /// `scale` about its centre. 1 and 1 at rest.
    void setAppearance(qreal opacity, qreal scale);
    qreal appearanceOpacity() const { return m_opacity; }
    qreal appearanceScale() const { return m_scale; }

    virtual void drawContents(QPainter& painter) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_margin;
    qreal m_opacity = 1.0;
    qreal m_scale = 1.0;
};

} // namespace vocalyte::performance
