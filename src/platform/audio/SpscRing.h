#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace vocalyte::audio {

/// A fixed-capacity queue between exactly one producer thread and one consumer thread, without locks or
/// allocation: the slots live inside the ring, and each side publishes its index with release and reads
/// the other's with acquire. Either role may pass to another thread only through an ordering of its own
/// (a thread start or join, or an atomic hand-over).
template <typename T, std::size_t Capacity>
class SpscRing {
    static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");
    static_assert(std::is_nothrow_move_assignable_v<T>, "moving an item in or out must not throw");

public:
    static constexpr std::size_t capacity = Capacity;

    SpscRing() = default;
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    /// Producer side. False, leaving `item` untouched, when the ring is full.
    bool tryPush(T&& item) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == Capacity) {
            return false;
        }
        m_slots[tail & mask] = std::move(item);
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool tryPush(const T& item) {
        T copy = item;
        return tryPush(std::move(copy));
    }

    /// Consumer side. The oldest item, or nothing when the ring is empty.
    std::optional<T> tryPop() {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        std::optional<T> item(std::move(m_slots[head & mask]));
        m_head.store(head + 1, std::memory_order_release);
        return item;
    }

    /// Consumer side: true when nothing is waiting.
    bool empty() const {
        return m_head.load(std::memory_order_relaxed) == m_tail.load(std::memory_order_acquire);
    }

private:
    static constexpr std::size_t mask = Capacity - 1;
    // Each index on a cache line of its own, so the two threads do not invalidate each other's line.
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
    alignas(64) std::array<T, Capacity> m_slots{};
};

} // namespace vocalyte::audio
