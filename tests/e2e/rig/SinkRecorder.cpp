/*
 * Records the test sound server's loudspeaker monitor by running parec as a child process that
 * streams raw signed 16-bit little-endian mono at sampleRate, and gathers that stream into
 * m_samples. Every reader (seconds, span, levelDb, save) first goes through collect, which drains
 * the process's output and appends only whole two-byte samples. start must succeed before readings
 * mean anything, and the destructor ends the process.
 */
#include "rig/SinkRecorder.h"

#include "support/WaveFileWriter.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vocalyte::e2e {

SinkRecorder::SinkRecorder() = default;

SinkRecorder::~SinkRecorder() {
    // Kill and then wait up to 5 s, so the parec process does not outlive the recorder.
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool SinkRecorder::start() {
    m_process.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=vocalyte_speaker.monitor"), QStringLiteral("--raw"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                     QStringLiteral("--rate=%1").arg(sampleRate), QStringLiteral("--latency-msec=20")});
    if (!m_process.waitForStarted(5000)) {
        return false;
    }
    // Succeeds only once more than 0.05 s (800 samples) has arrived while parec is still running;
    // if parec exits early, the wait ends at once and the state check fails.
    return QTest::qWaitFor([this] { return seconds() > 0.05 || m_process.state() == QProcess::NotRunning; },
                           10000) &&
           m_process.state() == QProcess::Running;
}

void SinkRecorder::collect() {
    m_pending += m_process.readAllStandardOutput();
    // Only complete samples are taken: 5 pending bytes give 2 samples, and the odd byte stays in
    // m_pending until its partner arrives.
    const qsizetype whole = m_pending.size() / 2;
    if (whole == 0) {
        return;
    }
    const std::size_t before = m_samples.size();
    m_samples.resize(before + static_cast<std::size_t>(whole));
    std::memcpy(m_samples.data() + before, m_pending.constData(), static_cast<std::size_t>(whole) * 2);
    m_pending.remove(0, whole * 2);
}

double SinkRecorder::seconds() {
    collect();
    return static_cast<double>(m_samples.size()) / sampleRate;
}

std::vector<float> SinkRecorder::span(double from, double to) {
    collect();
    // Times become sample indices clamped to what has arrived. For example, span(1.0, 1.5) reads
    // indices 16000 to 24000, and a negative `from` starts at 0.
    const auto clamp = [this](double seconds) {
        return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0,
                                       m_samples.size());
    };
    std::vector<float> samples;
    for (std::size_t i = clamp(from); i < clamp(to); ++i) {
        // Dividing by 32768 maps the int16 range onto [-1, 1).
        samples.push_back(static_cast<float>(m_samples[i]) / 32768.0f);
    }
    return samples;
}

double SinkRecorder::levelDb(double from, double to) {
    const std::vector<float> samples = span(from, to);
    double sum = 0.0;
    for (float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    // The floor of 1e-6 turns silence, or an empty span, into -120 dB instead of minus infinity.
    return 20.0 * std::log10(std::max(rms, 1e-6));
}

bool SinkRecorder::save(const QString& path) {
    const std::vector<float> all = span(0.0, seconds());
    return testing::writeWaveFile(path, {all}, sampleRate);
}

} // namespace vocalyte::e2e
