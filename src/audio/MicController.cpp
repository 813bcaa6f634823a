#include "audio/MicController.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vocalyte {

namespace {

constexpr double kSilenceDb = -80.0;

// Root mean square of one window in single precision; four running sums keep the loop from waiting on
// one adder.
float rootMeanSquare(const float* samples) {
    constexpr qsizetype lanes = 4;
    static_assert(MicController::windowSize % lanes == 0);
    std::array<float, lanes> sums{};
    for (qsizetype i = 0; i < MicController::windowSize; i += lanes) {
        for (qsizetype lane = 0; lane < lanes; ++lane) {
            sums[static_cast<std::size_t>(lane)] += samples[i + lane] * samples[i + lane];
        }
    }
    return std::sqrt((sums[0] + sums[1] + sums[2] + sums[3]) / static_cast<float>(MicController::windowSize));
}

// Device input is taken as it would reach a fixed-point converter: clipped at full scale, and a sample
// that is not a number is silence.
float sanitized(float sample) {
    if (std::isnan(sample)) {
        return 0.0f;
    }
    return std::clamp(sample, -1.0f, 1.0f);
}

} // namespace

MicController::MicController(std::shared_ptr<audio::AudioEngine> engine, MediaClock clock, QObject* parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_clock(std::move(clock))
    , m_readings([this](const SungReading& sung) { deliver(sung); }) {}

MicController::~MicController() {
    // After this the tap is never called again, so nothing touches this object from the audio thread.
    if (m_isRunning) {
        m_engine->removeInputTap();
    }
}

void MicController::start(bool useVoiceProcessing) {
    m_useVoiceProcessing = useVoiceProcessing;
    // Linux has no permission prompt: the microphone may be used unless no input device can be opened.
    if (m_engine->recordPermission() == audio::RecordPermission::denied) {
        return;
    }
    startEngine();
}

void MicController::startEngine() {
    if (m_isRunning) {
        return;
    }
    m_fill = 0;
    m_recentCount = 0;
    m_engine->prepare();
    if (m_engine->isVoiceProcessingEnabled() != m_useVoiceProcessing) {
        m_engine->setVoiceProcessingEnabled(m_useVoiceProcessing);
    }
    const double sampleRate = m_engine->inputSampleRate();
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) {
        m_isRunning = false;
        return;
    }
    m_engine->installInputTap([this, sampleRate](const audio::PcmBuffer& buffer, double firstFrameSeconds) {
        // Runs on the audio thread.
        if (buffer.channelCount() > 0) {
            processTapBuffer(buffer.channel(0), static_cast<qsizetype>(buffer.frameLength()), sampleRate,
                             firstFrameSeconds);
        }
    });
    m_isRunning = m_engine->start();
    if (!m_isRunning) {
        // A tap left behind would capture as soon as playback starts the shared engine.
        m_engine->removeInputTap();
    }
}

void MicController::resume() {
    if (m_isRunning) {
        m_engine->start();
    }
}

void MicController::pause() {
    if (m_isRunning) {
        m_engine->pause();
    }
}

void MicController::stop() {
    if (!m_isRunning) {
        return;
    }
    m_isRunning = false;
    m_engine->removeInputTap();
    m_engine->stop();
}

void MicController::processTapBuffer(const float* samples, qsizetype frames, double sampleRate,
                                     double firstSampleSeconds) {
    if (samples == nullptr || frames <= 0 || !(sampleRate > 0.0)) {
        return;
    }
    float* const window = m_window.data();
    qsizetype used = 0;
    while (used < frames) {
        const qsizetype count = std::min(windowSize - m_fill, frames - used);
        std::transform(samples + used, samples + used + count, window + m_fill, sanitized);
        m_fill += count;
        used += count;
        if (m_fill < windowSize) {
            continue;
        }
        const VoiceReading reading = analyzeWindow(window, sampleRate);
        // The window ends with the sample before `used`; its middle lies half a window earlier.
        const double sungAt = firstSampleSeconds + static_cast<double>(used - windowSize / 2) / sampleRate;
        // Half the window stays for the next analysis: one analysis per hop of new samples.
        std::copy(window + hopSize, window + windowSize, window);
        m_fill = windowSize - hopSize;
        const double now = m_clock();
        if (now - m_lastEmit >= minEmitInterval) {
            m_lastEmit = now;
            m_readings.post(SungReading{reading, sungAt});
        }
    }
}

VoiceReading MicController::analyzeWindow(const float* window, double sampleRate) {
    VoiceReading reading;
    const float rms = rootMeanSquare(window);
    if (!std::isfinite(rms)) {
        return reading;
    }
    reading.db = rms > 0.0f ? std::max(kSilenceDb, 20.0 * std::log10(static_cast<double>(rms))) : kSilenceDb;
    if (rms < rmsFloor) {
        return reading;
    }
    const auto estimate = m_detector.detect(window, windowSize, sampleRate);
    if (!estimate) {
        return reading;
    }
    reading.confidence = estimate->confidence;
    if (estimate->confidence < confidenceFloor) {
        return reading;
    }
    const double f0 = medianF0(estimate->f0);
    const double midi = 12.0 * std::log2(f0 / 440.0) + 69.0;
    const double nearest = std::round(midi);
    reading.f0 = f0;
    reading.nearestNote = static_cast<qint64>(nearest);
    reading.centsOff = (midi - nearest) * 100.0;
    reading.isVoiced = true;
    return reading;
}

double MicController::medianF0(double f0) {
    if (m_recentCount == medianWindow) {
        std::copy(m_recentF0.begin() + 1, m_recentF0.end(), m_recentF0.begin());
        --m_recentCount;
    }
    m_recentF0[static_cast<std::size_t>(m_recentCount++)] = f0;
    // An insertion sort into a fixed array: at most five values, and nothing allocated on the audio thread.
    std::array<double, medianWindow> sorted{};
    std::size_t count = 0;
    for (qsizetype i = 0; i < m_recentCount; ++i) {
        const double value = m_recentF0[static_cast<std::size_t>(i)];
        std::size_t at = count++;
        for (; at > 0 && sorted[at - 1] > value; --at) {
            sorted[at] = sorted[at - 1];
        }
        sorted[at] = value;
    }
    // With an even count this is the upper of the two middle values.
    return sorted[count / 2];
}

void MicController::deliver(const SungReading& sung) {
    if (m_onReading) {
        m_onReading(sung.reading, sung.sungAt);
    }
}

} // namespace vocalyte
