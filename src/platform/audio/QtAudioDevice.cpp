/*
 * Picks the Qt device and format for each direction on the calling thread. Every start and stop is
 * handed to the worker, whose run() blocks until the work has run on the audio thread. Devices are
 * looked up by id on each call, so a device that comes later is found. An id not present gives a
 * null device, and that direction fails to start.
 */
#include "platform/audio/QtAudioDevice.h"

#include "platform/audio/QtAudioWorker.h"
#include "platform/audio/SteadyClock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

#include <algorithm>

namespace vocalyte::audio {

namespace {

AudioFormat preferredFormat(const QAudioDevice& device, int maximumChannels) {
    if (device.isNull()) {
        return {};
    }
    const QAudioFormat preferred = device.preferredFormat();
    // The channel count is clamped to 1..maximumChannels; a device preferring 6 channels gives 2
    // for output. An invalid or unsupported result comes back as an empty format.
    const AudioFormat format{static_cast<double>(preferred.sampleRate()),
                             std::clamp(preferred.channelCount(), 1, maximumChannels)};
    if (!format.isValid() || !device.isFormatSupported(qtFormat(format))) {
        return {};
    }
    return format;
}

QAudioDevice deviceWithId(const QList<QAudioDevice>& devices, const QByteArray& id) {
    for (const QAudioDevice& device : devices) {
        if (device.id() == id) {
            return device;
        }
    }
    return {};
}

} // namespace

QtAudioDevice::QtAudioDevice(const QString& threadName)
    : QtAudioDevice(Devices{}, threadName) {}

QtAudioDevice::QtAudioDevice(Devices devices, const QString& threadName)
    : m_devices(std::move(devices))
    , m_worker(std::make_unique<QtAudioWorker>(threadName)) {}

QtAudioDevice::~QtAudioDevice() = default;

QAudioDevice QtAudioDevice::output() const {
    return m_devices.outputId.isEmpty() ? QMediaDevices::defaultAudioOutput()
                                        : deviceWithId(QMediaDevices::audioOutputs(), m_devices.outputId);
}

QAudioDevice QtAudioDevice::input() const {
    return m_devices.inputId.isEmpty() ? QMediaDevices::defaultAudioInput()
                                       : deviceWithId(QMediaDevices::audioInputs(), m_devices.inputId);
}

AudioFormat QtAudioDevice::outputFormat() const {
    // Output is limited to stereo and input to mono.
    return preferredFormat(output(), 2);
}

AudioFormat QtAudioDevice::inputFormat() const {
    return preferredFormat(input(), 1);
}

double QtAudioDevice::clockSeconds() const {
    return steadyClockSeconds();
}

bool QtAudioDevice::startOutput(AudioDeviceClient& client, AudioFormat format) {
    // The device is resolved here, before the hand-off. The lambda writes opened through a
    // reference, which works because run() returns only after the work has run.
    bool opened = false;
    const QAudioDevice device = output();
    m_worker->run([&] { opened = m_worker->openOutput(client, format, device); });
    return opened;
}

bool QtAudioDevice::startInput(AudioDeviceClient& client, AudioFormat format) {
    bool opened = false;
    const QAudioDevice device = input();
    m_worker->run([&] { opened = m_worker->openInput(client, format, device); });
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
