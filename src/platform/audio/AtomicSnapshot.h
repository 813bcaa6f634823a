#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

namespace vocalyte::audio {

/// A small value that one thread writes and any thread reads whole, without a lock: a sequence counter
/// around word-sized atomic stores, ordered by the atomics themselves (no standalone fences, which
/// race detectors cannot follow). A reader that meets a write under way tries again, so the writer
/// never waits. Suited to values written often and read now and then (positions, clock estimates).
template <typename T>
class AtomicSnapshot {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    AtomicSnapshot() { store(T{}); }
    AtomicSnapshot(const AtomicSnapshot&) = delete;
    AtomicSnapshot& operator=(const AtomicSnapshot&) = delete;

    /// The single writer's thread; never waits.
    void store(const T& value) {
        std::array<std::uint64_t, wordCount> words{};
        std::memcpy(words.data(), &value, sizeof(T));
        const std::uint64_t sequence = m_sequence.load(std::memory_order_relaxed);
        m_sequence.store(sequence + 1, std::memory_order_relaxed);
        // Release on every word: a reader that sees a new word also sees the odd sequence before it.
        for (std::size_t i = 0; i < wordCount; ++i) {
            m_words[i].store(words[i], std::memory_order_release);
        }
        m_sequence.store(sequence + 2, std::memory_order_release);
    }

    /// Any thread.
    T load() const {
        for (;;) {
            const std::uint64_t before = m_sequence.load(std::memory_order_acquire);
            if ((before & 1U) != 0) {
                std::this_thread::yield();
                continue;
            }
            std::array<std::uint64_t, wordCount> words{};
            // Acquire on every word keeps the second look at the sequence after all of them.
            for (std::size_t i = 0; i < wordCount; ++i) {
                words[i] = m_words[i].load(std::memory_order_acquire);
            }
            if (m_sequence.load(std::memory_order_relaxed) == before) {
                T value;
                std::memcpy(static_cast<void*>(&value), words.data(), sizeof(T));
                return value;
            }
        }
    }

private:
    static constexpr std::size_t wordCount = (sizeof(T) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);

    std::atomic<std::uint64_t> m_sequence{0};
    std::array<std::atomic<std::uint64_t>, wordCount> m_words{};
};

} // namespace vocalyte::audio
