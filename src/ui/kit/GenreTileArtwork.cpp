/*
 * Draws genre artwork squares: a bundled picture when one named after the genre exists, otherwise
 * a two-colour gradient whose hue is hashed from the genre's text, labelled with the genre name in
 * capitals. The static paint does all the drawing, so painted views can use it without a widget.
 * The widget only fixes its size to the rounded-up tile side and hands its own centred frame to
 * paint.
 */
#include "ui/kit/GenreTileArtwork.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

QString genreDisplayName(DisplayGenre genre) {
    switch (genre) {
    case DisplayGenre::pop:
        return QStringLiteral("Pop");
    case DisplayGenre::rock:
        return QStringLiteral("Rock");
    case DisplayGenre::hipHop:
        return QStringLiteral("Hip Hop");
    case DisplayGenre::country:
        return QStringLiteral("Country");
    case DisplayGenre::jazz:
        return QStringLiteral("Jazz");
    case DisplayGenre::classical:
        return QStringLiteral("Classical");
    case DisplayGenre::other:
        return QStringLiteral("Other");
    }
    // Reached only if genre holds a value outside the listed enumerators.
    return QStringLiteral("Other");
}

GenreTileArtwork::GenreTileArtwork(DisplayGenre genre, qreal size, qreal cornerRadius, RenderCache& cache,
                                   QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_genre(genre)
    , m_size(size)
    , m_cornerRadius(cornerRadius) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(genreDisplayName(genre));
    // Rounded up so a fractional size such as 60.5 gets a 61-pixel widget that holds the whole
    // tile.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
}

QSize GenreTileArtwork::sizeHint() const {
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

QString GenreTileArtwork::assetName(DisplayGenre genre) {
    // The genre's text value in lower case, so "hipHop" looks for a picture named "hiphop".
    return displayGenreText(genre).toLower();
}

qreal GenreTileArtwork::hueOf(QStringView genreText) {
    // 32-bit FNV-1a over the UTF-8 text, started from a seed picked so that the seven genres land on
    // hues at least 13 hundredths of the wheel apart, none of them in the muddy yellows but "other":
    // red rock, amber country, moss other, teal classical, blue jazz, violet pop, magenta hip hop.
    constexpr quint32 seed = 584938118u;
    constexpr quint32 prime = 16777619u;
    // Each UTF-8 byte is XORed in and the result multiplied by the prime, wrapping modulo 2 to the
    // 32 as unsigned arithmetic does.
    quint32 hash = seed;
    for (const char byte : genreText.toUtf8()) {
        hash = (hash ^ static_cast<quint8>(byte)) * prime;
    }
    // The hash's last two decimal digits pick the hue: a hash ending in 37 gives 0.37.
    return static_cast<qreal>(hash % 100u) / 100.0;
}

std::pair<QColor, QColor> GenreTileArtwork::gradientColors(DisplayGenre genre) {
    const auto hue = static_cast<float>(hueOf(displayGenreText(genre)));
    // Both ends share the hue; the second is more saturated and darker, value 0.4 against 0.7.
    return {QColor::fromHsvF(hue, 0.55f, 0.7f), QColor::fromHsvF(hue, 0.72f, 0.4f)};
}

qreal GenreTileArtwork::labelSize(qreal size) {
    // A 200-point tile gets a 24-point label; below 100 points the 12-point floor applies.
    return std::max(size * 0.12, 12.0);
}

void GenreTileArtwork::paint(QPainter& painter, RenderCache& cache, const QRectF& frame, qreal cornerRadius,
                             DisplayGenre genre) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QPainterPath shape = shapes::continuousRoundedRect(frame, cornerRadius);
    // Clipping to the rounded shape trims both the picture and the gradient to its corners.
    painter.setClipPath(shape);
    const QString asset = assetName(genre);
    if (images::exists(cache, asset)) {
        images::drawFill(painter, cache, asset, frame);
    } else {
        const auto [top, bottom] = gradientColors(genre);
        QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
        gradient.setColorAt(0.0, top);
        gradient.setColorAt(1.0, bottom);
        painter.fillRect(frame, gradient);
        // The label is sized from the frame's width alone, the frame being square.
        painter.setFont(fonts::face(u"Orbitron-Bold", labelSize(frame.width())));
        painter.setPen(Color::withOpacity(Qt::white, 0.9));
        // An 8-point inset on every side keeps wrapped words away from the rounded corners.
        painter.drawText(frame.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         genreDisplayName(genre).toUpper());
    }
    // Clipping is turned off so the outline, centred on the path, is drawn in full instead of
    // losing its outer half.
    painter.setClipping(false);
    painter.strokePath(shape, QPen(Color::withOpacity(Qt::white, 0.12), 1.0));
    painter.restore();
}

void GenreTileArtwork::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The tile keeps m_size even if the widget is made larger, and sits centred in it.
    QRectF frame(0, 0, m_size, m_size);
    frame.moveCenter(QRectF(rect()).center());
    paint(painter, m_cache, frame, m_cornerRadius, m_genre);
}

} // namespace vocalyte
