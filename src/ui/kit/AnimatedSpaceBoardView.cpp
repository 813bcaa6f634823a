/*
 * Paints an animated console picture: a static board image with a red dial, a yellow gauge and a
 * centre panel of soundwave bars and lights drawn over it. The constructor builds every animation.
 * appear starts all of them at one time so they run in phase, and draw reads them at the time it
 * is given. Positions are offsets from the console's centre, so draw first moves the painter there
 * and the helpers work in those coordinates.
 */
#include "ui/kit/AnimatedSpaceBoardView.h"

#include "ui/kit/Glow.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace vocalyte {

namespace {

// Positions are offsets from the centre of the console picture.
constexpr QPointF redDialCentre(-122, -16);
constexpr QPointF yellowGaugeCentre(-50, -16);
constexpr QPointF panelCentre(80, -8);
constexpr QPointF displayCentre = panelCentre + QPointF(-26, -20);
constexpr QPointF smallLightsCentre = panelCentre + QPointF(40, -20);
constexpr QPointF largeLightsCentre = panelCentre + QPointF(6, 18);
constexpr qreal dialRadius = 30.0;

// A circle path about `centre`, shared by the dot, the ring and the dashed track so their outlines
// match.
QPainterPath circle(const QPointF& centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

void drawDot(QPainter& painter, const QPointF& centre, const QColor& color) {
    const QPainterPath dot = circle(centre, 4.0);
    // The glow goes down first and the fill over it, so the dot stays crisp with a halo.
    glow::drawShadow(painter, dot, {color, 4.0, {}});
    painter.fillPath(dot, color);
}

void drawRing(QPainter& painter, const QPointF& centre, const QColor& color) {
    QPen pen(Color::withOpacity(color, 0.8), 3.0);
    const QPainterPath ring = circle(centre, dialRadius);
    // The glow follows the stroked outline of the ring rather than the filled circle, so only a
    // band around the line glows.
    glow::drawShadow(painter, QPainterPathStroker(pen).createStroke(ring),
                     {Color::withOpacity(color, 0.6), 6.0, {}});
    painter.strokePath(ring, pen);
}

// A needle 3 × 26 whose lower end sits on `centre`, turned about it by `degrees`.
QRectF needleAt(const QPointF& centre) {
    return {centre.x() - 1.5, centre.y() - 26.0, 3.0, 26.0};
}

} // namespace

// The red needle turns a full 360° every 4 s at constant speed without reversing; the yellow one
// swings between −70° and 70°, eased, taking 2.5 s each way.
AnimatedSpaceBoardView::AnimatedSpaceBoardView()
    : m_placement{Qt::AlignCenter, frameSize, {}, 0.0}
    , m_dialRotation1(0.0, 360.0, {4.0, Curve::linear, false, 0.0})
    , m_dialRotation2(-70.0, 70.0, {2.5, Curve::easeInOut, true, 0.0}) {
    // Seven bars with different periods; drawCentrePanel lays out exactly seven bar widths, so the
    // count and the layout go together.
    for (double duration : {0.45, 0.6, 0.35, 0.5, 0.4, 0.55, 0.3}) {
        m_bars.emplace_back(duration);
    }
    // The first four lights fill the small 2 × 2 block and the last four the large row, by index
    // in drawCentrePanel, so this order decides which colour lands where.
    m_lights.emplace_back(Color::orange(), 0.15, 12.0);
    m_lights.emplace_back(Color::purple(), 0.35, 12.0);
    m_lights.emplace_back(QColor(Qt::white), 0.55, 12.0);
    m_lights.emplace_back(Color::pink(), 0.75, 12.0);
    m_lights.emplace_back(Color::red(), 0.0, 18.0);
    m_lights.emplace_back(Color::yellow(), 0.2, 18.0);
    m_lights.emplace_back(Color::blue(), 0.4, 18.0);
    m_lights.emplace_back(Color::green(), 0.6, 18.0);
}

void AnimatedSpaceBoardView::appear(double now, const QSizeF&) {
    m_dialRotation1.start(now);
    m_dialRotation2.start(now);
    for (auto& bar : m_bars) {
        bar.start(now);
    }
    for (auto& light : m_lights) {
        light.start(now);
    }
}

void AnimatedSpaceBoardView::draw(QPainter& painter, const QRectF& area, double now) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_placement.apply(painter, area);
    // Everything below is drawn about the console's centre, so cached glows keep their keys.
    painter.translate(m_placement.frameIn(area).center());
    images::drawFit(
        painter, u"space-board-blank",
        QRectF(-frameSize.width() / 2.0, -frameSize.height() / 2.0, frameSize.width(), frameSize.height()));
    drawRedDial(painter, now);
    drawYellowGauge(painter, now);
    drawCentrePanel(painter, now);
}

