#include "support/MonitorRecorder.h"

#include "platform/audio/SteadyClock.h"

#include <QByteArray>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vocalyte::testsupport {

namespace {

constexpr double rate = 48000.0;

} // namespace

MonitorRecorder::MonitorRecorder(const QString& source) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return;
    }
    const QByteArray device = source.toUtf8();
    m_process = ::fork();
    if (m_process == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        // Small fragments, so that a chunk arrives within a few milliseconds of being heard.
        ::execlp("parec", "parec", "-d", device.constData(), "--format=float32le", "--rate=48000",
                 "--channels=2", "--raw", "--latency-msec=5", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    if (m_process < 0) {
        ::close(pipeEnds[0]);
        return;
    }
    m_samples.reserve(static_cast<std::size_t>(rate * 90));
    m_reader = std::thread([this, descriptor = pipeEnds[0]] { read(descriptor); });
}

MonitorRecorder::~MonitorRecorder() {
    stop();
}

void MonitorRecorder::stop() {
    if (m_process > 0) {
        ::kill(m_process, SIGTERM);
        ::waitpid(m_process, nullptr, 0);
        m_process = -1;
    }
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

void MonitorRecorder::read(int descriptor) {
    constexpr std::size_t frameBytes = 2 * sizeof(float);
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
        const auto first = static_cast<std::int64_t>(m_samples.size());
        for (std::size_t i = 0; i < frames; ++i) {
            float left = 0;
            std::copy_n(chunk.data() + i * frameBytes, sizeof(float), reinterpret_cast<char*>(&left));
            m_samples.push_back(left);
        }
        m_arrivals.push_back(Arrival{first, static_cast<std::int64_t>(frames), now});
        carried = bytes - frames * frameBytes;
        std::copy_n(chunk.data() + frames * frameBytes, carried, chunk.data());
    }
    ::close(descriptor);
}

double MonitorRecorder::heardAt(std::int64_t index) const {
    const auto arrival =
        std::upper_bound(m_arrivals.begin(), m_arrivals.end(), index,
                         [](std::int64_t at, const Arrival& a) { return at < a.firstSample; });
    if (arrival == m_arrivals.begin()) {
        return 0;
    }
    const Arrival& chunk = *(arrival - 1);
    return chunk.steadySeconds -
           static_cast<double>(chunk.firstSample + chunk.sampleCount - 1 - index) / rate;
}

} // namespace vocalyte::testsupport
