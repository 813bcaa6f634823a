#pragma once

#include <QtGlobal>

#include <optional>

namespace vocalyte {

/// One reading of the singer's voice. The three pitch fields are present or absent together.
struct VoiceReading {
    std::optional<double> f0;
    std::optional<qint64> nearestNote;
    std::optional<double> centsOff;
    /// Input level in dB relative to full scale, never below -80.
    double db = -80.0;
    double confidence = 0.0;
    bool isVoiced = false;
    /// Song position in seconds that the reading belongs to.
    double mediaTime = 0.0;
};

} // namespace vocalyte
