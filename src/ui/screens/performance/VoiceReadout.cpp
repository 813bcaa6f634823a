/*
 * Shows the current voice reading as a note label, a dot on a horizontal tuning meter and a
 * vertical level bar, over a plate that stays still. Each currentVoiceChanged from the engine
 * stores the reading and retargets two eased tweens, one for the level and one for the dot's
 * position. SettlingFrames keeps repainting while either tween is still gliding, and a plain
 * update covers a label or dot change that needs no glide. The widget has a fixed size of 174 ×
 * 40, and mouse events pass through it.
 */
#include "ui/screens/performance/VoiceReadout.h"

#include "audio/NoteName.h"
#include "engine/VocalyteEngine.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SettlingFrames.h"
#include "ui/kit/Shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte::performance {

namespace {

constexpr qreal horizontalPadding = 12.0;
constexpr qreal spacing = 12.0;
constexpr qreal noteWidth = 40.0;
constexpr qreal cornerRadius = 10.0;
constexpr qreal dotSide = 10.0;

} // namespace

VoiceReadout::VoiceReadout(VocalyteEngine& engine, const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_clock(clock)
    , m_frames(new SettlingFrames(this, [this] { return isMoving(); }))
    , m_reading(engine.currentVoice()) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Mouse events pass through to whatever lies underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size);
    // Starts at the current reading with no glide; without a cents offset the dot stays at the
    // centre, 0.5.
    m_level.jumpTo(levelFraction(m_reading.db));
    if (m_reading.centsOff) {
        m_tuning.jumpTo(tuningPosition(*m_reading.centsOff));
    }
    connect(&m_engine, &VocalyteEngine::currentVoiceChanged, this, &VoiceReadout::takeReading);
}

QString VoiceReadout::noteLabel(const VoiceReading& reading) {
    if (reading.isVoiced && reading.nearestNote) {
        return noteName(*reading.nearestNote);
    }
    return QStringLiteral("\u2014");
}

double VoiceReadout::levelFraction(double db) {
    // E.g. −30 dB gives 0.5, −80 dB gives 0 and +6 dB gives 1.
    return std::clamp((db + 60.0) / 60.0, 0.0, 1.0);
}

double VoiceReadout::tuningPosition(double centsOff) {
    // −50 cents is the left edge, 0 the centre and +50 the right edge; +75 gives 1.25, past the
    // meter's right end.
    return (centsOff + 50.0) / 100.0;
}

QColor VoiceReadout::tuningColor(double centsOff) {
    // The hue falls linearly from 0.33 (green) at 0 cents to 0 (red) at 50 cents or more; 25 cents
    // gives 0.165, about yellow.
    const double hue = (1.0 - std::min(std::abs(centsOff) / 50.0, 1.0)) * 0.33;
    return QColor::fromHsvF(static_cast<float>(hue), 0.85f, 1.0f);
}

double VoiceReadout::shownLevel() const {
    return m_level.value(m_clock.now());
}

double VoiceReadout::shownTuningPosition() const {
    return m_tuning.value(m_clock.now());
}

bool VoiceReadout::isMoving() const {
    const double now = m_clock.now();
    return !m_level.isSettled(now) || !m_tuning.isSettled(now);
}

void VoiceReadout::takeReading() {
    const VoiceReading& reading = m_engine.currentVoice();
    // Changes are measured against the old reading before it is overwritten; a change in isVoiced
    // also changes the label's colour.
    const bool labelChanged =
        noteLabel(reading) != noteLabel(m_reading) || reading.isVoiced != m_reading.isVoiced;
    const bool dotChanged = reading.centsOff.has_value() != m_reading.centsOff.has_value();
    m_reading = reading;
    const double now = m_clock.now();
    m_level.setTarget(levelFraction(reading.db), now);
    // Without a cents offset the dot is hidden and its tween keeps its last position, so the dot
    // reappears from there.
    if (reading.centsOff) {
        m_tuning.setTarget(tuningPosition(*reading.centsOff), now);
    }
    // Moving tweens get their frames from SettlingFrames; otherwise a repaint is requested only
    // when the label or the dot's presence changed.
    if (isMoving()) {
        m_frames->wake();
    } else if (labelChanged || dotChanged) {
        update();
    }
}

QRectF VoiceReadout::tuningMeterRect() const {
    // x = 12 + 40 + 12 = 64 and y = (40 − 14) / 2 = 13, so the meter is vertically centred.
    const QPointF topLeft(horizontalPadding + noteWidth + spacing,
                          (size.height() - tuningMeterSize.height()) / 2.0);
    return {topLeft, tuningMeterSize};
}

QRectF VoiceReadout::levelMeterRect() const {
    // x = 144 + 12 = 156 and y = (40 − 24) / 2 = 8; its right edge at 162 leaves 12 of padding to
    // the 174 width.
    const QPointF topLeft(tuningMeterRect().right() + spacing,
                          (size.height() - levelMeterSize.height()) / 2.0);
    return {topLeft, levelMeterSize};
}

void VoiceReadout::paintPlate(QPainter& painter) const {
    painter.fillPath(shapes::continuousRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius),
                     Color::withOpacity(Qt::white, 0.06));
    const QRectF tuning = tuningMeterRect();
    // A 3-point track across the tuning meter, then a short tick at its centre marking in tune.
    painter.fillPath(shapes::capsule(QRectF(tuning.left(), tuning.center().y() - 1.5, tuning.width(), 3.0)),
                     Color::withOpacity(Qt::white, 0.18));
    painter.fillRect(QRectF(tuning.center().x() - 0.75, tuning.center().y() - 5.0, 1.5, 10.0),
                     Color::withOpacity(Qt::white, 0.35));
    painter.fillPath(shapes::capsule(levelMeterRect()), Color::withOpacity(Qt::white, 0.18));
}

void VoiceReadout::drawContents(QPainter& painter) {
    // The plate and the meters' tracks never move: drawn once, then blitted under what does.
    m_plate.draw(
        painter, size, 0, [this](QPainter& plate) { paintPlate(plate); }, QRect(QPoint(0, 0), size));
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(fonts::face(u"Orbitron-Bold", 14));
    // An unvoiced reading dims the label to 30 % white.
    painter.setPen(m_reading.isVoiced ? QColor(Qt::white) : Color::withOpacity(Qt::white, 0.3));
    painter.drawText(QRectF(horizontalPadding, 0, noteWidth, size.height()),
                     Qt::AlignCenter | Qt::TextSingleLine, noteLabel(m_reading));

    const QRectF tuning = tuningMeterRect();
    if (m_reading.centsOff) {
        // The dot's position follows the glide, but its colour takes the newest reading at once.
        const QPointF centre(tuning.left() + tuning.width() * shownTuningPosition(), tuning.center().y());
        painter.setPen(Qt::NoPen);
        painter.setBrush(tuningColor(*m_reading.centsOff));
        painter.drawEllipse(centre, dotSide / 2.0, dotSide / 2.0);
    }

    const QRectF level = levelMeterRect();
    // Fills from the bottom up; a level of 0.5 fills 12 of the meter's 24 points.
    const qreal filled = level.height() * shownLevel();
    if (filled > 0.0) {
        painter.fillPath(
            shapes::capsule(QRectF(level.left(), level.bottom() - filled, level.width(), filled)),
            Color::withOpacity(Color::green(), 0.85));
    }
    painter.restore();
}

void VoiceReadout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte::performance
