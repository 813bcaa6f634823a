#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace vocalyte::testsupport {

/// A null sink and a pipe microphone of the test's own on the private PulseAudio server that
/// scripts/test-services.sh starts, so that the test hears only what it plays itself and feeds the
/// only microphone it captures. Unavailable without that server. Main thread.
class PrivatePulseDevices {
public:
    /// Names the two devices after `name` and this process.
    explicit PrivatePulseDevices(const QString& name);
    /// Unloads them.
    ~PrivatePulseDevices();
    PrivatePulseDevices(const PrivatePulseDevices&) = delete;
    PrivatePulseDevices& operator=(const PrivatePulseDevices&) = delete;

    /// Loads the two devices; the server has them once this returns. False when there is no test server
    /// or the devices could not be made; the test then skips.
    bool load();

    /// The server's names of the speaker (a null sink, 48 kHz stereo) and the microphone.
    QByteArray speakerId() const { return m_speaker.toUtf8(); }
    QByteArray microphoneId() const { return m_microphone.toUtf8(); }
    /// The source that records what the speaker plays.
    QString speakerMonitor() const { return m_speaker + QStringLiteral(".monitor"); }
    /// The FIFO the microphone reads: signed 16-bit little-endian, mono, 48000 Hz.
    QString microphonePipe() const { return m_folder.filePath(QStringLiteral("microphone")); }

private:
    bool loadModule(const QStringList& arguments);

    QTemporaryDir m_folder;
    QString m_speaker;
    QString m_microphone;
    std::vector<QString> m_modules;
};

} // namespace vocalyte::testsupport
