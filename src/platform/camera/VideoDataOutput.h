#pragma once

#include "platform/camera/Frame.h"
#include "platform/camera/WorkerThread.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace vocalyte::camera {

/// Receives the frames of a video output.
class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    /// Runs on the queue given with the delegate.
    virtual void captureOutput(const Frame& sample) = 0;
};

enum class PixelFormat {
    /// As the device gives it.
    native,
    /// 32-bit BGRA, 8 bits a channel.
    bgra32,
};

/// `frame` in `format`; empty when it cannot be turned into it (bgra32 takes 8- or 16-bit images with one,
/// three or four channels).
cv::Mat convertFrame(const cv::Mat& frame, PixelFormat format);

/// Hands a session's frames to a delegate on the delegate's queue.
class VideoDataOutput : public std::enable_shared_from_this<VideoDataOutput> {
public:
    /// Configuration, on the session thread.
    void setPixelFormat(PixelFormat format) { m_format = format; }
    PixelFormat pixelFormat() const { return m_format; }
    void setAlwaysDiscardsLateVideoFrames(bool discards) { m_discardsLateFrames = discards; }
    /// `delegate` (or none) receives frames on `queue`; both must outlive the frames in flight.
    void setSampleBufferDelegate(FrameHandler* delegate, WorkerThread* queue);

    /// A device frame in this output's format; empty when it cannot be turned into it.
    cv::Mat convert(const cv::Mat& frame) const { return convertFrame(frame, m_format); }
    /// Queues one frame for the delegate, or drops it when late frames are discarded and the delegate is
    /// still busy with the previous one. Runs on the session's capture thread.
    void deliver(Frame sample);

private:
    PixelFormat m_format = PixelFormat::native;
    bool m_discardsLateFrames = false;
    std::mutex m_mutex;
    FrameHandler* m_delegate = nullptr;
    WorkerThread* m_queue = nullptr;
    std::atomic<bool> m_busy = false;
};

} // namespace vocalyte::camera
