#pragma once

#include "game/VoiceReading.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/PictureCache.h"
#include "ui/screens/performance/Tween.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace vocalyte {
class SettlingFrames;
class VocalyteEngine;
} // namespace vocalyte

namespace vocalyte::performance {

/// The sung note, how far it is off the nearest note (the tuning meter) and how loud it is (the level
/// meter), under the camera picture. Readings arrive up to 30 times a second; the meters glide to each
/// one and are repainted at most once a display frame.
class VoiceReadout : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize size{174, 40};
    static constexpr QSizeF tuningMeterSize{80, 14};
    static constexpr QSizeF levelMeterSize{6, 24};
    static constexpr double glideDuration = 0.08;

    VoiceReadout(VocalyteEngine& engine, const AnimationClock& clock, QWidget* parent = nullptr);

    /// "A4" for a voiced reading with a note, else an em dash.
    static QString noteLabel(const VoiceReading& reading);
    /// The level meter's fill, 0 at −60 dB and below, 1 at 0 dB and above.
    static double levelFraction(double db);
    /// Where the tuning dot's centre sits, as a share of the meter's width; not clamped.
    static double tuningPosition(double centsOff);
    /// The dot's colour: green in tune, through yellow to red at 50 cents or more off.
    static QColor tuningColor(double centsOff);

    QString shownNote() const { return noteLabel(m_reading); }
    bool showsTuningDot() const { return m_reading.centsOff.has_value(); }
    /// The meters' values at this moment of their glide.
    double shownLevel() const;
    double shownTuningPosition() const;
    bool isMoving() const;

    QRectF tuningMeterRect() const;
    QRectF levelMeterRect() const;
    void drawContents(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void takeReading();
    void paintPlate(QPainter& painter) const;

    VocalyteEngine& m_engine;
    const AnimationClock& m_clock;
    SettlingFrames* m_frames;
    PictureCache m_plate;
    VoiceReading m_reading;
    Tween m_level{0.0, glideDuration, Curve::easeOut};
    Tween m_tuning{0.5, glideDuration, Curve::easeOut};
};

} // namespace vocalyte::performance
