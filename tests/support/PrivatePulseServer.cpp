/*
 * Runs a pulseaudio process of the test's own, from a startup script it writes into a temporary
 * folder, with its socket in that same folder, and points this process's PULSE_SERVER at that
 * socket. start() prepares the folder and script, sets PULSE_SERVER and calls launch(), which
 * polls answers() until a short-lived BlockingClient connects or serverTimeout passes. restart()
 * reuses launch() on the same folder, so the address stays the same. killStreamsOfThisProcess()
 * uses a BlockingClient to list sink inputs and source outputs, keeps those whose process id is
 * this one, and kills each, counting confirmed kills. The destructor restores PULSE_SERVER only
 * when start() had set it.
 */
#include "support/PrivatePulseServer.h"

#include "platform/audio/SteadyClock.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdint>
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <unistd.h>
#include <vector>

namespace vocalyte::testsupport {

namespace {

// Bounds the wait for a connection, the wait in launch() for the server to answer, and the wait in
// stop() before the server is killed.
constexpr auto serverTimeout = std::chrono::seconds(10);

/// A blocking client of the server for the test's own requests, on a main loop of its own.
class BlockingClient {
public:
    // Connects on construction and drives its own main loop until the context is ready, fails, or
    // the timeout passes; no error is raised, and isReady() reports the outcome.
    // PA_CONTEXT_NOAUTOSPAWN keeps a missing socket from starting some other server.
    explicit BlockingClient(const QByteArray& address)
        : m_loop(pa_mainloop_new())
        , m_context(pa_context_new(pa_mainloop_get_api(m_loop), "vocalyte test")) {
        if (pa_context_connect(m_context, address.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            return;
        }
        const double deadline =
            audio::steadyClockSeconds() + std::chrono::duration<double>(serverTimeout).count();
        // PA_CONTEXT_IS_GOOD turns false once the context has failed, for instance because the
        // socket does not exist yet, so the loop ends at once instead of waiting out the deadline;
        // launch() then retries with a new client.
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) &&
               pa_context_get_state(m_context) != PA_CONTEXT_READY &&
               audio::steadyClockSeconds() < deadline) {
            // Blocks until an event arrives, so the deadline is checked only between events.
            pa_mainloop_iterate(m_loop, 1, nullptr);
        }
    }
    // Also runs after a failed connect; the context and loop exist in that case too.
    ~BlockingClient() {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }
    BlockingClient(const BlockingClient&) = delete;
    BlockingClient& operator=(const BlockingClient&) = delete;

    bool isReady() const { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }
    pa_context* context() const { return m_context; }

    /// Waits until the server has answered `operation`.
    void wait(pa_operation* operation) {
        // A null operation means the request was never sent, so there is nothing to wait for.
        if (operation == nullptr) {
            return;
        }
        // List and kill callbacks run inside these iterations, so their results are complete once
        // this returns. There is no deadline here.
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            pa_mainloop_iterate(m_loop, 1, nullptr);
        }
        pa_operation_unref(operation);
    }

private:
    pa_mainloop* m_loop;
    pa_context* m_context;
};

/// Adds the index of each listed stream of this process (a playback or a recording stream) to `indices`.
template <typename StreamInfo>
void collectOfThisProcess(pa_context*, const StreamInfo* stream, int last, void* indices) {
    // A nonzero `last` marks the end of the list (or an error), and then `stream` carries no
    // entry.
    if (last != 0) {
        return;
    }
    const char* const process = pa_proplist_gets(stream->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    // Compares the stream's process-id property, which is decimal text, with this process's id.
    // Streams without the property are skipped.
    if (process != nullptr && QByteArray(process) == QByteArray::number(::getpid())) {
        static_cast<std::vector<std::uint32_t>*>(indices)->push_back(stream->index);
    }
}

// Adds one for each kill the server confirmed as successful.
void countSuccess(pa_context*, int success, void* count) {
    *static_cast<int*>(count) += success != 0 ? 1 : 0;
}

} // namespace

// The optional tells an unset PULSE_SERVER apart from one that is set but empty, so the destructor
// can restore the exact earlier state.
PrivatePulseServer::PrivatePulseServer() {
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) {
        m_previousAddress = qgetenv("PULSE_SERVER");
    }
}

// Stops the server first. PULSE_SERVER is touched only when start() got far enough to set it.
PrivatePulseServer::~PrivatePulseServer() {
    stop();
    if (!m_addressSet) {
        return;
    }
    if (m_previousAddress) {
        qputenv("PULSE_SERVER", *m_previousAddress);
    } else {
        qunsetenv("PULSE_SERVER");
    }
}

// The same socket path that the script's native-protocol module is given, so the address survives
// restart().
QByteArray PrivatePulseServer::address() const {
    return "unix:" + QFile::encodeName(m_folder.filePath(QStringLiteral("native")));
}

