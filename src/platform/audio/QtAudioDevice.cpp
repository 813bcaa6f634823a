#include "platform/audio/QtAudioDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vocalyte::audio {

namespace {

QAudioFormat qtFormat(AudioFormat format) {
    QAudioFormat result;
    result.setSampleRate(static_cast<int>(format.sampleRate));
    result.setChannelCount(format.channelCount);
    result.setSampleFormat(QAudioFormat::Float);
    return result;
}

AudioFormat preferredFormat(const QAudioDevice& device, int maximumChannels) {
    if (device.isNull()) {
        return {};
    }
    const QAudioFormat preferred = device.preferredFormat();
    const AudioFormat format{static_cast<double>(preferred.sampleRate()),
                             std::clamp(preferred.channelCount(), 1, maximumChannels)};
    if (!format.isValid() || !device.isFormatSupported(qtFormat(format))) {
        return {};
    }
    return format;
}

/// How far ahead of the loudspeaker the mixer renders: short, so that positions and cues stay close
/// to what is heard.
constexpr double outputBufferSeconds = 0.1;
constexpr double inputBufferSeconds = 0.02;

/// The sink pulls from this device; each read renders the mixer into it.
class RenderPull final : public QIODevice {
public:
    RenderPull(AudioDeviceClient& client, AudioFormat format)
        : m_client(client)
        , m_channels(static_cast<std::size_t>(format.channelCount))
        , m_block(static_cast<std::size_t>(format.sampleRate) * m_channels / 10) {}

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return static_cast<qint64>(m_block.size() * sizeof(float)); }

protected:
    /// Runs on the audio thread.
    qint64 readData(char* data, qint64 maxSize) override {
        const std::size_t frameBytes = m_channels * sizeof(float);
        std::size_t frames = static_cast<std::size_t>(maxSize) / frameBytes;
        qint64 written = 0;
        while (frames > 0) {
            const std::size_t count = std::min(frames, m_block.size() / m_channels);
            m_client.renderOutput(m_block.data(), static_cast<std::uint32_t>(count));
            std::memcpy(data + written, m_block.data(), count * frameBytes);
            written += static_cast<qint64>(count * frameBytes);
            frames -= count;
        }
        m_client.afterDeviceCallback();
        return written;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioDeviceClient& m_client;
    std::size_t m_channels;
    std::vector<float> m_block;
};

} // namespace

/// Owns the sink and the source; lives on the audio thread, and every member but the constructor and
/// the destructor runs there.
class QtAudioWorker : public QObject {
public:
    QtAudioWorker() {
        m_thread.setObjectName(QStringLiteral("audio"));
        moveToThread(&m_thread);
        m_thread.start(QThread::TimeCriticalPriority);
    }

    ~QtAudioWorker() override {
        run([this] { closeAll(); });
        m_thread.quit();
        m_thread.wait();
    }

    /// Runs `work` on the audio thread and waits for it.
    template <typename Work>
    void run(Work&& work) {
        if (QThread::currentThread() == &m_thread) {
            work();
            return;
        }
        QMetaObject::invokeMethod(this, std::forward<Work>(work), Qt::BlockingQueuedConnection);
    }

