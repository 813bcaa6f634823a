#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace vocalyte::testsupport {

/// Records a PulseAudio source (a speaker's monitor) with parec, on a thread of its own ("rig.recorder"),
/// stamping each chunk with its arrival on the steady clock, so a test can tell when a sound was heard. Keeps
/// the first channel. Time 0 is the first sample recorded; the source runs in real time, so seconds() follows
/// the clock. Main thread, but for what says otherwise.
class MonitorRecorder {
public:
    /// What parec asks the server for, which resamples and mixes down to it.
    struct Format {
        int rate = 48000;
        int channels = 2;
    };

    /// The monitor of the sound server's default speaker.
    static QString defaultSpeakerMonitor() { return QStringLiteral("@DEFAULT_MONITOR@"); }

    /// Starts recording `source` now, as 48 kHz stereo.
    explicit MonitorRecorder(const QString& source);
    /// Starts recording `source` now, in `format`.
    MonitorRecorder(const QString& source, Format format);
    /// Stops recording, if not stopped already.
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    /// Waits until sound arrives; false when parec ended or none came within `timeout`.
    bool waitForSound(std::chrono::milliseconds timeout);
    /// Ends the recording.
    void stop();

    int rate() const { return m_format.rate; }
    /// Seconds recorded so far.
    double seconds() const;
    /// All that has been recorded so far.
    std::vector<float> samples() const;
    /// The recording from `from` to `to` seconds, as far as it has arrived.
    std::vector<float> span(double from, double to) const;
    /// When the sample at `index` was heard, on the steady clock: its chunk's arrival less the samples
    /// after it in the chunk.
    double heardAt(std::int64_t index) const;
    /// Writes what has been recorded as a WAV file.
    bool save(const QString& path) const;

private:
    struct Arrival {
        /// Index of the first sample of the chunk.
        std::int64_t firstSample = 0;
        std::int64_t sampleCount = 0;
        double steadySeconds = 0;
    };

    /// Runs on the recording thread.
    void read(int descriptor);

    const Format m_format;
    pid_t m_process = -1;
    std::atomic<bool> m_ended{false};
    mutable std::mutex m_mutex;
    std::vector<float> m_samples;
    std::vector<Arrival> m_arrivals;
    std::thread m_reader;
};

} // namespace vocalyte::testsupport