// Makes the runtime folder owner-only. It also sets PULSE_SERVER before launching, so a failed
// launch is still undone by the destructor.
bool PrivatePulseServer::start() {
    if (!m_folder.isValid() || !QDir(m_folder.path()).mkpath(QStringLiteral("runtime")) ||
        !QDir(m_folder.path()).mkpath(QStringLiteral("state"))) {
        return false;
    }
    QFile::setPermissions(m_folder.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!writeScript()) {
        return false;
    }
    qputenv("PULSE_SERVER", address());
    m_addressSet = true;
    return launch();
}

bool PrivatePulseServer::writeScript() const {
    // A null sink that nothing asks for a short latency renders two seconds at a time, so a stream that
    // joins it is heard up to two seconds late. A loopback from its monitor into a second null sink asks
    // for a short one from the start, and suspending the speaker once forgets what it rendered before.
    // Clients can connect only once all this is set.
    QFile script(m_folder.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // auth-anonymous=1 lets this process connect through the socket without a cookie. The pipe
    // source reads the FIFO that microphonePipe() names.
    const QByteArray commands =
        "load-module module-null-sink sink_name=speaker rate=48000 channels=2\n"
        "load-module module-null-sink sink_name=ear\n"
        "load-module module-loopback source=speaker.monitor sink=ear latency_msec=10 source_dont_move=true "
        "sink_dont_move=true\n"
        "suspend-sink speaker 1\n"
        "suspend-sink speaker 0\n"
        "load-module module-pipe-source source_name=microphone format=s16le rate=48000 channels=1 file=" +
        QFile::encodeName(microphonePipe()) +
        "\n"
        "set-default-sink speaker\n"
        "set-default-source microphone\n"
        "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
        QFile::encodeName(m_folder.filePath(QStringLiteral("native"))) + "\n";
    // A short write counts as failure.
    return script.write(commands) == commands.size();
}

// Points the runtime and state paths into the temporary folder so that the server leaves the
// user's own files alone. The log is appended, so earlier runs stay in it after a restart. The
// server runs in the foreground, never exits when idle, skips the default script (-n) and runs
// only the written one.
bool PrivatePulseServer::launch() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_folder.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), m_folder.filePath(QStringLiteral("state")));
    m_server.setProcessEnvironment(environment);
    m_server.setStandardOutputFile(m_folder.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server.setStandardErrorFile(m_folder.filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--disallow-exit"), QStringLiteral("--disable-shm=yes"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"), QStringLiteral("-n"),
                    QStringLiteral("--high-priority=yes"), QStringLiteral("--realtime=yes"),
                    QStringLiteral("--file=") + m_folder.filePath(QStringLiteral("server.pa"))});
    // This confirms only that the process started; the server may not accept connections yet,
    // hence the polling below.
    if (!m_server.waitForStarted()) {
        return false;
    }
    const double deadline =
        audio::steadyClockSeconds() + std::chrono::duration<double>(serverTimeout).count();
    // Polls every 20 ms. It gives up when the process has exited, for instance because a script
    // command failed, or when the deadline passes.
    while (!answers()) {
        if (m_server.state() != QProcess::Running || audio::steadyClockSeconds() > deadline) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// A fresh client for each poll, disconnected as soon as the answer is known.
bool PrivatePulseServer::answers() const {
    return BlockingClient(address()).isReady();
}

// Asks the process to terminate, and kills it if it has not finished within serverTimeout.
void PrivatePulseServer::stop() {
    if (m_server.state() == QProcess::NotRunning) {
        return;
    }
    m_server.terminate();
    if (!m_server.waitForFinished(static_cast<int>(std::chrono::milliseconds(serverTimeout).count()))) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

// The returned time is read after launch() has seen the server answer, so it is no earlier than
// the moment the server became reachable again.
std::optional<double> PrivatePulseServer::restart(std::chrono::milliseconds away) {
    stop();
    QThread::msleep(static_cast<unsigned long>(away.count()));
    if (!launch()) {
        return std::nullopt;
    }
    return audio::steadyClockSeconds();
}

// Returns zero counts when the server cannot be reached. Both lists are gathered in full before
// any stream is killed, and each kill is awaited on its own.
PrivatePulseServer::Killed PrivatePulseServer::killStreamsOfThisProcess() {
    BlockingClient client(address());
    Killed killed;
    if (!client.isReady()) {
        return killed;
    }
    std::vector<std::uint32_t> playback;
    client.wait(pa_context_get_sink_input_info_list(client.context(),
                                                    &collectOfThisProcess<pa_sink_input_info>, &playback));
    std::vector<std::uint32_t> recording;
    client.wait(pa_context_get_source_output_info_list(
        client.context(), &collectOfThisProcess<pa_source_output_info>, &recording));
    for (const std::uint32_t index : playback) {
        client.wait(pa_context_kill_sink_input(client.context(), index, &countSuccess, &killed.playback));
    }
    for (const std::uint32_t index : recording) {
        client.wait(pa_context_kill_source_output(client.context(), index, &countSuccess, &killed.recording));
    }
    return killed;
}

} // namespace vocalyte::testsupport
