#include "platform/audio/QtAudioDevice.h"

#include "platform/audio/QtAudioWorker.h"
#include "platform/audio/SteadyClock.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QMediaDevices>

#include <algorithm>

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

} // namespace

QtAudioDevice::QtAudioDevice()
    : m_worker(std::make_unique<QtAudioWorker>()) {}

QtAudioDevice::~QtAudioDevice() = default;

AudioFormat QtAudioDevice::outputFormat() const {
    return preferredFormat(QMediaDevices::defaultAudioOutput(), 2);
}

AudioFormat QtAudioDevice::inputFormat() const {
    return preferredFormat(QMediaDevices::defaultAudioInput(), 1);
}

double QtAudioDevice::clockSeconds() const {
    return steadyClockSeconds();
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
