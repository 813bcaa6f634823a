#pragma once

#include <QGraphicsEffect>
#include <QImage>

namespace vocalyte {

/// Shows a widget mirrored left to right and clipped to a rounded rectangle with smooth corners: the
/// singing screen shows the camera picture this way, so that singers see themselves as in a mirror.
class MirroredPreviewEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit MirroredPreviewEffect(qreal cornerRadius, QObject* parent = nullptr);

    /// `image` mirrored left to right, outside a rounded rectangle of `cornerRadius` pixels transparent.
    static QImage mirroredAndRounded(const QImage& image, qreal cornerRadius);

protected:
    void draw(QPainter* painter) override;

private:
    qreal m_cornerRadius;
    qint64 m_sourceKey = 0;
    QImage m_picture;
};

} // namespace vocalyte
