/*
 * Draws a two-position vocal switch styled as a slider, keeping no level of its own: each value
 * and label is read from the engine's vocalSuppressed and canSuppressVocals, and every change is
 * written back through setVocalSuppressed. Engine signals drive the display; a change in
 * availability resets the focus policy and announces a new content size, and a change in
 * suppression repaints. contentSize, sliderRect and drawContents stack the same pieces from the
 * top (padding, title, spacing, level row, row spacing, slider), so a change to one must be made
 * in all three. A press inside the slider's band starts a drag that lasts until release.
 */
#include "ui/screens/performance/VolumePanel.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Given to the StagePiece base; the panel's own drawing uses contentRect, which lies inside it.
constexpr int shadowMargin = 28;
constexpr qreal padding = 20.0;
constexpr qreal cornerRadius = 20.0;
constexpr qreal titleSpacing = 16.0;
constexpr qreal rowSpacing = 8.0;
// The slider's band: the 20-pixel knob sits on the 4-pixel track, both centred vertically in it.
constexpr qreal sliderHeight = 22.0;
constexpr qreal trackHeight = 4.0;
constexpr qreal knobSide = 20.0;

QFont titleFont() {
    return fonts::face(u"Poppins-Bold", 16);
}
QFont rowFont() {
    return fonts::face(u"Poppins-Medium", 14);
}
QFont levelFont() {
    return fonts::face(u"Poppins-Bold", 14);
}
QFont unavailableFont() {
    return fonts::face(u"Poppins-Medium", 12);
}

// 300 - 2 × 20 = 260 pixels, shared by the title, the rows, the message and the slider.
qreal innerWidth() {
    return VolumePanel::width - 2 * padding;
}

// Measures the wrapped message at the inner width; the 1000-pixel height only leaves room to wrap.
// Its left edge is padding from x = 0, so callers shift it by the panel's left.
QRectF unavailableBounds(qreal top) {
    const QFontMetricsF metrics(unavailableFont());
    return metrics.boundingRect(QRectF(padding, top, innerWidth(), 1000), Qt::TextWordWrap | Qt::AlignLeft,
                                VolumePanel::unavailableText());
}

} // namespace

VolumePanel::VolumePanel(VocalyteEngine& engine, RenderCache& cache, QWidget* parent)
    : StagePiece(shadowMargin, parent)
    , m_cache(cache)
    , m_engine(engine) {
    // Availability can change after construction, and the slider then appears or goes away.
    connect(&m_engine, &VocalyteEngine::canSuppressVocalsChanged, this, &VolumePanel::showSliderOrNot);
    connect(&m_engine, &VocalyteEngine::vocalSuppressedChanged, this, qOverload<>(&QWidget::update));
    // Sets the starting focus policy and size to match what the engine offers now.
    showSliderOrNot();
}

void VolumePanel::showSliderOrNot() {
    // Without a slider the panel holds nothing to change: Tab passes it by.
    setFocusPolicy(showsSlider() ? Qt::TabFocus : Qt::NoFocus);
    update();
    // Listeners re-read contentSize, which differs between the slider and the message.
    Q_EMIT contentSizeChanged();
}

QString VolumePanel::unavailableText() {
    return QStringLiteral("Vocal control isn't available for this track.");
}

bool VolumePanel::showsSlider() const {
    return m_engine.canSuppressVocals();
}

int VolumePanel::sliderValue() const {
    // The engine's state is boolean, so only the two ends are ever shown.
    return m_engine.vocalSuppressed() ? 0 : 100;
}

QString VolumePanel::levelText() const {
    return m_engine.vocalSuppressed() ? QStringLiteral("0%") : QStringLiteral("100%");
}

qreal VolumePanel::titleHeight() const {
    return QFontMetricsF(titleFont()).height();
}

QSize VolumePanel::contentSize() const {
    // Must add up the same pieces that sliderRect and drawContents place.
    qreal height = padding + titleHeight() + titleSpacing;
    if (showsSlider()) {
        height += QFontMetricsF(levelFont()).height() + rowSpacing + sliderHeight;
    } else {
        height += unavailableBounds(0).height();
    }
    height += padding;
    // Rounded up so a fractional font height is never cut off.
    return {width, static_cast<int>(std::ceil(height))};
}

QRectF VolumePanel::sliderRect() const {
    const QRectF content = contentRect();
    const qreal top = content.top() + padding + titleHeight() + titleSpacing +
                      QFontMetricsF(levelFont()).height() + rowSpacing;
    return {content.left() + padding, top, innerWidth(), sliderHeight};
}

double VolumePanel::sliderValueAt(qreal x) const {
    const QRectF slider = sliderRect();
    // The knob's centre runs from left + 10 to right - 10. With the 260-pixel slider, travel is
    // 240: x = left + 10 gives 0 and x = left + 130 gives 50.
    const qreal travel = slider.width() - knobSide;
    // Keeps a slider narrower than the knob from dividing by zero.
    if (travel <= 0.0) {
        return 0.0;
    }
    return std::clamp((x - slider.left() - knobSide / 2.0) / travel, 0.0, 1.0) * 100.0;
}

