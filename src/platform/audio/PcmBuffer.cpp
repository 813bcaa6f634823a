#include "platform/audio/PcmBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace vocalyte::audio {

namespace {

/// Zeroed samples that cost nothing until first written: large blocks come straight from the kernel
/// already zero, and are asked for in huge pages, which makes filling a whole decoded track (tens of
/// megabytes) several times faster than with 4 KiB pages.
float* allocateZeroedSamples(std::size_t count) {
    constexpr std::uintptr_t hugePage = std::uintptr_t{1} << 21;
    void* const samples = std::calloc(count, sizeof(float));
    if (samples != nullptr && count * sizeof(float) >= 2 * hugePage) {
        const auto begin = reinterpret_cast<std::uintptr_t>(samples);
        const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
        const std::uintptr_t last = (begin + count * sizeof(float)) & ~(hugePage - 1);
        // Only advice: without huge pages the memory works the same.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    return static_cast<float*>(samples);
}

} // namespace

void PcmBuffer::FreeSamples::operator()(float* samples) const {
    std::free(samples);
}

std::shared_ptr<PcmBuffer> PcmBuffer::create(AudioFormat format, std::uint32_t frameCapacity) {
    if (!format.isValid() || frameCapacity == 0) {
        return nullptr;
    }
    Samples samples(allocateZeroedSamples(static_cast<std::size_t>(frameCapacity) *
                                          static_cast<std::size_t>(format.channelCount)));
    if (!samples) {
        return nullptr;
    }
    try {
        return std::shared_ptr<PcmBuffer>(new PcmBuffer(format, frameCapacity, std::move(samples)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

PcmBuffer::PcmBuffer(AudioFormat format, std::uint32_t frameCapacity, Samples samples)
    : m_format(format)
    , m_frameCapacity(frameCapacity)
    , m_samples(std::move(samples))
    , m_channels(static_cast<std::size_t>(format.channelCount)) {
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        m_channels[c] = m_samples.get() + c * frameCapacity;
    }
}

void PcmBuffer::setFrameLength(std::uint32_t frames) {
    m_frameLength = std::min(frames, m_frameCapacity);
}

} // namespace vocalyte::audio
