#pragma once

#include "platform/audio/AtomicSnapshot.h"
#include "platform/audio/PcmBuffer.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace vocalyte::audio {

class PlayerNode;

/// What the mixer renders of one player node: a fixed queue of segments, the play state and the
/// position. Its owner thread (the audio thread while the node is attached to a running engine, the
/// main thread otherwise) is the only one that changes it; it holds plain pointers to buffers that the
/// node keeps alive, so rendering neither allocates nor frees.
class PlayerCore {
public:
    static constexpr std::size_t queueCapacity = 16;

    struct Segment {
        const PcmBuffer* buffer = nullptr;
        std::uint32_t start = 0;
        std::uint32_t count = 0;
        /// Repetitions still to come after this one; -1 repeats until stopped.
        int loopsLeft = 0;
        std::uint64_t id = 0;
    };

    /// One change made by the node, carried to the owner thread.
    struct Command {
        enum class Kind : std::uint8_t { schedule, play, pause, stop, replaceBuffer };
        Kind kind = Kind::play;
        Segment segment;
        /// replaceBuffer: every queued segment of `from` plays `to` instead, from the same frame on.
        const PcmBuffer* from = nullptr;
        const PcmBuffer* to = nullptr;
        /// stop: the node's count of stops, which every later position carries.
        std::uint64_t epoch = 0;

        static Command of(Kind kind) {
            Command command;
            command.kind = kind;
            return command;
        }
        static Command scheduling(const Segment& segment) {
            Command command = of(Kind::schedule);
            command.segment = segment;
            return command;
        }
        static Command stopping(std::uint64_t epoch) {
            Command command = of(Kind::stop);
            command.epoch = epoch;
            return command;
        }
        static Command replacing(const PcmBuffer* from, const PcmBuffer* to) {
            Command command = of(Kind::replaceBuffer);
            command.from = from;
            command.to = to;
            return command;
        }
    };

    /// What the latest render did, for readers on any thread.
    struct Position {
        /// The node's count of stops when this was rendered.
        std::uint64_t epoch = 0;
        /// Frames of scheduled material played since the last stop, at `sampleRate`.
        std::int64_t sampleTime = 0;
        /// The mixer's output frame just after the last frame this node played.
        std::int64_t outputFrame = 0;
        /// `sampleTime` when the node last started advancing (after a stop, a pause or running dry).
        std::int64_t runStart = 0;
        double sampleRate = 0;
        bool rendered = false;
    };

    /// The owner thread.
    void apply(const Command& command);

    /// Adds this node's share of `frames` interleaved frames at `outputRate`, resampling segments of
    /// another rate; `firstOutputFrame` is the mixer's count of the first of them. Runs on the audio
    /// thread; must not block.
    void renderAdd(float* interleaved, std::uint32_t frames, int channels, double outputRate,
                   std::int64_t firstOutputFrame);

    /// Hands each finished segment whose last frame has been heard by output frame `heardFrame` to
    /// `report` (a callable taking the segment's id and returning whether it took it); those it does
    /// not take are offered again next time. The owner thread.
    template <typename Report>
    void reportPlayedBack(double heardFrame, Report&& report) {
        while (m_playedBackCount > 0 && static_cast<double>(m_playedBack[0].outputFrame) <= heardFrame) {
            if (!report(m_playedBack[0].id)) {
                return;
            }
            for (std::size_t i = 1; i < m_playedBackCount; ++i) {
                m_playedBack[i - 1] = m_playedBack[i];
            }
            --m_playedBackCount;
        }
    }

    /// Any thread.
    Position position() const { return m_published.load(); }
    void setVolume(float volume) { m_volume.store(volume, std::memory_order_relaxed); }
    float volume() const { return m_volume.load(std::memory_order_relaxed); }

    /// The node this core plays for; null once the node has let go of it. Main thread only.
    PlayerNode* owner = nullptr;

private:
    struct PlayedBack {
        std::uint64_t id = 0;
        std::int64_t outputFrame = 0;
    };

    void schedule(const Segment& segment);
    void stop(std::uint64_t epoch);
    void replaceBuffer(const PcmBuffer* from, const PcmBuffer* to);
    void finishHead(std::int64_t outputFrame);
    void mixFrames(const Segment& segment, float* interleaved, std::uint32_t frames, int channels,
                   double step, float gain);
    void publish();

    std::array<Segment, queueCapacity> m_queue{};
    std::size_t m_head = 0;
    std::size_t m_queued = 0;
    std::array<PlayedBack, queueCapacity> m_playedBack{};
    std::size_t m_playedBackCount = 0;
    bool m_playing = false;
    /// The last render moved the position on.
    bool m_advancing = false;
    /// Frames of the head segment (from its start) already played, with the fraction a resampler leaves.
    double m_position = 0;
    /// Frames of the segments and repetitions already played since the last stop.
    std::int64_t m_playedBefore = 0;
    std::int64_t m_runStart = 0;
    std::int64_t m_lastOutputFrame = 0;
    double m_timeRate = 0;
    std::uint64_t m_epoch = 0;
    std::atomic<float> m_volume{1.0F};
    AtomicSnapshot<Position> m_published;
};

} // namespace vocalyte::audio
