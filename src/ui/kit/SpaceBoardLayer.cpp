/*
 * Draws the cockpit console: a picture with two dials, a display of seven soundwave bars, and
 * eight blinking lights. Everything still is rendered once per device pixel ratio into stillParts.
 * For each new time, pictureAt restores only the moving parts' rectangles from that image and
 * draws the needles, dots, bars and light sprites over them, and draw blits the result. moveOn
 * marks the same rectangles dirty, but only when movedBetween finds a change big enough to see
 * since the last time shown.
 */
#include "ui/kit/SpaceBoardLayer.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Images.h"
#include "ui/kit/OpaqueArea.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <numbers>

namespace vocalyte {

namespace {

// Positions are offsets from the centre of the console picture.
constexpr QPointF redDialCentre(-122, -16);
constexpr QPointF yellowGaugeCentre(-50, -16);
constexpr QPointF panelCentre(80, -8);
// These work out to a display at (54, −28), the small-light block at (120, −28) and the
// large-light row at (86, 10).
constexpr QPointF displayCentre = panelCentre + QPointF(-26, -20);
constexpr QPointF smallLightsCentre = panelCentre + QPointF(40, -20);
constexpr QPointF largeLightsCentre = panelCentre + QPointF(6, 18);
constexpr qreal dialRadius = 30.0;
// How far a dial's dot and its glow reach from its centre.
constexpr qreal dotReach = 12.0;

QPainterPath circle(const QPointF& centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A dot of radius 4 with a glow of radius 4 stays within dotReach of 12, which sizes its sprite.
void drawDot(QPainter& painter, RenderCache& cache, const QPointF& centre, const QColor& color) {
    const QPainterPath dot = circle(centre, 4.0);
    glow::drawShadow(painter, cache, dot, {color, 4.0, {}});
    painter.fillPath(dot, color);
}

// The glow is cast from the ring's stroke outline rather than the circle, so only the ring glows
// and not the face inside it.
void drawRing(QPainter& painter, RenderCache& cache, const QPointF& centre, const QColor& color) {
    QPen pen(Color::withOpacity(color, 0.8), 3.0);
    const QPainterPath ring = circle(centre, dialRadius);
    glow::drawShadow(painter, cache, QPainterPathStroker(pen).createStroke(ring),
                     {Color::withOpacity(color, 0.6), 6.0, {}});
    painter.strokePath(ring, pen);
}

const QRectF consoleFrame(-SpaceBoardLayer::frameSize.width() / 2.0,
                          -SpaceBoardLayer::frameSize.height() / 2.0, SpaceBoardLayer::frameSize.width(),
                          SpaceBoardLayer::frameSize.height());
// The console's frame about its centre with room for the glows.
const QRectF stillArea = consoleFrame.adjusted(-12, -12, 12, 12);

// A needle 3 × 26 whose lower end sits on `centre`.
QRectF needleAt(const QPointF& centre) {
    // The rectangle spans from 26 above the centre down to it, so rotating the painter about the
    // centre swings the needle's tip.
    return {centre.x() - 1.5, centre.y() - 26.0, 3.0, 26.0};
}

} // namespace

// The first dial turns linearly through 360° every 4 s without reversing. The second swings
// between −70° and 70° with easing, 2.5 s each way. The lights must be added in this order: the
// first four are the size-12 block and the last four the size-18 row, as lightCentres and
// movingPartsBounds expect.
SpaceBoardLayer::SpaceBoardLayer(RenderCache& cache)
    : m_cache(cache)
    , m_placement{Qt::AlignCenter, frameSize, {}, 0.0}
    , m_dialRotation1(0.0, 360.0, {4.0, Curve::linear, false, 0.0})
    , m_dialRotation2(-70.0, 70.0, {2.5, Curve::easeInOut, true, 0.0}) {
    for (double duration : {0.45, 0.6, 0.35, 0.5, 0.4, 0.55, 0.3}) {
        m_bars.emplace_back(duration);
    }
    m_lights.emplace_back(Color::orange(), 0.15, 12.0);
    m_lights.emplace_back(Color::purple(), 0.35, 12.0);
    m_lights.emplace_back(QColor(Qt::white), 0.55, 12.0);
    m_lights.emplace_back(Color::pink(), 0.75, 12.0);
    m_lights.emplace_back(Color::red(), 0.0, 18.0);
    m_lights.emplace_back(Color::yellow(), 0.2, 18.0);
    m_lights.emplace_back(Color::blue(), 0.4, 18.0);
    m_lights.emplace_back(Color::green(), 0.6, 18.0);
}

// Every animation starts from the same moment, so their phases, such as the lights' staggered
// delays, line up from when the layer appears.
void SpaceBoardLayer::appear(double now, const QSizeF&) {
    m_dialRotation1.start(now);
    m_dialRotation2.start(now);
    for (auto& bar : m_bars) {
        bar.start(now);
    }
    for (auto& light : m_lights) {
        light.start(now);
    }
}

// The margin of 14 matches the largest reach added around a light in movingPartsBounds.
QRectF SpaceBoardLayer::paintedBounds(const QRectF& area, double) const {
    // The console with room for its glows, as drawn.
    return m_placement.transformIn(area).mapRect(m_placement.frameIn(area).adjusted(-14, -14, 14, 14));
}

QRegion SpaceBoardLayer::opaqueRegion(const QRectF& area, qreal ratio) const {
    const QTransform placed = m_placement.transformIn(area);
    // Under any scale or rotation no region is given at all, so none of the console counts as
    // opaque.
    if (placed.type() > QTransform::TxTranslate) {
        return {};
    }
    const QPointF centre = placed.map(m_placement.frameIn(area).center());
    return opaqueArea(stillParts(ratio), stillArea.translated(centre));
}

const QImage& SpaceBoardLayer::stillParts(qreal ratio) const {
    // The picture, rings, scales, display box and light housings never move: they are drawn once into a
    // picture with room for their glows, and each frame only blits it.
    if (m_stillParts.isNull() || m_stillParts.devicePixelRatio() != ratio) {
        m_stillParts = QImage((stillArea.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_stillParts.setDevicePixelRatio(ratio);
        m_stillParts.fill(Qt::transparent);
        QPainter still(&m_stillParts);
        still.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The image's origin is stillArea's corner, 12 outside the console frame, so shifting by
        // it maps centre-relative coordinates into the image.
        still.translate(-stillArea.topLeft());
        images::drawFit(still, m_cache, u"space-board-blank", consoleFrame);
        drawStillParts(still);
    }
    return m_stillParts;
}

void SpaceBoardLayer::draw(QPainter& painter, const QRectF& area, double now) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_placement.apply(painter, area);
    // When the clip misses the console and its margin of 12, the layer returns before building or
    // blitting the frame picture.
    if (painter.hasClipping() &&
        !m_placement.frameIn(area).adjusted(-12, -12, 12, 12).intersects(painter.clipBoundingRect())) {
        return;
    }
    // Everything below is drawn about the console's centre.
    painter.translate(m_placement.frameIn(area).center());
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    banded::drawImage(painter, stillArea.topLeft(), pictureAt(now, ratio));
}

const QImage& SpaceBoardLayer::pictureAt(double now, qreal ratio) const {
    // Repeated draws at the same time and ratio, such as several repaint rectangles in one frame,
    // reuse the finished picture.
    if (m_picture.devicePixelRatio() == ratio && m_pictureTime == now) {
        return m_picture;
    }
    const QImage& still = stillParts(ratio);
    // With no picture yet, or a new ratio, the whole still image is copied, so no stale pixels can
    // remain.
    const bool fresh = m_picture.size() != still.size() || m_picture.devicePixelRatio() != ratio;
    if (fresh) {
        m_picture = still.copy();
    }
    QPainter painter(&m_picture);
    painter.translate(-stillArea.topLeft());
    if (!fresh) {
        // Only the moving parts change: their places are cleared to the still picture first.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRectF& part : movingPartsBounds()) {
            // The source rectangle is the part's offset from stillArea's corner, scaled to device
            // pixels, because the still image is stored in pixels.
            const QRectF pixels((part.topLeft() - stillArea.topLeft()) * ratio, part.size() * ratio);
            painter.drawImage(part, still, pixels);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    drawMovingParts(painter, now, ratio);
    m_pictureTime = now;
    return m_picture;
}

void SpaceBoardLayer::moveOn(double now, const QRectF& area, qreal ratio, RepaintTiles& dirty) {
    // m_shownTime advances only when a change is marked, so slow motion adds up across frames
    // until it passes the threshold.
    if (!movedBetween(m_shownTime, now, ratio)) {
        return;
    }
    QTransform placed = m_placement.transformIn(area);
    const QPointF centre = m_placement.frameIn(area).center();
    // The parts are relative to the console's centre, so the centre translation is applied first,
    // then the placement.
    placed = QTransform::fromTranslate(centre.x(), centre.y()) * placed;
    for (const QRectF& part : movingPartsBounds()) {
        dirty.add(repaintRect(placed.mapRect(part)));
    }
    m_shownTime = now;
}

bool SpaceBoardLayer::movedBetween(double earlier, double later, qreal ratio) const {
    // Half a device pixel at the needles' tips or the bars' tops, or a visible step of a light.
    const qreal step = 0.5 / ratio;
    // A 26-long needle turned d degrees moves its tip about d × 0.454 points. At ratio 2 the step
    // is 0.25, so a turn of about 0.55° counts.
    const qreal needleTurn = 26.0 * std::numbers::pi / 180.0;
    if (std::abs(dialRotation1(later) - dialRotation1(earlier)) * needleTurn >= step ||
        std::abs(dialRotation2(later) - dialRotation2(earlier)) * needleTurn >= step) {
        return true;
    }
    for (const SoundwaveBar& bar : m_bars) {
        if (std::abs(bar.height(later) - bar.height(earlier)) >= step) {
            return true;
        }
    }
    for (const SpaceBoardLEDButton& light : m_lights) {
        // A glow change of 1/128 is about two steps of an 8-bit colour channel.
        if (std::abs(light.glow(later) - light.glow(earlier)) >= 1.0 / 128.0) {
            return true;
        }
    }
    return false;
}

std::vector<QRectF> SpaceBoardLayer::movingPartsBounds() const {
    // Each part with room for its glow: the dots' and needles' about the dials, the lights' radius 8.
    std::vector<QRectF> parts;
    // Each dial's part is the 60-square of its ring, which covers the 26-long needle and the dot's
    // 12 reach. The order dials, display, lights is relied on by sprites, which reads light i at
    // index 3 + i.
    for (const QPointF& dial : {redDialCentre, yellowGaugeCentre}) {
        parts.emplace_back(dial.x() - 30.0, dial.y() - 30.0, 60.0, 60.0);
    }
    parts.emplace_back(displayCentre.x() - 40.0, displayCentre.y() - 18.0, 80.0, 36.0);
    const std::vector<QPointF> centres = lightCentres();
    for (size_t i = 0; i < m_lights.size(); ++i) {
        // The disc radius plus 14: a size-12 light gets 3.48 + 14, a square about 35 wide, which
        // holds its glow of radius 8.
        const qreal reach = m_lights[i].size() * 0.58 / 2.0 + 14.0;
        parts.emplace_back(centres[i].x() - reach, centres[i].y() - reach, 2 * reach, 2 * reach);
    }
    return parts;
}

std::vector<QPointF> SpaceBoardLayer::lightCentres() const {
    std::vector<QPointF> centres;
    // The 2 × 2 block of small lights, 4 points apart.
    const qreal step = 12.0 + 4.0;
    const QPointF topLeft = smallLightsCentre - QPointF(step / 2.0, step / 2.0);
    for (int i = 0; i < 4; ++i) {
        centres.push_back(topLeft + QPointF((i % 2) * step, (i / 2) * step));
    }
    // The row of four large lights, 12 points apart.
    const qreal pitch = 18.0 + 12.0;
    // With a pitch of 30, the first large light sits 45 left of the row's centre: centres at x 41,
    // 71, 101 and 131, each at y 10.
    const QPointF first = largeLightsCentre - QPointF(1.5 * pitch, 0.0);
    for (int i = 0; i < 4; ++i) {
        centres.push_back(first + QPointF(i * pitch, 0.0));
    }
    return centres;
}

void SpaceBoardLayer::drawStillParts(QPainter& painter) const {
    // Red dial: glowing ring and dashed scale.
    const QColor& red = Color::red();
    drawRing(painter, m_cache, redDialCentre, red);
    QPen dashes(Color::withOpacity(red, 0.3), 4.0, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt dash patterns count in pen widths, so with a width of 4 this makes 4-point dashes with
    // 8-point gaps.
    dashes.setDashPattern({4.0 / 4.0, 8.0 / 4.0});
    painter.strokePath(circle(redDialCentre, dialRadius), dashes);

    // Yellow gauge: glowing ring and the scale, open over its lowest 30 %: from 54° past the bottom
    // round to 54° before it.
    const QColor& yellow = Color::yellow();
    drawRing(painter, m_cache, yellowGaugeCentre, yellow);
    painter.setPen(QPen(Color::withOpacity(yellow, 0.4), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds(yellowGaugeCentre.x() - dialRadius, yellowGaugeCentre.y() - dialRadius,
                        2 * dialRadius, 2 * dialRadius);
    // Qt arcs count in sixteenths of a degree, counterclockwise from three o'clock. This one
    // starts at 324° and spans 252°, leaving 108° open around 270°, the bottom.
    painter.drawArc(bounds, (270 + 54) * 16, 252 * 16);

    // The display box of the soundwave bars.
    const QRectF display(displayCentre.x() - 40.0, displayCentre.y() - 18.0, 80.0, 36.0);
    const QPainterPath screen = shapes::continuousRoundedRect(display, 6.0);
    glow::drawShadow(painter, m_cache, screen, {Color::withOpacity(Qt::white, 0.3), 3.0, {}});
    painter.fillPath(screen, QColor::fromRgbF(0.91f, 0.94f, 1.0f));
    painter.strokePath(screen, QPen(Color::withOpacity(Qt::white, 0.8), 1.2));

    const std::vector<QPointF> centres = lightCentres();
    for (size_t i = 0; i < m_lights.size(); ++i) {
        // Only the housings are still. The discs and glows change opacity, so they are sprites
        // laid per frame.
        m_lights[i].drawHousing(painter, centres[i]);
    }
}

// Renders paint into an image covering reach, widened to whole device pixels of the still image's
// grid. topLeft is that pixel corner converted back to points, so the sprite lines up with the
// frame picture's pixels when drawn there.
SpaceBoardLayer::Sprite SpaceBoardLayer::spriteOf(const QRectF& reach, qreal ratio,
                                                  const std::function<void(QPainter&)>& paint) {
    const QRectF inPicture = reach.translated(-stillArea.topLeft());
    const QRect pixels = QRectF(inPicture.topLeft() * ratio, inPicture.size() * ratio).toAlignedRect();
    Sprite sprite{QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied),
                  stillArea.topLeft() + QPointF(pixels.topLeft()) / ratio};
    sprite.image.setDevicePixelRatio(ratio);
    sprite.image.fill(Qt::transparent);
    QPainter painter(&sprite.image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.translate(-sprite.topLeft);
    paint(painter);
    return sprite;
}

const SpaceBoardLayer::Sprites& SpaceBoardLayer::sprites(qreal ratio) const {
    // The sprites are built once per ratio and thrown away together when the ratio changes.
    if (m_sprites.ratio == ratio) {
        return m_sprites;
    }
    m_sprites = Sprites{};
    const std::vector<QRectF> parts = movingPartsBounds();
    const std::vector<QPointF> centres = lightCentres();
    for (size_t i = 0; i < m_lights.size(); ++i) {
        const SpaceBoardLEDButton& light = m_lights[i];
        const QRectF& reach = parts[3 + i];
        // Each light's glow and disc are separate sprites, so drawMovingParts can lay each at its
        // own opacity.
        m_sprites.glows.push_back(
            spriteOf(reach, ratio, [&](QPainter& painter) { light.drawGlow(painter, m_cache, centres[i]); }));
        m_sprites.discs.push_back(
            spriteOf(reach, ratio, [&](QPainter& painter) { light.drawDisc(painter, centres[i]); }));
    }
    const std::pair<QPointF, QColor> dots[] = {{redDialCentre, Color::red()},
                                               {yellowGaugeCentre, Color::yellow()}};
    for (const auto& [centre, color] : dots) {
        const QRectF reach(centre - QPointF(dotReach, dotReach), QSizeF(2 * dotReach, 2 * dotReach));
        m_sprites.dots.push_back(
            spriteOf(reach, ratio, [&](QPainter& painter) { drawDot(painter, m_cache, centre, color); }));
    }
    m_sprites.ratio = ratio;
    return m_sprites;
}

void SpaceBoardLayer::drawMovingParts(QPainter& painter, double now, qreal ratio) const {
    const Sprites& laid = sprites(ratio);
    const QColor& red = Color::red();
    painter.save();
    painter.translate(redDialCentre);
    painter.rotate(m_dialRotation1.value(now));
    const QRectF redNeedle = needleAt({0, 0});
    QLinearGradient fade(redNeedle.topLeft(), redNeedle.bottomLeft());
    fade.setColorAt(0.0, red);
    // The red needle fades from solid red at its tip to transparent at the pivot.
    fade.setColorAt(1.0, Qt::transparent);
    painter.fillRect(redNeedle, fade);
    painter.restore();
    // The dot is drawn after the needle, so it covers the pivot.
    painter.drawImage(laid.dots[0].topLeft, laid.dots[0].image);

    painter.save();
    painter.translate(yellowGaugeCentre);
    painter.rotate(m_dialRotation2.value(now));
    painter.fillRect(needleAt({0, 0}), Color::yellow());
    painter.restore();
    painter.drawImage(laid.dots[1].topLeft, laid.dots[1].image);

    // Seven bars 3.5 wide with six gaps of 2 make 36.5, centred in the display. They stand on a
    // baseline 14 below its centre, 4 above its bottom edge.
    const qreal barsWidth = 7 * SoundwaveBar::width + 6 * 2.0;
    qreal x = displayCentre.x() - barsWidth / 2.0;
    const qreal baseline = displayCentre.y() + 14.0;
    for (const auto& bar : m_bars) {
        bar.draw(painter, QPointF(x, baseline), now);
        x += SoundwaveBar::width + 2.0;
    }

    for (size_t i = 0; i < m_lights.size(); ++i) {
        // The glow fades fully with the light, while the disc never drops below 0.25.
        painter.setOpacity(m_lights[i].glowOpacity(now));
        painter.drawImage(laid.glows[i].topLeft, laid.glows[i].image);
        painter.setOpacity(m_lights[i].discOpacity(now));
        painter.drawImage(laid.discs[i].topLeft, laid.discs[i].image);
    }
    // Opacity is reset, so anything this painter draws afterwards is not faded.
    painter.setOpacity(1.0);
}

} // namespace vocalyte