void AnimatedSpaceBoardView::drawRedDial(QPainter& painter, double now) const {
    const QColor& red = Color::red();
    drawRing(painter, redDialCentre, red);
    QPen dashes(Color::withOpacity(red, 0.3), 4.0, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // A dash pattern is in units of the pen width, so with a 4-point pen this gives 4-point dashes
    // and 8-point gaps.
    dashes.setDashPattern({4.0 / 4.0, 8.0 / 4.0});
    painter.strokePath(circle(redDialCentre, dialRadius), dashes);

    painter.save();
    painter.translate(redDialCentre);
    // Rotating about the dial centre turns the needle about its lower end, which needleAt places
    // at the origin.
    painter.rotate(m_dialRotation1.value(now));
    const QRectF needle = needleAt({0, 0});
    // The gradient runs from the needle's tip (top) to its hub (bottom), so the tip is solid red
    // and it fades toward the centre.
    QLinearGradient fade(needle.topLeft(), needle.bottomLeft());
    fade.setColorAt(0.0, red);
    fade.setColorAt(1.0, Qt::transparent);
    painter.fillRect(needle, fade);
    painter.restore();
    // Drawn after the restore, unrotated, so the hub dot covers the needle's base.
    drawDot(painter, redDialCentre, red);
}

void AnimatedSpaceBoardView::drawYellowGauge(QPainter& painter, double now) const {
    const QColor& yellow = Color::yellow();
    drawRing(painter, yellowGaugeCentre, yellow);
    // The ring open over its lowest 30 %: from 54° past the bottom round to 54° before it.
    QPen arc(Color::withOpacity(yellow, 0.4), 4.0, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    painter.setBrush(Qt::NoBrush);
    const QRectF bounds(yellowGaugeCentre.x() - dialRadius, yellowGaugeCentre.y() - dialRadius,
                        2 * dialRadius, 2 * dialRadius);
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. Starting at
    // 324° and spanning 252° ends at 216°, leaving 108°, 30 % of the circle, open around the
    // bottom at 270°.
    painter.drawArc(bounds, (270 + 54) * 16, 252 * 16);

    painter.save();
    painter.translate(yellowGaugeCentre);
    painter.rotate(m_dialRotation2.value(now));
    painter.fillRect(needleAt({0, 0}), yellow);
    painter.restore();
    drawDot(painter, yellowGaugeCentre, yellow);
}

void AnimatedSpaceBoardView::drawCentrePanel(QPainter& painter, double now) const {
    // The display with its soundwave bars.
    const QRectF display(displayCentre.x() - 40.0, displayCentre.y() - 18.0, 80.0, 36.0);
    const QPainterPath screen = shapes::continuousRoundedRect(display, 6.0);
    glow::drawShadow(painter, screen, {Color::withOpacity(Qt::white, 0.3), 3.0, {}});
    painter.fillPath(screen, QColor::fromRgbF(0.91f, 0.94f, 1.0f));
    painter.strokePath(screen, QPen(Color::withOpacity(Qt::white, 0.8), 1.2));
    // Seven bars with six 2-point gaps; starting half that width left of the display centre
    // centres the row.
    const qreal barsWidth = 7 * SoundwaveBarView::width + 6 * 2.0;
    qreal x = displayCentre.x() - barsWidth / 2.0;
    const qreal baseline = displayCentre.y() + 14.0;
    for (const auto& bar : m_bars) {
        bar.draw(painter, QPointF(x, baseline), now);
        x += SoundwaveBarView::width + 2.0;
    }

    // The 2 × 2 block of small lights, 4 points apart.
    const qreal small = 12.0;
    const qreal step = small + 4.0;
    // Stepping back by half a step puts the four points at ±8 points about the block's centre: (i
    // % 2) picks the column, (i / 2) the row.
    const QPointF topLeft = smallLightsCentre - QPointF(step / 2.0, step / 2.0);
    for (int i = 0; i < 4; ++i) {
        m_lights[static_cast<size_t>(i)].draw(painter, topLeft + QPointF((i % 2) * step, (i / 2) * step),
                                              now);
    }
    // The row of four large lights, 12 points apart.
    const qreal large = 18.0;
    const qreal pitch = large + 12.0;
    // With a 30-point pitch the four points fall at −45, −15, 15 and 45 points from the row's
    // centre.
    const QPointF first = largeLightsCentre - QPointF(1.5 * pitch, 0.0);
    for (int i = 0; i < 4; ++i) {
        m_lights[static_cast<size_t>(4 + i)].draw(painter, first + QPointF(i * pitch, 0.0), now);
    }
}

} // namespace vocalyte
