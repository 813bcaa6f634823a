#pragma once

#include <QGraphicsEffect>
#include <QImage>

namespace vocalyte {

/// Shows a widget fully desaturated, keeping its transparency; the singing screen's header shows the
/// song's artwork this way.
class GrayscaleEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

    /// `image` in shades of grey by luminance, alpha kept.
    static QImage desaturated(const QImage& image);

protected:
    void draw(QPainter* painter) override;

private:
    qint64 m_sourceKey = 0;
    QImage m_picture;
};

} // namespace vocalyte
