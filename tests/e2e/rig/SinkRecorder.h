#pragma once

#include <QProcess>

#include <cstdint>
#include <vector>

namespace vocalyte::e2e {

/// Records what reaches the test sound server's loudspeaker, through its monitor, as 16 kHz mono.
/// Time 0 is the first sample recorded; the sink runs in real time, so seconds() follows the clock.
class SinkRecorder {
public:
    static constexpr int sampleRate = 16000;

    SinkRecorder();
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    /// Starts recording the loudspeaker's monitor; false when the recorder does not run.
    bool start();
    /// Seconds recorded so far (reads what has arrived).
    double seconds();
    /// The recording from `from` to `to` seconds, as far as it has arrived.
    std::vector<float> span(double from, double to);
    /// Root mean square level of a span, in dB below full scale.
    double levelDb(double from, double to);
    /// Writes the whole recording as a WAV file.
    bool save(const QString& path);

private:
    void collect();

    QProcess m_process;
    std::vector<std::int16_t> m_samples;
    QByteArray m_pending;
};

} // namespace vocalyte::e2e
