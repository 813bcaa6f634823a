#pragma once

#include "audio/PitchDetector.h"
#include "game/VoiceReading.h"
#include "platform/audio/MainThreadHandover.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vocalyte::audio {
class AudioEngine;
}

namespace vocalyte {

/// Captures the microphone through the shared audio engine's input tap, measures level and sung pitch
/// of overlapping windows, smooths the pitch with a short median filter and hands at most 30 readings a
/// second to its owner on the main thread. Members are called on the main thread unless said otherwise.
///
/// The tap runs the analysis on the audio thread without a lock; readings cross to the main thread
/// through one preallocated ring, each with the time at which its window was sung.
class MicController : public QObject {
    Q_OBJECT

public:
    /// Seconds of a monotonic clock; read on the audio thread to thin the readings.
    using MediaClock = std::function<double()>;
    /// Receives a reading and the engine-clock time at which the middle of its window was sung.
    using ReadingHandler = std::function<void(const VoiceReading& reading, double sungAt)>;

    static constexpr qsizetype windowSize = 2048;
    static constexpr qsizetype hopSize = 1024;
    static constexpr qsizetype medianWindow = 5;
    static constexpr double rmsFloor = 0.0055;
    static constexpr double confidenceFloor = 0.7;
    static constexpr double minEmitInterval = 1.0 / 30.0;

    /// `engine` is the capture engine, which local playback shares; `clock` thins the readings. Plans the
    /// pitch analysis here, before any capture.
    MicController(std::shared_ptr<audio::AudioEngine> engine, MediaClock clock, QObject* parent = nullptr);
    /// Removes the tap; readings still queued for delivery are dropped.
    ~MicController() override;

    const std::shared_ptr<audio::AudioEngine>& engine() const { return m_engine; }
    /// Receives every delivered reading, on the main thread.
    void setOnReading(ReadingHandler handler) { m_onReading = std::move(handler); }

    /// Stores the voice-processing choice and starts capture if the microphone may be used and is not
    /// already captured.
    void start(bool useVoiceProcessing);
    /// Restarts the audio engine after a pause.
    void resume();
    /// Pauses the audio engine; capture stays set up.
    void pause();
    /// Removes the tap and stops the audio engine.
    void stop();

    bool isRunning() const { return m_isRunning; }
    bool useVoiceProcessing() const { return m_useVoiceProcessing; }
    /// Readings the main thread was too busy to take. Any thread.
    std::uint64_t droppedReadings() const { return m_readings.dropped(); }

    /// Adds `frames` samples of one channel, the first sung at `firstSampleSeconds` on the engine's
    /// clock, to the analysis window and analyses every 1024 new samples. Non-finite samples count as
    /// silence and levels beyond full scale are clipped. Runs on the audio thread; must not block.
    void processTapBuffer(const float* samples, qsizetype frames, double sampleRate,
                          double firstSampleSeconds);
    /// Level and smoothed pitch of `windowSize` samples. Runs on the audio thread; must not block.
    VoiceReading analyzeWindow(const float* window, double sampleRate);

private:
    struct SungReading {
        VoiceReading reading;
        double sungAt = 0.0;
    };

    void startEngine();
    double medianF0(double f0);
    void deliver(const SungReading& sung);

    std::shared_ptr<audio::AudioEngine> m_engine;
    MediaClock m_clock;
    ReadingHandler m_onReading;
    PitchDetector m_detector{windowSize};
    // The analysis state below belongs to the audio thread once the tap is installed.
    std::array<float, windowSize> m_window{};
    qsizetype m_fill = 0;
    std::array<double, medianWindow> m_recentF0{};
    qsizetype m_recentCount = 0;
    double m_lastEmit = 0.0;
    bool m_isRunning = false;
    bool m_useVoiceProcessing = true;
    audio::MainThreadHandover<SungReading, 64> m_readings;
};

} // namespace vocalyte
