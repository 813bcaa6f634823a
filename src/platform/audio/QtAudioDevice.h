#pragma once

#include "platform/audio/AudioDevice.h"

#include <QAudioDevice>
#include <QByteArray>

#include <memory>

namespace vocalyte::audio {

class QtAudioWorker;

/// The real device backend: QAudioSink and QAudioSource, both living on one audio thread of their own
/// with its own event loop. A missing device, or one that fails or goes away, leaves that direction
/// silent.
class QtAudioDevice final : public AudioDevice {
public:
    /// Which devices to open, by their Qt device id; an empty id means the system's default device.
    struct Devices {
        QByteArray outputId;
        QByteArray inputId;
    };

    /// On the system's default output and input. The audio thread is named `threadName` (at most 15
    /// characters are kept).
    explicit QtAudioDevice(const QString& threadName);
    QtAudioDevice(Devices devices, const QString& threadName);
    ~QtAudioDevice() override;
    QtAudioDevice(const QtAudioDevice&) = delete;
    QtAudioDevice& operator=(const QtAudioDevice&) = delete;

    AudioFormat outputFormat() const override;
    AudioFormat inputFormat() const override;
    /// The steady clock.
    double clockSeconds() const override;
    bool startOutput(AudioDeviceClient& client, AudioFormat format) override;
    bool startInput(AudioDeviceClient& client, AudioFormat format) override;
    void suspend() override;
    void stopInput() override;
    void stop() override;

private:
    QAudioDevice output() const;
    QAudioDevice input() const;

    Devices m_devices;
    std::unique_ptr<QtAudioWorker> m_worker;
};

} // namespace vocalyte::audio
