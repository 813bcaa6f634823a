/*
 * Turns two signals into a quit through a socket pair. The signal handler writes one byte into one
 * end. A QSocketNotifier on the other end wakes the main loop, which reads the byte and quits the
 * application. State lives in a file-level array, so only one instance can work at a time.
 */
#include "app/TerminationRequests.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace vocalyte {

namespace {

int signalSockets[2] = {-1, -1};

// Runs in signal context: only writes one byte, which is async-signal-safe.
void forwardSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, sizeof byte);
}

} // namespace

TerminationRequests::TerminationRequests(QObject* parent)
    : QObject(parent) {
    // If the pair cannot be made, no handler is installed and SIGTERM and SIGINT keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0) {
        return;
    }
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalSockets[1], &byte, sizeof byte);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TerminationRequests::~TerminationRequests() {
    // Handlers are reset before the sockets close, so a late signal no longer writes to a closed
    // descriptor.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    for (int& socket : signalSockets) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
}

} // namespace vocalyte
