#pragma once

#include "game/Emotion.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::performance {

/// The small label on the camera picture that names the expression the camera sees.
struct EmotionChip {
    QString symbol;
    QString label;

    /// "No face" without a face, whatever the dominant emotion; otherwise the dominant emotion's name.
    static EmotionChip forReading(const EmotionReading& reading);

    /// The chip's size: symbol and label with their padding.
    QSizeF size() const;
    /// Draws the chip into `frame`: symbol and label in white on a dark capsule.
    void paint(QPainter& painter, RenderCache& cache, const QRectF& frame) const;

    friend bool operator==(const EmotionChip&, const EmotionChip&) = default;
};

} // namespace vocalyte::performance
