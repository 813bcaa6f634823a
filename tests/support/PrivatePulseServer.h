#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace vocalyte::testsupport {

/// A sound server of the test's own, made like the shared one of scripts/test-services.sh (a null sink,
/// 48 kHz stereo, as the speaker and a pipe source as the microphone, both the defaults) but with the
/// speaker kept at a short latency, on a socket in a private folder, so that the test can restart it on the
/// same socket and have it kill streams without disturbing other tests. While it runs, this process's
/// PULSE_SERVER names it, so the devices, monitor recorders and pipe microphones made meanwhile use it. Main
/// thread.
class PrivatePulseServer {
public:
    /// The streams of this process that the server killed.
    struct Killed {
        int playback = 0;
        int recording = 0;
    };

    PrivatePulseServer();
    /// Stops the server and gives PULSE_SERVER back its earlier value.
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    /// Starts the server and waits until it answers. False when it cannot (no pulseaudio); the test skips.
    bool start();
    /// Stops the server, leaves it away for `away`, and starts it again on the same socket. Gives the
    /// steady-clock time at which it answered again; none when it did not.
    std::optional<double> restart(std::chrono::milliseconds away);
    /// Has the server kill every playback and recording stream of this process, as a volume control can.
    Killed killStreamsOfThisProcess();

    /// The source that records what the speaker plays.
    static QString speakerMonitor() { return QStringLiteral("speaker.monitor"); }
    /// The FIFO the microphone reads: signed 16-bit little-endian, mono, 48000 Hz.
    QString microphonePipe() const { return m_folder.filePath(QStringLiteral("microphone")); }

private:
    bool writeScript() const;
    bool launch();
    bool answers() const;
    void stop();
    QByteArray address() const;

    QTemporaryDir m_folder;
    QProcess m_server;
    std::optional<QByteArray> m_previousAddress;
    bool m_addressSet = false;
};

} // namespace vocalyte::testsupport
