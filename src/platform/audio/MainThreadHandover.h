#pragma once

#include "platform/audio/Doorbell.h"
#include "platform/audio/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace vocalyte::audio {

/// Carries values from one producer thread (the audio thread) to the thread that made it: the producer
/// posts into a preallocated ring and rings a doorbell; the owner's event loop drains the ring and hands
/// each value to the receiver. Posting never blocks or allocates; a full ring drops the value.
template <typename T, std::size_t Capacity>
class MainThreadHandover {
public:
    using Receiver = std::function<void(const T&)>;

    /// Made on the receiving thread. The receiver must not destroy the handover.
    explicit MainThreadHandover(Receiver receive)
        : m_receive(std::move(receive))
        , m_doorbell([this] { drain(); }) {}

    /// The producer's thread; must not block. False when the ring was full and `value` was dropped.
    bool post(const T& value) {
        if (!m_ring.tryPush(value)) {
            m_dropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        m_doorbell.ring();
        return true;
    }

    /// The receiving thread: delivers everything posted so far. The event loop calls it after a post.
    void drain() {
        while (auto value = m_ring.tryPop()) {
            m_receive(*value);
        }
    }

    /// Values dropped so far because the receiver fell behind. Any thread.
    std::uint64_t dropped() const { return m_dropped.load(std::memory_order_relaxed); }

private:
    Receiver m_receive;
    SpscRing<T, Capacity> m_ring;
    std::atomic<std::uint64_t> m_dropped{0};
    Doorbell m_doorbell;
};

} // namespace vocalyte::audio
