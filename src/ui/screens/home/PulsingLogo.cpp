/*
 * Draws the logo pulsing between 0.97 and 1.03 of its size over three seconds. stillPicture
 * renders the logo with its glow once at full size for each pixel ratio. shownPicture resamples
 * that picture at the scale on show onto whole device pixels, and paintEvent only blits it. The
 * frame ticker runs at the slow interval while the widget is visible; frame advances the scale on
 * show only when the change would move the picture's edge by half a device pixel. The widget lets
 * mouse events pass through.
 */
#include "ui/screens/home/PulsingLogo.h"

#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Images.h"
#include "ui/kit/Palette.h"

#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr QSizeF logoSize{880.0, 210.0};
constexpr qreal restingScale = 0.97;
constexpr qreal fullScale = 1.03;
constexpr double pulseSeconds = 3.0;
constexpr qreal glowRadius = 16.0;
constexpr qreal glowOpacity = 0.85;
// Smallest change of the edge, in device pixels, that earns a repaint.
constexpr qreal visibleStep = 0.5;
// Room around the logo's frame in the still picture for its glow: three deviations of the blur (half
// its radius each) and a point to spare.
constexpr qreal glowReach = 26.0;

const QString& logoName() {
    // Built on first use and kept for every later call.
    static const QString name = QStringLiteral("logo-vocalyte");
    return name;
}

} // namespace

PulsingLogo::PulsingLogo(const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_clock(clock)
    , m_pulse(restingScale, fullScale, {pulseSeconds, Curve::easeInOut, true, 0.0})
    , m_frames(this, [this] { frame(); })
    , m_shownScale(restingScale) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through to the widgets behind the logo.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Vocalyte"));
    m_frames.setInterval(FrameTicker::slowInterval);
}

qreal PulsingLogo::logoScale() const {
    // Read from the shared clock, so it follows the pulse even between repaints.
    return m_pulse.value(m_clock.now());
}

void PulsingLogo::startLogoPulse() {
    // Starts only once, so a later show carries on with the running pulse; the scale on show is
    // synced at once.
    if (!m_pulse.isStarted()) {
        m_pulse.start(m_clock.now());
        m_shownScale = logoScale();
        update();
    }
}

QRectF PulsingLogo::logoFrame() const {
    QRectF frame(QPointF(0, 0), logoSize);
    frame.moveCenter(QRectF(rect()).center());
    return frame;
}

QSize PulsingLogo::sizeHint() const {
    return logoSize.toSize() + QSize(2 * bleed, 2 * bleed);
}

const QPixmap& PulsingLogo::stillPicture(qreal ratio) const {
    // Rebuilt only when missing or when the pixel ratio changes.
    if (!m_still.isNull() && m_still.devicePixelRatio() == ratio) {
        return m_still;
    }
    // 880 × 210 plus 26 on each side gives 932 × 262.
    const QSizeF size = logoSize + QSizeF(2 * glowReach, 2 * glowReach);
    m_still = QPixmap((size * ratio).toSize());
    m_still.setDevicePixelRatio(ratio);
    m_still.fill(Qt::transparent);
    QPainter painter(&m_still);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF picture = images::fittedRect(images::naturalSize(m_cache, logoName()),
                                              QRectF(QPointF(glowReach, glowReach), logoSize));
    // The glow is drawn from the logo's own picture first, and the logo is then drawn over it.
    glow::drawShadow(painter, m_cache, QStringLiteral("logo-glow"), picture,
                     {Color::withOpacity(Color::accentBlue(), glowOpacity), glowRadius, {}},
                     [&](QPainter& content) { images::draw(content, m_cache, logoName(), picture); });
    images::draw(painter, m_cache, logoName(), picture);
    return m_still;
}

void PulsingLogo::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap& still = stillPicture(ratio);
    const QSizeF size = still.deviceIndependentSize();
    const qreal scale = m_shownScale;
    // Scales about the logo frame's centre, so the pulse grows evenly on every side.
    painter.translate(logoFrame().center());
    painter.scale(scale, scale);
    painter.drawPixmap(QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), size), still,
                       QRectF(still.rect()));
}

void PulsingLogo::frame() {
    // Ticks that fall in the same slow step are skipped.
    const double step = std::floor(m_clock.now() * 1000.0 / FrameTicker::slowInterval);
    if (step == m_slowStep) {
        return;
    }
    m_slowStep = step;
    const qreal ratio = devicePixelRatioF();
    // Example at ratio 1: the half width is 466, so the scale must move by at least 0.5 / 466,
    // about 0.0011, before the logo repaints.
    const qreal halfWidth = (logoSize.width() / 2.0 + glowReach) * ratio;
    const qreal next = logoScale();
    if (std::abs(next - m_shownScale) * halfWidth >= visibleStep) {
        m_shownScale = next;
        update();
    }
}

const QImage& PulsingLogo::shownPicture(qreal ratio) const {
    // Reused while the scale on show, the pixel ratio and the widget size all match.
    if (m_shown.scale == m_shownScale && m_shown.ratio == ratio && m_shown.size == size()) {
        return m_shown.image;
    }
    const QSizeF reach = stillPicture(ratio).deviceIndependentSize() * m_shownScale;
    QRectF bounds(QPointF(0, 0), reach);
    bounds.moveCenter(logoFrame().center());
    // Rounded out to whole device pixels so the blit lands on the pixel grid.
    const QRect pixels = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio).toAlignedRect();
    m_shown.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    m_shown.image.setDevicePixelRatio(ratio);
    m_shown.image.fill(Qt::transparent);
    QPainter painter(&m_shown.image);
    // Shifted so drawContents can draw in widget coordinates.
    painter.translate(-QPointF(pixels.topLeft()) / ratio);
    drawContents(painter);
    // The origin is kept in device pixels; paintEvent divides it by the ratio.
    m_shown.origin = pixels.topLeft();
    m_shown.scale = m_shownScale;
    m_shown.ratio = ratio;
    m_shown.size = size();
    return m_shown.image;
}

void PulsingLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The logo at the scale it shows is resampled once, on whole device pixels, and every repaint blits
    // from that picture: the backdrop's stars behind it ask for many.
    const qreal ratio = devicePixelRatioF();
    const QImage& picture = shownPicture(ratio);
    banded::drawImage(painter, QPointF(m_shown.origin) / ratio, picture);
}

void PulsingLogo::showEvent(QShowEvent* event) {
    // The pulse starts before the ticker, so the first tick has a running pulse to read.
    QWidget::showEvent(event);
    startLogoPulse();
    m_frames.start();
}

void PulsingLogo::hideEvent(QHideEvent* event) {
    // The ticker stops while hidden; the pulse itself keeps its start time.
    m_frames.stop();
    QWidget::hideEvent(event);
}

} // namespace vocalyte
