/*
 * Hands capture frames to a delegate on its worker queue and converts device images to the
 * configured pixel format. The capture thread calls deliver for each frame, and the delegate and
 * queue set by setSampleBufferDelegate are read under the same mutex. When late frames are
 * discarded, an atomic busy flag lets at most one frame be queued or running at a time.
 */
#include "platform/camera/VideoDataOutput.h"

#include <opencv2/imgproc.hpp>

namespace vocalyte::camera {

void VideoDataOutput::setSampleBufferDelegate(FrameHandler* delegate, WorkerThread* queue) {
    const std::lock_guard lock(m_mutex);
    m_delegate = delegate;
    m_queue = queue;
}

cv::Mat convertFrame(const cv::Mat& frame, PixelFormat format) {
    // Native format, or an empty frame, passes through unchanged and shares its pixels.
    if (format == PixelFormat::native || frame.empty()) {
        return frame;
    }
    cv::Mat eightBit;
    if (frame.depth() == CV_8U) {
        eightBit = frame;
    } else if (frame.depth() == CV_16U) {
        frame.convertTo(eightBit, CV_8U, 1.0 / 257.0);
    } else {
        return {};
    }
    cv::Mat bgra;
    switch (eightBit.channels()) {
    case 1:
        cv::cvtColor(eightBit, bgra, cv::COLOR_GRAY2BGRA);
        return bgra;
    case 3:
        cv::cvtColor(eightBit, bgra, cv::COLOR_BGR2BGRA);
        return bgra;
    case 4:
        return eightBit;
    default:
        return {};
    }
}

void VideoDataOutput::deliver(Frame sample) {
    const std::lock_guard lock(m_mutex);
    if (!m_delegate || !m_queue) {
        return;
    }
    // exchange sets the flag and reports whether a frame was already pending, in which case this
    // one is dropped; the queued block clears the flag after the delegate returns.
    if (m_discardsLateFrames && m_busy.exchange(true)) {
        return;
    }
    // Capturing shared_from_this keeps this output alive until the block has run, so the output
    // must be owned by a shared_ptr.
    m_queue->async([self = shared_from_this(), delegate = m_delegate, sample = std::move(sample)] {
        delegate->captureOutput(sample);
        self->m_busy = false;
    });
}

} // namespace vocalyte::camera
