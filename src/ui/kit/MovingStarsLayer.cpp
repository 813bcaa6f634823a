/*
 * Draws two turning, breathing copies of a star field read from an SVG's circles. place() maps
 * every star of each field copy that reaches the area onto whole device pixels for one layer at
 * one time. moveOn() compares the placement at the shown time with a new one, marks only the
 * changed sprites dirty, and advances the shown time only when something changed. draw() turns a
 * placement into per-layer lists sorted by top edge, cached in m_frame, and blits cached sprites
 * cut to each repaint rect.
 */
#include "ui/kit/MovingStarsLayer.h"

#include "ui/kit/RenderCache.h"

#include <QFile>
#include <QPaintDevice>
#include <QPainter>
#include <QRadialGradient>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace vocalyte {

namespace {

// Reads the circles of the star picture: centre, radius, fill and fill opacity.
std::vector<MovingStarsLayer::Star> readStars(QSizeF& fieldSize) {
    std::vector<MovingStarsLayer::Star> stars;
    QFile file(QStringLiteral(":/images/bg-stars.svg"));
    // A missing resource leaves no stars, and draw and moveOn then do nothing.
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
            // Only the last two numbers of the view box, its width and height, are kept; with any
            // other count `fieldSize` is left as the caller passed it.
            const QStringList box =
                attributes.value(QLatin1String("viewBox")).toString().split(u' ', Qt::SkipEmptyParts);
            if (box.size() == 4) {
                fieldSize = QSizeF(box[2].toDouble(), box[3].toDouble());
            }
        } else if (xml.name() == u"circle") {
            // A fill that is absent or does not parse gives white; fill-opacity then replaces the
            // alpha. A missing cx, cy or r reads as 0.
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

// A soft round sprite of a star whose core has a radius of `quarterPixels` quarter device pixels, cached
// per size and colour.
QImage sprite(RenderCache& cache, int quarterPixels, const QColor& color) {
    // Radius in the high 32 bits, ARGB in the low: radius 6 in opaque white packs to
    // 0x00000006FFFFFFFF.
    const quint64 key = (static_cast<quint64>(quarterPixels) << 32) | color.rgba();
    if (const QImage* found = cache.stars().object(key)) {
        return *found;
    }
    // Example: 6 quarter pixels gives a core radius of 1.5 pixels and a halo radius of 3, so a
    // halo 6 pixels across in an 8×8 image, leaving one pixel of margin on each side.
    const qreal r = quarterPixels / 4.0;
    const int side = quarterPixels + 2;
    auto image = std::make_unique<QImage>(side, side, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter painter(image.get());
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(side / 2.0, side / 2.0);
        // The halo fades from a quarter of the star's alpha to clear; the full-colour core is
        // drawn over it.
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
    const QImage result = *image;
    cache.stars().insert(key, image.release(), static_cast<qsizetype>(result.sizeInBytes()));
    return result;
}

qreal pixelRatioOf(const QPainter& painter) {
    return painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace

// `m_fieldSize` is declared before `m_stars`, so it is already constructed when readStars writes
// the view box size into it.
MovingStarsLayer::MovingStarsLayer(RenderCache& cache)
    : m_cache(cache)
    , m_rotate1(0.0, 360.0, {120.0, Curve::linear, false, 0.0})
    , m_scale1(1.0, 1.15, {25.0, Curve::easeInOut, true, 0.0})
    , m_rotate2(0.0, -360.0, {180.0, Curve::linear, false, 0.0})
    , m_scale2(1.1, 0.95, {35.0, Curve::easeInOut, true, 0.0})
    , m_fieldSize()
    , m_stars(readStars(m_fieldSize)) {}

// All four animations restart together at `now`; the area is not used.
void MovingStarsLayer::appear(double now, const QSizeF&) {
    m_rotate1.start(now);
    m_scale1.start(now);
    m_rotate2.start(now);
    m_scale2.start(now);
}

// One star field scaled to fill the area, then scaled and turned about the area's centre.
struct MovingStarsLayer::FieldPose {
    qreal factor = 1.0;
    qreal cosine = 1.0;
    qreal sine = 0.0;
    int copiesX = 0;
    int copiesY = 0;
};

// Turns device pixels back into points: top-left (101, 41), 6 quarter pixels at ratio 2 give the
// rectangle (50.5, 20.5, 4, 4).
QRectF MovingStarsLayer::Sprite::rect(qreal ratio) const {
    const qreal side = (quarterPixels + 2) / ratio;
    return {topLeft.x() / ratio, topLeft.y() / ratio, side, side};
}

MovingStarsLayer::FieldPose MovingStarsLayer::poseOfLayer(int layer, const QRectF& area, double time) const {
    // Any layer other than 1 takes the second layer's animations.
    const qreal scale = layer == 1 ? m_scale1.value(time) : m_scale2.value(time);
    const qreal degrees = layer == 1 ? m_rotate1.value(time) : m_rotate2.value(time);
    FieldPose pose;
    // The larger ratio makes the field cover the area: a 1200×800 area over a 600×600 field gives
    // 2.
    const qreal fill = std::max(area.width() / m_fieldSize.width(), area.height() / m_fieldSize.height());
    pose.factor = fill * scale;
    const qreal radians = degrees * std::numbers::pi / 180.0;
    // Cosine and sine carry the scale, so placing a point costs a single 2×2 multiply.
    pose.cosine = std::cos(radians) * pose.factor;
    pose.sine = std::sin(radians) * pose.factor;
    // Copies of the field around the middle one cover whatever the turn uncovers.
    const qreal reach = std::hypot(area.width(), area.height()) / 2.0 / pose.factor;
    // The reach is half the area's diagonal in field units, less the middle copy's own half width:
    // 1200×800 at factor 2 reaches 360.6, and ceil(0.601 − 0.5) = 1, so 3×3 copies.
    pose.copiesX = static_cast<int>(std::ceil(reach / m_fieldSize.width() - 0.5));
    pose.copiesY = static_cast<int>(std::ceil(reach / m_fieldSize.height() - 0.5));
    return pose;
}

MovingStarsLayer::Sprite MovingStarsLayer::placeSprite(const FieldPose& pose, const Star& star, QPointF copy,
                                                       const QPointF& fieldCentre, const QPointF& centre,
                                                       const QRectF& shows, qreal ratio) const {
    // The star is measured from the field's centre and shifted by the copy's offset, so the middle
    // copy sits on the area's centre.
    const QPointF local = star.position + copy - fieldCentre;
    const QPointF at(centre.x() + local.x() * pose.cosine - local.y() * pose.sine,
                     centre.y() + local.x() * pose.sine + local.y() * pose.cosine);
    Sprite placed;
    // Most stars of a copy lie outside the area: this runs thousands of times a frame.
    placed.visible = at.x() >= shows.left() && at.x() <= shows.right() && at.y() >= shows.top() &&
                     at.y() <= shows.bottom();
    // Hidden sprites keep their default fields, so any two compare equal, which moveOn relies on.
    if (!placed.visible) {
        return placed;
    }
    placed.quarterPixels =
        std::max(1, static_cast<int>(std::lround(star.radius * pose.factor * ratio * 4.0)));
    const qreal halfSide = (placed.quarterPixels + 2) / 2.0;
    placed.topLeft = QPoint(static_cast<int>(std::lround(at.x() * ratio - halfSide)),
                            static_cast<int>(std::lround(at.y() * ratio - halfSide)));
    return placed;
}

bool MovingStarsLayer::copyReaches(const FieldPose& pose, QPointF copy, const QRectF& area) const {
    // The copy's centre, turned and scaled like its stars, and the circle its stars lie in.
    const QPointF centre = area.center() + QPointF(copy.x() * pose.cosine - copy.y() * pose.sine,
                                                   copy.x() * pose.sine + copy.y() * pose.cosine);
    // Half the field's diagonal, scaled, bounds every star of a copy whose circles lie inside the
    // view box; the 8-point margin matches `shows` in place().
    const qreal radius = std::hypot(m_fieldSize.width(), m_fieldSize.height()) / 2.0 * pose.factor;
    const QRectF reach = area.adjusted(-8 - radius, -8 - radius, 8 + radius, 8 + radius);
    return reach.contains(centre);
}

MovingStarsLayer::Placement MovingStarsLayer::place(int layer, const QRectF& area, double time,
                                                    qreal ratio) const {
    Placement placement;
    const FieldPose pose = poseOfLayer(layer, area, time);
    const QPointF fieldCentre(m_fieldSize.width() / 2.0, m_fieldSize.height() / 2.0);
    const QPointF centre = area.center();
    const QRectF shows = area.adjusted(-8, -8, 8, 8);
    // Each copy keeps its index (i, j) so moveOn can match the same copy between two times.
    for (int i = -pose.copiesX; i <= pose.copiesX; ++i) {
        for (int j = -pose.copiesY; j <= pose.copiesY; ++j) {
            const QPointF copy(i * m_fieldSize.width(), j * m_fieldSize.height());
            if (!copyReaches(pose, copy, area)) {
                continue;
            }
            PlacedCopy& placed = placement.emplace_back(PlacedCopy{QPoint(i, j), {}});
            // Every star gets a sprite, shown or not, so sprite indices line up with `m_stars`.
            placed.sprites.reserve(m_stars.size());
            for (const Star& star : m_stars) {
                placed.sprites.push_back(placeSprite(pose, star, copy, fieldCentre, centre, shows, ratio));
            }
        }
    }
    return placement;
}

const MovingStarsLayer::Placement& MovingStarsLayer::shownPlacement(int layer, const QRectF& area,
                                                                    qreal ratio) {
    // Both layers are rebuilt together whenever area size, ratio or shown time differs from what
    // was placed; `layer` must be 1 or 2.
    if (m_placedArea != area.size() || m_placedRatio != ratio || m_placedTime != m_shownTime) {
        for (int each : {1, 2}) {
            m_placed[each - 1] = place(each, area, m_shownTime, ratio);
        }
        m_placedArea = area.size();
        m_placedRatio = ratio;
        m_placedTime = m_shownTime;
    }
    return m_placed[layer - 1];
}

const MovingStarsLayer::Frame& MovingStarsLayer::frameAt(const QRectF& area, double time, qreal ratio) const {
    if (m_frame.time == time && m_frame.area == area.size() && m_frame.ratio == ratio) {
        return m_frame;
    }
    m_frame.time = time;
    m_frame.area = area.size();
    m_frame.ratio = ratio;
    // When the stored placement was made for this time, size and ratio, it is reused instead of
    // placing the stars again.
    const bool shown = m_placedTime == time && m_placedArea == area.size() && m_placedRatio == ratio;
    for (int layer : {1, 2}) {
        std::vector<DrawnStar>& drawn = m_frame.layers[layer - 1];
        drawn.clear();
        const Placement placedNow = shown ? Placement() : place(layer, area, time, ratio);
        for (const PlacedCopy& copy : shown ? m_placed[layer - 1] : placedNow) {
            for (size_t star = 0; star < copy.sprites.size(); ++star) {
                const Sprite& placed = copy.sprites[star];
                if (placed.visible) {
                    // `star` also indexes `m_stars`, because each copy has one sprite per star.
                    drawn.push_back({placed.rect(ratio), placed.quarterPixels, m_stars[star].color});
                }
            }
        }
        // Stars that overlap keep their order whatever their heights, so a repaint of part of the field
        // blends them as the rest was blended.
        std::stable_sort(drawn.begin(), drawn.end(),
                         [](const DrawnStar& a, const DrawnStar& b) { return a.rect.top() < b.rect.top(); });
    }
    return m_frame;
}

void MovingStarsLayer::draw(QPainter& painter, const QRectF& area, double now) const {
    if (m_stars.empty() || m_fieldSize.isEmpty()) {
        return;
    }
    const qreal ratio = pixelRatioOf(painter);
    const Frame& frame = frameAt(area, now, ratio);
    // Rect by rect of where the painter draws, each star cut to the rect: a repaint region of a few
    // tiles scattered over the area draws only the stars within them, and no star is blended twice
    // where two rects meet. Cutting a sprite is exact only on whole device pixels.
    QRegion within(area.toAlignedRect());
    // Without clipping, the whole area counts as a single rectangle.
    if (painter.hasClipping()) {
        within = ratio == std::round(ratio) ? painter.clipRegion()
                                            : QRegion(painter.clipBoundingRect().toAlignedRect());
    }
    // The first layer is drawn normally at 0.8, the second screen-blended at 0.4; the blend mode
    // is reset afterwards, and drawStars resets the opacity.
    drawStars(painter, frame.layers[0], within, ratio, 0.8);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    drawStars(painter, frame.layers[1], within, ratio, 0.4);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MovingStarsLayer::drawStars(QPainter& painter, const std::vector<DrawnStar>& stars,
                                 const QRegion& within, qreal ratio, qreal opacity) const {
    // Sprites are a few pixels high: those that can reach a rect start a little above it.
    qreal tallest = 0.0;
    for (const DrawnStar& star : stars) {
        tallest = std::max(tallest, star.rect.height());
    }
    painter.setOpacity(opacity);
    for (const QRect& rect : within) {
        const QRectF clip(rect);
        // Skips every star that begins more than the tallest sprite above the clip, since none of
        // them can reach it; the sort by top makes this search valid.
        auto first = std::lower_bound(stars.begin(), stars.end(), clip.top() - tallest,
                                      [](const DrawnStar& star, qreal top) { return star.rect.top() < top; });
        // The list is sorted by top, so the first star that starts below the clip ends the scan.
        for (auto star = first; star != stars.end() && star->rect.top() < clip.bottom(); ++star) {
            const QRectF part = star->rect & clip;
            if (part.isEmpty()) {
                continue;
            }
            // The source is in sprite pixels: a part that starts 0.5 points into the star at ratio
            // 2 reads from pixel 1.
            const QRectF source((part.topLeft() - star->rect.topLeft()) * ratio, part.size() * ratio);
            painter.drawImage(part, sprite(m_cache, star->quarterPixels, star->color), source);
        }
    }
    painter.setOpacity(1.0);
}

void MovingStarsLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    if (m_stars.empty() || m_fieldSize.isEmpty()) {
        return;
    }
    Placement next[2];
    bool changed = false;
    for (int layer : {1, 2}) {
        // Fetched before place() so the comparison baseline matches this area and ratio.
        const Placement& shown = shownPlacement(layer, area, ratio);
        next[layer - 1] = place(layer, area, now, ratio);
        // A copy of the field that reaches the area at one time only has its stars there then only.
        auto sprites = [](const Placement& placement, QPoint copy) -> const std::vector<Sprite>* {
            for (const PlacedCopy& placed : placement) {
                if (placed.copy == copy) {
                    return &placed.sprites;
                }
            }
            return nullptr;
        };
        // A missing copy counts as all hidden. A changed star marks both its old and its new
        // rectangle, since it leaves one and covers the other.
        auto compare = [&](const std::vector<Sprite>* before, const std::vector<Sprite>* after) {
            for (size_t star = 0; star < m_stars.size(); ++star) {
                const Sprite hidden;
                const Sprite& was = before != nullptr ? (*before)[star] : hidden;
                const Sprite& is = after != nullptr ? (*after)[star] : hidden;
                if (was == is) {
                    continue;
                }
                changed = true;
                for (const Sprite& placed : {was, is}) {
                    if (placed.visible) {
                        dirty.add(repaintRect(placed.rect(ratio), 1.0));
                    }
                }
            }
        };
        for (const PlacedCopy& placed : shown) {
            compare(&placed.sprites, sprites(next[layer - 1], placed.copy));
        }
        // Copies that reach the area only at the new time have no counterpart, so all their stars
        // are compared against hidden.
        for (const PlacedCopy& placed : next[layer - 1]) {
            if (sprites(shown, placed.copy) == nullptr) {
                compare(nullptr, &placed.sprites);
            }
        }
    }
    // Stars that kept their pixels look the same at either time, so the whole field moves on.
    if (changed) {
        m_shownTime = now;
        for (int layer : {1, 2}) {
            m_placed[layer - 1] = std::move(next[layer - 1]);
        }
        // Matching the placed time to the shown time stops shownPlacement from rebuilding what was
        // just placed.
        m_placedTime = now;
    }
}

} // namespace vocalyte
