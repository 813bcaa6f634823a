#include "platform/camera/CameraCapture.h"

#include <pthread.h>

namespace vocalyte::camera {

CameraCapture::CameraCapture(CaptureDeviceProvider findCamera, FrameHandler& handler)
    : m_findCamera(std::move(findCamera))
    , m_handler(handler) {}

CameraCapture::~CameraCapture() {
    stopReading();
}

void CameraCapture::start() {
    if (!m_camera || m_cameraLost) {
        openCamera();
    }
    if (!m_running.exchange(true)) {
        Q_EMIT started();
    }
    startReading();
}

void CameraCapture::stop() {
    stopReading();
    if (m_running.exchange(false)) {
        Q_EMIT stopped();
    }
}

QImage CameraCapture::previewImage() const {
    const std::lock_guard lock(m_previewMutex);
    return m_preview;
}

void CameraCapture::openCamera() {
    // A camera that went away ended its capture thread itself; this collects it.
    stopReading();
    m_cameraLost = false;
    m_camera = m_findCamera ? m_findCamera() : nullptr;
    if (m_camera && !m_camera->open()) {
        m_camera.reset();
    }
}

void CameraCapture::startReading() {
    if (!m_camera || m_captureThread.joinable()) {
        return;
    }
    m_stopReading = false;
    m_stopHanding = false;
    m_frameThread = std::thread([this] { handFrames(); });
    m_captureThread = std::thread([this] { readFrames(); });
}

void CameraCapture::stopReading() {
    if (m_captureThread.joinable()) {
        m_stopReading = true;
        m_captureThread.join();
    }
    if (m_frameThread.joinable()) {
        {
            const std::lock_guard lock(m_frameMutex);
            m_stopHanding = true;
            m_waitingFrame.reset();
        }
        m_frameArrived.notify_one();
        m_frameThread.join();
    }
}

// Runs on the capture thread until stopped or the camera goes away.
void CameraCapture::readFrames() {
    pthread_setname_np(pthread_self(), "camera.capture");
    while (!m_stopReading) {
        // A fresh matrix for every frame: the previous one may still be in the handler or the preview.
        cv::Mat image;
        if (!m_camera->read(image)) {
            m_cameraLost = true;
            if (m_running.exchange(false)) {
                Q_EMIT stopped();
            }
            return;
        }
        Frame frame{toBgra(image)};
        publishPreview(frame.image);
        {
            const std::lock_guard lock(m_frameMutex);
            m_waitingFrame = std::move(frame);
        }
        m_frameArrived.notify_one();
    }
}

// Runs on the frame thread until the reading stops.
void CameraCapture::handFrames() {
    pthread_setname_np(pthread_self(), "camera.frames");
    std::unique_lock lock(m_frameMutex);
    while (true) {
        m_frameArrived.wait(lock, [this] { return m_stopHanding || m_waitingFrame; });
        if (m_stopHanding) {
            return;
        }
        const Frame frame = std::move(*m_waitingFrame);
        m_waitingFrame.reset();
        lock.unlock();
        m_handler.processFrame(frame);
        lock.lock();
    }
}

// Runs on the capture thread.
void CameraCapture::publishPreview(const cv::Mat& bgra) {
    if (bgra.empty()) {
        return;
    }
    // The image shares the frame's pixels; they are released with the last copy of the image.
    auto* owner = new cv::Mat(bgra);
    QImage preview(
        owner->data, owner->cols, owner->rows, static_cast<qsizetype>(owner->step), QImage::Format_RGB32,
        [](void* info) { delete static_cast<cv::Mat*>(info); }, owner);
    {
        const std::lock_guard lock(m_previewMutex);
        m_preview = std::move(preview);
    }
    Q_EMIT previewChanged();
}

} // namespace vocalyte::camera
