#pragma once

#include <QString>

#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace vocalyte::testsupport {

/// Records a PulseAudio source (a speaker's monitor) with parec, on a thread of its own, stamping each
/// chunk with its arrival on the steady clock, so a test can tell when a sound was heard. Keeps the
/// first channel at 48 kHz.
class MonitorRecorder {
public:
    struct Arrival {
        /// Index of the first sample of the chunk.
        std::int64_t firstSample = 0;
        std::int64_t sampleCount = 0;
        double steadySeconds = 0;
    };

    /// Starts recording `source` now.
    explicit MonitorRecorder(const QString& source);
    /// Stops recording, if not stopped already.
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    /// Ends the recording; afterwards samples() and arrivals() hold all of it.
    void stop();

    const std::vector<float>& samples() const { return m_samples; }
    const std::vector<Arrival>& arrivals() const { return m_arrivals; }
    /// When the sample at `index` was heard: its chunk's arrival less the samples after it in the chunk.
    double heardAt(std::int64_t index) const;

private:
    /// Runs on the recording thread.
    void read(int descriptor);

    pid_t m_process = -1;
    std::thread m_reader;
    std::vector<float> m_samples;
    std::vector<Arrival> m_arrivals;
};

} // namespace vocalyte::testsupport
