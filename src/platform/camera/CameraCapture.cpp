#include "platform/camera/CameraCapture.h"

namespace vocalyte::camera {

CameraCapture::CameraCapture() = default;

CameraCapture::~CameraCapture() {
    stopCapture();
}

void CameraCapture::beginConfiguration() {
    m_configuring = true;
    stopCapture();
}

void CameraCapture::commitConfiguration() {
    m_configuring = false;
    if (m_running) {
        startCapture();
    }
}

bool CameraCapture::canAddInput() const {
    return !m_input;
}

void CameraCapture::addInput(std::unique_ptr<CaptureDeviceInput> input) {
    if (canAddInput() && input) {
        m_input = std::move(input);
    }
}

bool CameraCapture::canAddOutput() const {
    return !m_output;
}

void CameraCapture::addOutput(std::shared_ptr<VideoDataOutput> output) {
    if (canAddOutput() && output) {
        m_output = std::move(output);
    }
}

std::size_t CameraCapture::inputCount() {
    dropLostInput();
    return m_input ? 1 : 0;
}

void CameraCapture::startRunning() {
    dropLostInput();
    if (m_running.exchange(true)) {
        return;
    }
    if (!m_configuring) {
        startCapture();
    }
    Q_EMIT didStartRunning();
}

void CameraCapture::stopRunning() {
    dropLostInput();
    stopCapture();
    if (m_running.exchange(false)) {
        Q_EMIT didStopRunning();
    }
}

bool CameraCapture::isRunning() const {
    return m_running;
}

QImage CameraCapture::previewImage() const {
    const std::lock_guard lock(m_previewMutex);
    return m_preview;
}

void CameraCapture::dropLostInput() {
    if (!m_inputLost) {
        return;
    }
    stopCapture();
    m_input.reset();
    m_inputLost = false;
}

void CameraCapture::startCapture() {
    if (m_captureThread.joinable() || !m_input || !m_output) {
        return;
    }
    m_stopCapture = false;
    m_captureThread = std::thread([this] { capture(); });
}

void CameraCapture::stopCapture() {
    if (!m_captureThread.joinable()) {
        return;
    }
    m_stopCapture = true;
    m_captureThread.join();
}

// Runs on the capture thread until stopped or the device goes away.
void CameraCapture::capture() {
    while (!m_stopCapture) {
        // A fresh matrix for every frame: the previous one may still be in use on the frame queue.
        cv::Mat frame;
        if (!m_input->device().read(frame)) {
            m_inputLost = true;
            if (m_running.exchange(false)) {
                Q_EMIT didStopRunning();
            }
            return;
        }
        Frame sample{m_output->convert(frame)};
        publishPreview(m_output->pixelFormat() == PixelFormat::bgra32
                           ? sample.imageBuffer
                           : convertFrame(frame, PixelFormat::bgra32));
        m_output->deliver(std::move(sample));
    }
}

// Runs on the capture thread.
void CameraCapture::publishPreview(const cv::Mat& image) {
    if (image.empty()) {
        return;
    }
    // The image shares the frame's pixels; the frame is released with the last copy of the image.
    auto* owner = new cv::Mat(image);
    QImage preview(
        owner->data, owner->cols, owner->rows, static_cast<qsizetype>(owner->step), QImage::Format_RGB32,
        [](void* info) { delete static_cast<cv::Mat*>(info); }, owner);
    {
        const std::lock_guard lock(m_previewMutex);
        m_preview = std::move(preview);
    }
    Q_EMIT previewImageChanged();
}

} // namespace vocalyte::camera
