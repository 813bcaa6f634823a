#pragma once

#include <QObject>

#include <atomic>

namespace vocalyte::testsupport {

/// Counts the emissions of a signal without arguments, from whatever thread emits it (a QSignalSpy may
/// only be read on the emitting thread). Destroy it only once the sender has stopped emitting.
class SignalCounter {
public:
    template <typename Sender, typename Signal>
    SignalCounter(const Sender* sender, Signal signal)
        : m_connection(QObject::connect(sender, signal, [this] { ++m_count; })) {}
    ~SignalCounter() { QObject::disconnect(m_connection); }

    SignalCounter(const SignalCounter&) = delete;
    SignalCounter& operator=(const SignalCounter&) = delete;

    int count() const { return m_count; }

private:
    std::atomic<int> m_count = 0;
    QMetaObject::Connection m_connection;
};

} // namespace vocalyte::testsupport
