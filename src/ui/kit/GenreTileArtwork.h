#pragma once

#include "library/SongKinds.h"

#include <QColor>
#include <QWidget>

#include <utility>

namespace vocalyte {

class RenderCache;

/// The display name of a genre ("Hip Hop").
QString genreDisplayName(DisplayGenre genre);

/// A genre's artwork square: the picture named after the genre in lower case ("hiphop") when the
/// application has one, otherwise a gradient with the genre's name in capitals. Clipped to a rounded
/// rectangle of `cornerRadius` and outlined in faint white.
class GenreTileArtwork : public QWidget {
    Q_OBJECT
public:
    GenreTileArtwork(DisplayGenre genre, qreal size, qreal cornerRadius, RenderCache& cache,
                     QWidget* parent = nullptr);

    QSize sizeHint() const override;

    /// The picture name looked up for `genre`.
    static QString assetName(DisplayGenre genre);
    /// The gradient's hue, from 0 to 1 in steps of 0.01, for a genre's text value ("hipHop"): a hash of
    /// the text modulo 100. The hash is stable across runs and spreads the seven genres at least 45°
    /// apart on the colour wheel; any other text gets a hue as well.
    static qreal hueOf(QStringView genreText);
    /// The gradient's two colours, top-leading and bottom-trailing.
    static std::pair<QColor, QColor> gradientColors(DisplayGenre genre);
    /// The label's font size on a tile of `size`: 0.12 of it, at least 12.
    static qreal labelSize(qreal size);
    /// Draws a genre tile into the square `frame`; usable by any painted view.
    static void paint(QPainter& painter, RenderCache& cache, const QRectF& frame, qreal cornerRadius,
                      DisplayGenre genre);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    DisplayGenre m_genre;
    qreal m_size;
    qreal m_cornerRadius;
};

} // namespace vocalyte
