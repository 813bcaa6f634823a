/*
 * Records a sound source by forking parec with its output on a pipe; a reader thread turns the raw
 * float frames into first-channel samples and stamps each chunk's arrival time. Queries take the
 * same mutex as the reader, and stop() ends parec so the reader sees end of file and finishes.
 */
#include "support/MonitorRecorder.h"

#include "platform/audio/SteadyClock.h"
#include "support/EventLoopWaits.h"
#include "support/WaveFileWriter.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vocalyte::testsupport {

MonitorRecorder::MonitorRecorder(const QString& source)
    : MonitorRecorder(source, Format{}) {}

MonitorRecorder::MonitorRecorder(const QString& source, Format format)
    : m_format(format) {
    int pipeEnds[2];
    // Close-on-exec keeps both original pipe ends out of parec; dup2 gives it a plain copy of the
    // write end as standard output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        m_ended = true;
        return;
    }
    const QByteArray device = QFile::encodeName(source);
    const QByteArray rate = "--rate=" + QByteArray::number(format.rate);
    const QByteArray channels = "--channels=" + QByteArray::number(format.channels);
    m_process = ::fork();
    if (m_process == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        // Small fragments, so that a chunk arrives within a few milliseconds of being heard.
        ::execlp("parec", "parec", "-d", device.constData(), "--format=float32le", rate.constData(),
                 channels.constData(), "--raw", "--latency-msec=5", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // With the write end closed in the parent, the reader sees end of file once parec exits or its
    // exec fails.
    if (m_process < 0) {
        ::close(pipeEnds[0]);
        m_ended = true;
        return;
    }
    // Room for 90 seconds, 4.32 million floats at 48 kHz, so shorter recordings never reallocate
    // while the reader holds the lock.
    m_samples.reserve(static_cast<std::size_t>(format.rate) * 90);
    m_reader = std::thread([this, descriptor = pipeEnds[0]] { read(descriptor); });
}

MonitorRecorder::~MonitorRecorder() {
    stop();
}

bool MonitorRecorder::waitForSound(std::chrono::milliseconds timeout) {
    // 0.05 s is 2400 samples at 48 kHz; a recording that ended counts as failure even if sound
    // came first.
    return test::runEventLoopUntil([this] { return seconds() > 0.05 || m_ended; }, timeout) && !m_ended;
}

void MonitorRecorder::stop() {
    if (m_process > 0) {
        ::kill(m_process, SIGTERM);
        ::waitpid(m_process, nullptr, 0);
        // Marked gone after reaping, so a later stop() or the destructor sends no second signal.
        m_process = -1;
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

void MonitorRecorder::read(int descriptor) {
    pthread_setname_np(pthread_self(), "rig.recorder");
    const std::size_t frameBytes = static_cast<std::size_t>(m_format.channels) * sizeof(float);
    std::vector<char> chunk(4096 * frameBytes);
    std::size_t carried = 0;
    for (;;) {
        const ssize_t got = ::read(descriptor, chunk.data() + carried, chunk.size() - carried);
        if (got <= 0) {
            break;
        }
        const double now = audio::steadyClockSeconds();
        const std::size_t bytes = carried + static_cast<std::size_t>(got);
        const std::size_t frames = bytes / frameBytes;
        {
            const std::lock_guard lock(m_mutex);
            const auto first = static_cast<std::int64_t>(m_samples.size());
            for (std::size_t i = 0; i < frames; ++i) {
                float kept = 0;
                // Copies the first float of each frame byte by byte, so the channel bytes need no
                // float alignment.
                std::copy_n(chunk.data() + i * frameBytes, sizeof(float), reinterpret_cast<char*>(&kept));
                m_samples.push_back(kept);
            }
            m_arrivals.push_back(Arrival{first, static_cast<std::int64_t>(frames), now});
        }
        // Bytes of an unfinished frame move to the front for the next read: stereo is 8 bytes a
        // frame, so 4095 bytes give 511 frames and carry 7.
        carried = bytes - frames * frameBytes;
        std::copy_n(chunk.data() + frames * frameBytes, carried, chunk.data());
    }
    ::close(descriptor);
    m_ended = true;
}

double MonitorRecorder::seconds() const {
    const std::lock_guard lock(m_mutex);
    return static_cast<double>(m_samples.size()) / m_format.rate;
}

std::vector<float> MonitorRecorder::samples() const {
    const std::lock_guard lock(m_mutex);
    return m_samples;
}

std::vector<float> MonitorRecorder::span(double from, double to) const {
    const std::lock_guard lock(m_mutex);
    const auto index = [this](double seconds) {
        return std::min(static_cast<std::size_t>(std::max(0.0, seconds) * m_format.rate), m_samples.size());
    };
    const auto first = static_cast<std::ptrdiff_t>(index(from));
    // Both ends are clamped into what has arrived, and an end before the start gives an empty
    // span; at 48 kHz, 1.0 to 1.5 s is indices 48000 to 72000.
    const auto last = std::max(first, static_cast<std::ptrdiff_t>(index(to)));
    return {m_samples.begin() + first, m_samples.begin() + last};
}

double MonitorRecorder::heardAt(std::int64_t index) const {
    const std::lock_guard lock(m_mutex);
    const auto arrival =
        std::upper_bound(m_arrivals.begin(), m_arrivals.end(), index,
                         [](std::int64_t at, const Arrival& a) { return at < a.firstSample; });
    if (arrival == m_arrivals.begin()) {
        return 0;
    }
    const Arrival& chunk = *(arrival - 1);
    // The chunk's last sample is stamped with its arrival; earlier ones go back one sample period
    // each, so chunk 960 to 1199 arriving at 10 s puts index 1000 at 10 − 199/48000 ≈ 9.99585 s.
    return chunk.steadySeconds -
           static_cast<double>(chunk.firstSample + chunk.sampleCount - 1 - index) / m_format.rate;
}

bool MonitorRecorder::save(const QString& path) const {
    return testing::writeWaveFile(path, {samples()}, m_format.rate);
}

} // namespace vocalyte::testsupport
