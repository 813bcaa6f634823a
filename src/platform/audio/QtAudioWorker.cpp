#include "platform/audio/QtAudioWorker.h"

#include "platform/audio/RenderPull.h"
#include "platform/audio/SteadyClock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>

namespace vocalyte::audio {

namespace {

QAudioFormat qtFormat(AudioFormat format) {
    QAudioFormat result;
    result.setSampleRate(static_cast<int>(format.sampleRate));
    result.setChannelCount(format.channelCount);
    result.setSampleFormat(QAudioFormat::Float);
    return result;
}

qsizetype bytesFor(AudioFormat format, double seconds) {
    return static_cast<qsizetype>(format.sampleRate * seconds) * format.channelCount *
           static_cast<qsizetype>(sizeof(float));
}

/// How far ahead of the loudspeaker the mixer renders: short, so that cues stay close to what is heard,
/// long enough to ride out a busy moment. The clock subtracts whatever is held from the positions.
constexpr double outputBufferSeconds = 0.1;
constexpr double inputBufferSeconds = 0.02;

} // namespace

QtAudioWorker::QtAudioWorker() {
    m_thread.setObjectName(QStringLiteral("audio"));
    moveToThread(&m_thread);
    m_thread.start(QThread::TimeCriticalPriority);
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

bool QtAudioWorker::openOutput(AudioDeviceClient& client, AudioFormat format) {
    if (m_sink && m_sink->state() == QAudio::StoppedState) {
        // The device failed or went away; try the default device afresh.
        closeOutput();
    }
    if (m_sink) {
        if (m_sink->state() == QAudio::SuspendedState) {
            m_sink->resume();
        }
        m_pull->setActive(true);
        return m_sink->error() == QAudio::NoError;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return false;
    }
    m_pull = std::make_unique<RenderPull>(client, format);
    m_pull->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_sink = std::make_unique<QAudioSink>(device, qtFormat(format));
    m_sink->setBufferSize(bytesFor(format, outputBufferSeconds));
    m_pull->setSink(m_sink.get());
    m_sink->start(m_pull.get());
    if (m_sink->error() != QAudio::NoError) {
        closeOutput();
        return false;
    }
    return true;
}

bool QtAudioWorker::openInput(AudioDeviceClient& client, AudioFormat format) {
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
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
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
    m_push = m_source->start();
    if (m_push == nullptr || m_source->error() != QAudio::NoError) {
        closeInput();
        return false;
    }
    m_inputActive = true;
    QObject::connect(m_push, &QIODevice::readyRead, this, [this] { drainInput(); });
    return true;
}

void QtAudioWorker::suspend() {
    if (m_sink) {
        m_pull->setActive(false);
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
    m_push = nullptr;
    m_inputClient = nullptr;
}

void QtAudioWorker::closeOutput() {
    if (m_pull) {
        m_pull->setActive(false);
    }
    if (m_sink) {
        m_sink->stop();
    }
    m_sink.reset();
    m_pull.reset();
}

void QtAudioWorker::drainInput() {
    if (m_push == nullptr || m_inputClient == nullptr) {
        return;
    }
    const auto channels = static_cast<std::size_t>(m_inputFormat.channelCount);
    const std::size_t frameBytes = channels * sizeof(float);
    for (;;) {
        const qint64 read = m_push->read(reinterpret_cast<char*>(m_capture.data()),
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
