#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QStringList>

namespace vocalyte::performance {

/// Centred text wrapped to a width and drawn once as a picture, so that large lyric type costs one blit
/// per frame. At most `maxLines` lines; when the text needs more, the last one ends with an ellipsis.
class TextPicture {
public:
    TextPicture() = default;
    TextPicture(const QString& text, const QFont& font, const QColor& color, qreal width, int maxLines,
                qreal pixelRatio);

    /// The lines that `text` takes in `width`, the last one cut short when it needs more than `maxLines`.
    static QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines);

    const QStringList& lines() const { return m_lines; }
    /// The picture's size in points: the widest line by all the lines' height.
    QSizeF size() const { return m_size; }
    const QImage& image() const { return m_image; }
    bool isNull() const { return m_image.isNull(); }

private:
    QStringList m_lines;
    QSizeF m_size;
    QImage m_image;
};

} // namespace vocalyte::performance
