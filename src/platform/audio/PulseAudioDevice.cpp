/*
 * Places a PulseConnection with one playback stream and one record stream on a private PulseLoop
 * thread. Construction, destruction and every start, suspend and stop call run on that thread
 * through PulseLoop::run, which waits until the work has finished. The connection's ready and lost
 * notifications go to both streams. Each direction accepts only its fixed 48000 Hz format; if the
 * loop could not be set up, there is no connection, the formats are empty and starting fails.
 */
#include "platform/audio/PulseAudioDevice.h"

#include "platform/audio/PulseConnection.h"
#include "platform/audio/PulsePlayback.h"
#include "platform/audio/PulseRecording.h"
#include "platform/audio/SteadyClock.h"

#include <QCoreApplication>

namespace vocalyte::audio {

namespace {

// The server resamples to its devices; one fixed rate keeps the formats the same across restarts of the
// server and whether or not it is there when the engine is prepared.
constexpr AudioFormat deviceOutputFormat{48000, 2};
constexpr AudioFormat deviceInputFormat{48000, 1};

} // namespace

PulseAudioDevice::PulseAudioDevice(const QString& threadName)
    : PulseAudioDevice(Devices{}, threadName) {}

PulseAudioDevice::PulseAudioDevice(Devices devices, const QString& threadName)
    : m_loop(threadName) {
    pa_mainloop_api* const api = m_loop.api();
    if (api == nullptr) {
        // Without a loop nothing is made, and run would not execute anything.
        return;
    }
    const QByteArray clientName = QCoreApplication::applicationName().toUtf8();
    // run blocks until the lambda finishes, so the locals it captures by reference stay valid.
    m_loop.run([&] {
        m_connection = std::make_unique<PulseConnection>(
            *api, clientName,
            [this] {
                m_playback->connectionReady();
                m_recording->connectionReady();
            },
            [this] {
                m_playback->connectionLost();
                m_recording->connectionLost();
            });
        m_playback = std::make_unique<PulsePlayback>(*api, *m_connection, devices.outputId);
        m_recording = std::make_unique<PulseRecording>(*api, *m_connection, devices.inputId);
        // Connecting only after both streams exist means the ready and lost callbacks always find
        // them.
        m_connection->connect();
    });
}

PulseAudioDevice::~PulseAudioDevice() {
    // The streams are destroyed on the loop thread, before the connection they were made on.
    m_loop.run([this] {
        m_recording.reset();
        m_playback.reset();
        m_connection.reset();
    });
}

AudioFormat PulseAudioDevice::outputFormat() const {
    return m_connection ? deviceOutputFormat : AudioFormat{};
}

AudioFormat PulseAudioDevice::inputFormat() const {
    return m_connection ? deviceInputFormat : AudioFormat{};
}

double PulseAudioDevice::clockSeconds() const {
    return steadyClockSeconds();
}

bool PulseAudioDevice::startOutput(AudioDeviceClient& client, AudioFormat format) {
    // Success depends only on the loop having been set up and the format matching, not on whether
    // a server is connected now.
    if (!m_connection || format != deviceOutputFormat) {
        return false;
    }
    m_loop.run([&] { m_playback->start(client, format); });
    return true;
}

bool PulseAudioDevice::startInput(AudioDeviceClient& client, AudioFormat format) {
    if (!m_connection || format != deviceInputFormat) {
        return false;
    }
    m_loop.run([&] { m_recording->start(client, format); });
    return true;
}

void PulseAudioDevice::suspend() {
    m_loop.run([this] {
        m_playback->suspend();
        m_recording->suspend();
    });
}

void PulseAudioDevice::stopInput() {
    m_loop.run([this] { m_recording->stop(); });
}

void PulseAudioDevice::stop() {
    m_loop.run([this] {
        m_recording->stop();
        m_playback->stop();
    });
}

} // namespace vocalyte::audio
