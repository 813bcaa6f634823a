#pragma once

#include "platform/audio/AudioDevice.h"

#include <QAudioDevice>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAudioFormat;
class QAudioSink;
class QAudioSource;
class QIODevice;

namespace vocalyte::audio {

class RenderPush;

/// Qt's description of `format`: interleaved 32-bit float samples.
QAudioFormat qtFormat(AudioFormat format);

/// Owns the sink and the source of the real device backend and the audio thread they live on. Every
/// member but the constructor, the destructor and run() runs on the audio thread.
class QtAudioWorker final : public QObject {
    Q_OBJECT

public:
    /// Starts the audio thread under `threadName`, so that a profile tells the program's engines apart.
    explicit QtAudioWorker(const QString& threadName);
    ~QtAudioWorker() override;
    QtAudioWorker(const QtAudioWorker&) = delete;
    QtAudioWorker& operator=(const QtAudioWorker&) = delete;

    /// Runs `work` on the audio thread and waits for it. Main thread (or the audio thread itself).
    void run(const std::function<void()>& work);

    /// Opens `device` or resumes the output opened before; a null device is no device.
    bool openOutput(AudioDeviceClient& client, AudioFormat format, const QAudioDevice& device);
    bool openInput(AudioDeviceClient& client, AudioFormat format, const QAudioDevice& device);
    void suspend();
    void closeInput();
    void closeOutput();
    void closeAll() {
        closeInput();
        closeOutput();
    }

private:
    /// Runs the request that run() left, on the audio thread. Invoked by name, so that the queued call
    /// carries no data of ours: the request itself goes through atomics.
    Q_INVOKABLE void serveRequest();
    void drainInput();

    QThread m_thread;
    std::atomic<const std::function<void()>*> m_request{nullptr};
    std::atomic<bool> m_requestDone{false};
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<RenderPush> m_push;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice* m_captureDevice = nullptr;
    AudioDeviceClient* m_inputClient = nullptr;
    AudioFormat m_inputFormat;
    bool m_inputActive = false;
    std::int64_t m_inputFramesRead = 0;
    std::vector<float> m_capture;
};

} // namespace vocalyte::audio
