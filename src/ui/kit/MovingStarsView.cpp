/*
 * Draws a slowly moving star field. The star circles and the field's size are read from an SVG
 * resource at construction. `appear` starts four animations together. `draw` then paints the field
 * twice, as a nearer layer and a fainter one screened over it, each scaled and turned by its own
 * pair of animations. Every star is blitted from a soft sprite, kept in a static table by
 * quarter-pixel radius and colour.
 */
#include "ui/kit/MovingStarsView.h"

#include <QFile>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>

namespace vocalyte {

namespace {

// Reads the circles of the star picture: centre, radius, fill and fill opacity.
std::vector<MovingStarsView::Star> readStars(QSizeF& fieldSize) {
    std::vector<MovingStarsView::Star> stars;
    QFile file(QStringLiteral(":/images/bg-stars.svg"));
    // A resource that cannot be opened yields no stars, and drawLayer then draws nothing.
    if (!file.open(QIODevice::ReadOnly)) {
        return stars;
    }
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto attributes = xml.attributes();
        if (xml.name() == u"svg") {
            // The viewBox's third and fourth numbers give the field size: "0 0 400 300" gives 400
            // × 300. Any other count of numbers leaves `fieldSize` as it was.
            const QStringList box =
                attributes.value(QLatin1String("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
            if (box.size() == 4) {
                fieldSize = QSizeF(box[2].toDouble(), box[3].toDouble());
            }
        } else if (xml.name() == u"circle") {
            // A missing or unparsable fill falls back to white; a fill-opacity then replaces its
            // alpha.
            QColor color(attributes.value(QLatin1String("fill")).toString());
            if (!color.isValid()) {
                color = Qt::white;
            }
            if (attributes.hasAttribute(QLatin1String("fill-opacity"))) {
                color.setAlphaF(attributes.value(QLatin1String("fill-opacity")).toFloat());
            }
            stars.push_back({QPointF(attributes.value(QLatin1String("cx")).toDouble(),
                                     attributes.value(QLatin1String("cy")).toDouble()),
                             attributes.value(QLatin1String("r")).toDouble(), color});
        }
    }
    return stars;
}

// A soft round sprite of a star, cached per quantised radius and colour.
const QImage& sprite(qreal radius, const QColor& color) {
    static QHash<quint64, QImage> sprites;
    // Radii are rounded to quarter pixels, at least one, so nearby sizes share a sprite. For
    // example, 2.3 gives 9 quarters and r = 2.25, so the sprite is an 11-pixel square that holds
    // the 4.5-pixel halo with a pixel to spare on each side.
    const int quarterPixels = std::max(1, static_cast<int>(std::lround(radius * 4.0)));
    // The quarter count takes the high 32 bits and the ARGB colour the low ones, so two keys match
    // only when both parts do.
    const quint64 key = (static_cast<quint64>(quarterPixels) << 32) | color.rgba();
    auto found = sprites.find(key);
    if (found != sprites.end()) {
        return *found;
    }
    const qreal r = quarterPixels / 4.0;
    const int side = static_cast<int>(std::ceil(r * 4.0)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(side / 2.0, side / 2.0);
        // A halo twice the radius, starting at a quarter of the colour's alpha and fading to
        // clear, lies under a solid disc of the radius.
        QRadialGradient halo(centre, r * 2.0);
        QColor faint = color;
        faint.setAlphaF(color.alphaF() * 0.25f);
        QColor clear = color;
        clear.setAlpha(0);
        halo.setColorAt(0.0, faint);
        halo.setColorAt(1.0, clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, r * 2.0, r * 2.0);
        painter.setBrush(color);
        painter.drawEllipse(centre, r, r);
    }
    return *sprites.insert(key, image);
}

} // namespace

// readStars writes `m_fieldSize` through its reference, so that member has to be constructed
// before `m_stars`.
MovingStarsView::MovingStarsView()
    : m_rotate1(0.0, 360.0, {120.0, Curve::linear, false, 0.0})
    , m_scale1(1.0, 1.15, {25.0, Curve::easeInOut, true, 0.0})
    , m_rotate2(0.0, -360.0, {180.0, Curve::linear, false, 0.0})
    , m_scale2(1.1, 0.95, {35.0, Curve::easeInOut, true, 0.0})
    , m_fieldSize()
    , m_stars(readStars(m_fieldSize)) {}

void MovingStarsView::appear(double now, const QSizeF&) {
    m_rotate1.start(now);
    m_scale1.start(now);
    m_rotate2.start(now);
    m_scale2.start(now);
}

void MovingStarsView::draw(QPainter& painter, const QRectF& area, double now) const {
    drawLayer(painter, area, m_scale1.value(now), m_rotate1.value(now), 0.8);
    // Screen mode lets the second layer only lighten the first. Source-over is restored afterwards
    // for whatever paints next.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    drawLayer(painter, area, m_scale2.value(now), m_rotate2.value(now), 0.4);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MovingStarsView::drawLayer(QPainter& painter, const QRectF& area, qreal scale, qreal degrees,
                                qreal opacity) const {
    if (m_stars.empty() || m_fieldSize.isEmpty()) {
        return;
    }
    // The picture scaled to fill the area, then scaled and turned about the area's centre.
    const qreal fill = std::max(area.width() / m_fieldSize.width(), area.height() / m_fieldSize.height());
    // For an 800 × 600 area and a 400 × 400 field, fill is max(2, 1.5) = 2, which covers the area
    // and crops the field; a scale of 1.1 then makes factor 2.2.
    const qreal factor = fill * scale;
    const qreal radians = degrees * std::numbers::pi / 180.0;
    const qreal cosine = std::cos(radians) * factor;
    const qreal sine = std::sin(radians) * factor;
    const QPointF centre = area.center();
    const QPointF fieldCentre(m_fieldSize.width() / 2.0, m_fieldSize.height() / 2.0);
    // Copies of the field around the middle one cover whatever the turn uncovers.
    const qreal reach = std::hypot(area.width(), area.height()) / 2.0 / factor;
    // reach is half the area's diagonal in field units: 1000 / 2 / 2.2 ≈ 227. The middle copy
    // already reaches half a field, hence the −0.5: ceil(227 / 400 − 0.5) = 1, so a 3 × 3 grid of
    // copies is drawn.
    const int copiesX = static_cast<int>(std::ceil(reach / m_fieldSize.width() - 0.5));
    const int copiesY = static_cast<int>(std::ceil(reach / m_fieldSize.height() - 0.5));
    // Stars centred up to 8 points outside the area are still drawn, so sprites that reach in from
    // outside still show.
    const QRectF visible = area.adjusted(-8, -8, 8, 8);
    const qreal pixelRatio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;

    painter.setOpacity(opacity);
    for (int i = -copiesX; i <= copiesX; ++i) {
        for (int j = -copiesY; j <= copiesY; ++j) {
            const QPointF copy(i * m_fieldSize.width(), j * m_fieldSize.height());
            for (const Star& star : m_stars) {
                const QPointF local = star.position + copy - fieldCentre;
                const QPointF at(centre.x() + local.x() * cosine - local.y() * sine,
                                 centre.y() + local.x() * sine + local.y() * cosine);
                if (!visible.contains(at)) {
                    continue;
                }
                // Sprites are made in device pixels and drawn at their width divided by the ratio.
                // Radius 1 at factor 2.2 and ratio 2 asks for 4.4, which gives a 20-pixel sprite
                // drawn 10 points wide.
                const QImage& image = sprite(star.radius * factor * pixelRatio, star.color);
                const qreal half = image.width() / pixelRatio / 2.0;
                painter.drawImage(QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half), image);
            }
        }
    }
    painter.setOpacity(1.0);
}

} // namespace vocalyte