void VolumePanel::slideTo(qreal x) {
    // Any point left of the middle suppresses the vocal. For example, x = left + 100 gives (100 -
    // 10) / 240 × 100 = 37.5, which is below 50, so the vocal is suppressed.
    m_engine.setVocalSuppressed(sliderValueAt(x) < 50.0);
}

void VolumePanel::mousePressEvent(QMouseEvent* event) {
    // Accepts presses 6 pixels above and below the 22-pixel band, making it 34 pixels tall.
    const QRectF reach = sliderRect().adjusted(0, -6, 0, 6);
    if (event->button() != Qt::LeftButton || !showsSlider() || !reach.contains(event->position())) {
        // Ignored presses pass on to the parent widget.
        event->ignore();
        return;
    }
    // While this is set, moves keep driving the switch even outside the band.
    m_sliding = true;
    slideTo(event->position().x());
    event->accept();
}

void VolumePanel::mouseMoveEvent(QMouseEvent* event) {
    if (!m_sliding) {
        event->ignore();
        return;
    }
    slideTo(event->position().x());
    event->accept();
}

void VolumePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_sliding) {
        event->ignore();
        return;
    }
    m_sliding = false;
    event->accept();
}

void VolumePanel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // Left or Down moves to the 0 end (suppressed); Right or Up moves to the 100 end.
        m_engine.setVocalSuppressed(true);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        m_engine.setVocalSuppressed(false);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key flips once, not back and forth.
        if (!event->isAutoRepeat()) {
            m_engine.setVocalSuppressed(!m_engine.vocalSuppressed());
        }
        break;
    default:
        // Returns before accept so the base class decides the fate of other keys.
        StagePiece::keyPressEvent(event);
        return;
    }
    event->accept();
}

void VolumePanel::drawContents(QPainter& painter) {
    const QRectF panel = contentRect();
    const QPainterPath shape = shapes::continuousRoundedRect(panel, cornerRadius);
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentBlue(), 0.3), 18.0, {}});
    QLinearGradient fill(panel.topLeft(), panel.bottomRight());
    fill.setColorAt(0.0, Color::withOpacity(Color::panelIndigo(), 0.96));
    fill.setColorAt(1.0, QColor::fromRgbF(0.18f, 0.1f, 0.32f, 0.96f));
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Color::withOpacity(Color::accentBlue(), 0.6), 1.5));
    painter.drawPath(shape);

    const qreal left = panel.left() + padding;
    const qreal top = panel.top() + padding;
    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    painter.drawText(QRectF(left, top, innerWidth(), titleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Volumes"));
    const qreal below = top + titleHeight() + titleSpacing;
    if (!showsSlider()) {
        painter.setFont(unavailableFont());
        painter.setPen(Color::withOpacity(Qt::white, 0.6));
        // unavailableBounds measured from x = 0, so it is moved by the panel's left to land at the
        // padding.
        painter.drawText(unavailableBounds(below).translated(panel.left(), 0),
                         Qt::TextWordWrap | Qt::AlignLeft, unavailableText());
        return;
    }
    // Uses the level font's height, as contentSize and sliderRect do, so the slider below lines
    // up.
    const QRectF row(left, below, innerWidth(), QFontMetricsF(levelFont()).height());
    painter.setFont(rowFont());
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Lead Vocals"));
    painter.setFont(levelFont());
    painter.setPen(Color::accentBlue());
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, levelText());

    const QRectF slider = sliderRect();
    const QRectF track(slider.left(), slider.center().y() - trackHeight / 2.0, slider.width(), trackHeight);
    painter.fillPath(shapes::capsule(track), Color::withOpacity(Qt::white, 0.25));
    // Value 0 puts the centre at left + 10 and value 100 at left + 250 on the 260-pixel slider.
    const qreal knobCentre =
        slider.left() + knobSide / 2.0 + (slider.width() - knobSide) * sliderValue() / 100.0;
    // The blue fill runs from the track's start to the knob only while the vocal plays.
    if (sliderValue() > 0) {
        painter.fillPath(
            shapes::capsule(QRectF(track.left(), track.top(), knobCentre - track.left(), trackHeight)),
            Color::accentBlue());
    }
    QRectF knob(0, 0, knobSide, knobSide);
    knob.moveCenter(QPointF(knobCentre, slider.center().y()));
    QPainterPath knobShape;
    knobShape.addEllipse(knob);
    glow::drawShadow(painter, m_cache, knobShape, {Color::withOpacity(Qt::black, 0.3), 3.0, QPointF(0, 1)});
    painter.fillPath(knobShape, Qt::white);
    if (focusring::shows(*this)) {
        // The ring hugs the slider, the panel's only focusable control.
        focusring::drawAroundCapsule(painter, slider);
    }
}

} // namespace vocalyte
