#include "platform/audio/QtAudioWorker.h"

#include "platform/audio/RenderPush.h"
#include "platform/audio/SteadyClock.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <pthread.h>
#include <sched.h>

namespace vocalyte::audio {

QAudioFormat qtFormat(AudioFormat format) {
    QAudioFormat result;
    result.setSampleRate(static_cast<int>(format.sampleRate));
    result.setChannelCount(format.channelCount);
    result.setSampleFormat(QAudioFormat::Float);
    return result;
}

namespace {

qsizetype bytesFor(AudioFormat format, double seconds) {
    return static_cast<qsizetype>(format.sampleRate * seconds) * format.channelCount *
           static_cast<qsizetype>(sizeof(float));
}

/// Asks for real-time scheduling for the calling thread, as audio programs do, so that a busy machine
/// does not starve the output; without the privilege the thread keeps its priority. Runs on the audio
/// thread.
void raiseToRealTimePriority() {
    sched_param parameters{};
    parameters.sched_priority = std::max(sched_get_priority_min(SCHED_FIFO), 10);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

/// How far ahead of the loudspeaker the mixer renders, kept full: short, so that cues stay close to
/// what is heard, long enough to ride out a busy moment. The clock subtracts what is held from the
/// positions.
constexpr double outputBufferSeconds = 0.15;
constexpr double inputBufferSeconds = 0.02;

} // namespace

QtAudioWorker::QtAudioWorker(const QString& threadName) {
    m_thread.setObjectName(threadName);
    moveToThread(&m_thread);
    m_thread.start();
    run([] {
        raiseToRealTimePriority();
        // The first use of Qt's audio backend starts the sound server client's event thread; started
        // from here it inherits this priority, which matters because the sink's calls wait for its lock.
        QMediaDevices::defaultAudioOutput();
    });
}

QtAudioWorker::~QtAudioWorker() {
    run([this] { closeAll(); });
    m_thread.quit();
    m_thread.wait();
}

void QtAudioWorker::run(const std::function<void()>& work) {
    if (QThread::currentThread() == &m_thread) {
        work();
        return;
    }
    m_request.store(&work, std::memory_order_release);
    if (!QMetaObject::invokeMethod(this, "serveRequest", Qt::BlockingQueuedConnection)) {
        m_request.store(nullptr, std::memory_order_relaxed);
        return;
    }
    // Orders the request's effects before whatever the caller does next, where the blocking call alone
    // would be invisible to race detectors.
    while (!m_requestDone.exchange(false, std::memory_order_acq_rel)) {
        QThread::yieldCurrentThread();
    }
}

void QtAudioWorker::serveRequest() {
    const std::function<void()>* const work = m_request.exchange(nullptr, std::memory_order_acq_rel);
    if (work != nullptr) {
        (*work)();
    }
    m_requestDone.store(true, std::memory_order_release);
}

bool QtAudioWorker::openOutput(AudioDeviceClient& client, AudioFormat format, const QAudioDevice& device) {
    if (m_sink && m_sink->state() == QAudio::StoppedState) {
        // The device failed or went away; try it afresh.
        closeOutput();
    }
    if (m_sink) {
        if (m_sink->state() == QAudio::SuspendedState) {
            m_sink->resume();
        }
        m_push->start();
        return m_sink->error() == QAudio::NoError;
    }
    if (device.isNull()) {
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, qtFormat(format));
    m_sink->setBufferSize(bytesFor(format, outputBufferSeconds));
    QIODevice* const output = m_sink->start();
    if (output == nullptr || m_sink->error() != QAudio::NoError) {
        closeOutput();
        return false;
    }
    m_push = std::make_unique<RenderPush>(client, format, *m_sink, *output);
    m_push->start();
    return true;
}

bool QtAudioWorker::openInput(AudioDeviceClient& client, AudioFormat format, const QAudioDevice& device) {
    if (m_source && m_source->state() == QAudio::StoppedState) {
        closeInput();
    }
    if (m_source) {
        if (m_source->state() == QAudio::SuspendedState) {
            m_source->resume();
        }
        m_inputActive = true;
        return m_source->error() == QAudio::NoError;
    }
    if (device.isNull()) {
        return false;
    }
    m_inputClient = &client;
    m_inputFormat = format;
    m_inputFramesRead = 0;
    m_capture.assign(static_cast<std::size_t>(format.sampleRate / 10) *
                         static_cast<std::size_t>(format.channelCount),
                     0.0F);
    m_source = std::make_unique<QAudioSource>(device, qtFormat(format));
    m_source->setBufferSize(bytesFor(format, inputBufferSeconds));
    m_captureDevice = m_source->start();
    if (m_captureDevice == nullptr || m_source->error() != QAudio::NoError) {
        closeInput();
        return false;
    }
    m_inputActive = true;
    QObject::connect(m_captureDevice, &QIODevice::readyRead, this, [this] { drainInput(); });
    return true;
}

void QtAudioWorker::suspend() {
    if (m_sink) {
        m_push->stop();
        m_sink->suspend();
    }
    if (m_source) {
        m_inputActive = false;
        m_source->suspend();
    }
}

void QtAudioWorker::closeInput() {
    m_inputActive = false;
    if (m_source) {
        m_source->stop();
    }
    m_source.reset();
    m_captureDevice = nullptr;
    m_inputClient = nullptr;
}

void QtAudioWorker::closeOutput() {
    m_push.reset();
    if (m_sink) {
        m_sink->stop();
    }
    m_sink.reset();
}

void QtAudioWorker::drainInput() {
    if (m_captureDevice == nullptr || m_inputClient == nullptr) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_inputFormat.channelCount);
    const std::size_t frameBytes = channels * sizeof(float);
    for (;;) {
        const qint64 read =
            m_captureDevice->read(reinterpret_cast<char*>(m_capture.data()),
                                  static_cast<qint64>(m_capture.size() / channels * frameBytes));
        if (read <= 0) {
            break;
        }
        const auto frames = static_cast<std::uint32_t>(static_cast<std::size_t>(read) / frameBytes);
        m_inputFramesRead += frames;
        if (!m_inputActive) {
            continue;
        }
        // The source's processed time is the sound server's count of what the microphone has taken in,
        // interpolated to now; what lies beyond the frames read here is still on its way.
        const auto captured = static_cast<std::int64_t>(
            std::llround(static_cast<double>(m_source->processedUSecs()) * m_inputFormat.sampleRate / 1e6));
        const DeviceTiming timing{steadyClockSeconds(),
                                  std::max<std::int64_t>(captured - m_inputFramesRead, 0)};
        m_inputClient->captureInput(m_capture.data(), frames, timing);
    }
}

} // namespace vocalyte::audio
