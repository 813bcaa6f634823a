#include "platform/audio/Doorbell.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vocalyte::audio {

Doorbell::Doorbell(std::function<void()> onRing)
    : m_descriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_onRing(std::move(onRing)) {
    if (m_descriptor >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { answer(); });
    }
}

Doorbell::~Doorbell() {
    m_notifier.reset();
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

void Doorbell::ring() {
    if (m_descriptor < 0 || m_rung.exchange(true, std::memory_order_acq_rel)) {
        return;
    }
    const std::uint64_t one = 1;
    // A full counter (never reached in practice) still leaves the descriptor readable, which is all
    // that matters, so a failed write needs no handling.
    [[maybe_unused]] const ssize_t written = ::write(m_descriptor, &one, sizeof one);
}

void Doorbell::answer() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_descriptor, &count, sizeof count);
    // Cleared before the handler runs: a ring during the handler wakes the owner once more.
    m_rung.store(false, std::memory_order_release);
    m_onRing();
}

} // namespace vocalyte::audio
