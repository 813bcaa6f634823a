#include "audio/CenterChannelSuppressor.h"

#include "platform/audio/PcmBuffer.h"

#include <algorithm>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <vector>

namespace vocalyte {

namespace {

constexpr std::uint32_t blockFrames = 8192;
/// Below this a track is done faster on one thread than by starting others.
constexpr std::uint32_t framesPerWorker = 1 << 20;
constexpr unsigned maximumWorkers = 4;

/// Frames [start, end) of `source` into `result`. Runs on the calling thread or a helper thread.
void cancelCentre(const audio::PcmBuffer& source, audio::PcmBuffer& result, std::uint32_t start,
                  std::uint32_t end) {
    const float* left = source.channel(0);
    const float* right = source.channel(1);
    float* side = result.channel(0);
    // Block by block, so that the copies into the other channels read from the cache.
    for (std::uint32_t blockStart = start; blockStart < end; blockStart += blockFrames) {
        const std::uint32_t blockEnd = std::min(end, blockStart + blockFrames);
        for (std::uint32_t i = blockStart; i < blockEnd; ++i) {
            side[i] = (left[i] - right[i]) * 0.5f;
        }
        for (int channel = 1; channel < result.channelCount(); ++channel) {
            std::copy(side + blockStart, side + blockEnd, result.channel(channel) + blockStart);
        }
    }
}

} // namespace

std::shared_ptr<audio::PcmBuffer> CenterChannelSuppressor::separate(const audio::PcmBuffer& buffer) const {
    const std::uint32_t frames = buffer.frameLength();
    if (buffer.channelCount() <= 1 || frames == 0) {
        return nullptr;
    }
    auto result = audio::PcmBuffer::create(buffer.format(), buffer.frameCapacity());
    if (!result) {
        return nullptr;
    }
    // A whole track is tens of megabytes: a few threads share the memory traffic and the page faults.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1U);
    const unsigned workers = std::clamp(frames / framesPerWorker, 1U, std::min(cores, maximumWorkers));
    const std::uint64_t share =
        ((frames + std::uint64_t{workers} - 1) / workers + blockFrames - 1) / blockFrames * blockFrames;
    const auto rangeEnd = [&](std::uint64_t worker) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, (worker + 1) * share));
    };
    std::vector<std::jthread> helpers;
    for (unsigned worker = 1; worker < workers; ++worker) {
        const auto start = static_cast<std::uint32_t>(std::min<std::uint64_t>(frames, worker * share));
        try {
            helpers.emplace_back([&buffer, &result, start, end = rangeEnd(worker)] {
                pthread_setname_np(pthread_self(), "centre.cancel");
                cancelCentre(buffer, *result, start, end);
            });
        } catch (const std::system_error&) {
            // No thread to be had: this one does that share too.
            cancelCentre(buffer, *result, start, rangeEnd(worker));
        }
    }
    cancelCentre(buffer, *result, 0, rangeEnd(0));
    helpers.clear();
    result->setFrameLength(frames);
    return result;
}

} // namespace vocalyte