    bool openOutput(AudioDeviceClient& client, AudioFormat format) {
        if (m_sink && m_sink->state() == QAudio::StoppedState) {
            // The device failed or went away; try the default device afresh.
            closeOutput();
        }
        if (m_sink) {
            if (m_sink->state() == QAudio::SuspendedState) {
                m_sink->resume();
            }
            return m_sink->error() == QAudio::NoError;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            return false;
        }
        m_pull = std::make_unique<RenderPull>(client, format);
        m_pull->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, qtFormat(format));
        m_sink->setBufferSize(bytesFor(format, outputBufferSeconds));
        m_sink->start(m_pull.get());
        if (m_sink->error() != QAudio::NoError) {
            closeOutput();
            return false;
        }
        return true;
    }

    bool openInput(AudioDeviceClient& client, AudioFormat format) {
        if (m_source && m_source->state() == QAudio::StoppedState) {
            closeInput();
        }
        if (m_source) {
            if (m_source->state() == QAudio::SuspendedState) {
                m_source->resume();
            }
            return m_source->error() == QAudio::NoError;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            return false;
        }
        m_inputClient = &client;
        m_inputChannels = static_cast<std::size_t>(format.channelCount);
        m_capture.assign(static_cast<std::size_t>(format.sampleRate) * m_inputChannels / 10, 0.0F);
        m_source = std::make_unique<QAudioSource>(device, qtFormat(format));
        m_source->setBufferSize(bytesFor(format, inputBufferSeconds));
        m_push = m_source->start();
        if (m_push == nullptr || m_source->error() != QAudio::NoError) {
            closeInput();
            return false;
        }
        QObject::connect(m_push, &QIODevice::readyRead, this, [this] { drainInput(); });
        return true;
    }

    void suspend() {
        if (m_sink) {
            m_sink->suspend();
        }
        if (m_source) {
            m_source->suspend();
        }
    }

    void closeInput() {
        if (m_source) {
            m_source->stop();
        }
        m_source.reset();
        m_push = nullptr;
        m_inputClient = nullptr;
    }

    void closeOutput() {
        if (m_sink) {
            m_sink->stop();
        }
        m_sink.reset();
        m_pull.reset();
    }

    void closeAll() {
        closeInput();
        closeOutput();
    }

private:
    static qsizetype bytesFor(AudioFormat format, double seconds) {
        return static_cast<qsizetype>(format.sampleRate * seconds) * format.channelCount *
               static_cast<qsizetype>(sizeof(float));
    }

    /// Runs on the audio thread.
    void drainInput() {
        if (m_push == nullptr || m_inputClient == nullptr) {
            return;
        }
        const std::size_t frameBytes = m_inputChannels * sizeof(float);
        for (;;) {
            const qint64 read =
                m_push->read(reinterpret_cast<char*>(m_capture.data()),
                             static_cast<qint64>(m_capture.size() / m_inputChannels * frameBytes));
            if (read <= 0) {
                break;
            }
            m_inputClient->captureInput(
                m_capture.data(), static_cast<std::uint32_t>(static_cast<std::size_t>(read) / frameBytes));
        }
        m_inputClient->afterDeviceCallback();
    }

    QThread m_thread;
    std::unique_ptr<RenderPull> m_pull;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_push = nullptr;
    AudioDeviceClient* m_inputClient = nullptr;
    std::size_t m_inputChannels = 1;
    std::vector<float> m_capture;
};

QtAudioDevice::QtAudioDevice()
    : m_worker(std::make_unique<QtAudioWorker>()) {}

QtAudioDevice::~QtAudioDevice() = default;

AudioFormat QtAudioDevice::outputFormat() const {
    return preferredFormat(QMediaDevices::defaultAudioOutput(), 2);
}

AudioFormat QtAudioDevice::inputFormat() const {
    return preferredFormat(QMediaDevices::defaultAudioInput(), 1);
}

bool QtAudioDevice::startOutput(AudioDeviceClient& client, AudioFormat format) {
    bool opened = false;
    m_worker->run([&] { opened = m_worker->openOutput(client, format); });
    return opened;
}

bool QtAudioDevice::startInput(AudioDeviceClient& client, AudioFormat format) {
    bool opened = false;
    m_worker->run([&] { opened = m_worker->openInput(client, format); });
    return opened;
}

void QtAudioDevice::suspend() {
    m_worker->run([this] { m_worker->suspend(); });
}

void QtAudioDevice::stopInput() {
    m_worker->run([this] { m_worker->closeInput(); });
}

void QtAudioDevice::stop() {
    m_worker->run([this] { m_worker->closeAll(); });
}

} // namespace vocalyte::audio
