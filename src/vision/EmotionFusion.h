#pragma once

#include "game/Emotion.h"

#include <map>

namespace vocalyte {

/// Turns the stream of camera readings into a steady expression: weights the classifier's confidences,
/// mixes in the measured smile, normalises and smooths over time. Used on the main thread.
struct EmotionFusion {
    /// Factor per emotion; a missing emotion counts as 1.
    std::map<Emotion, double> sensitivity;
    double happyModelWeight = 0.0;
    double happyVisionWeight = 0.0;
    /// The smallest smile that counts (inclusive).
    double smileGate = 0.0;
    /// Weight of the new value in the running average.
    double smoothingFactor = 0.0;
    /// The running average per emotion; empty until the first fusion.
    std::map<Emotion, double> smoothed;

    /// Fuses one reading (only its confidences and smile are used) and gives the smoothed reading.
    EmotionReading fuse(const EmotionReading& reading);
};

} // namespace vocalyte
