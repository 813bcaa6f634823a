#pragma once

#include "platform/camera/CaptureDeviceInput.h"
#include "platform/camera/VideoDataOutput.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace vocalyte::camera {

/// Runs one camera input into one video output and the live preview. Configuration, start and stop are
/// made on one session thread (the caller's serial queue); frames are read on the session's own capture
/// thread. A device that stops delivering makes the session stop; it is dropped at the next use of the
/// session, so that a new configuration can look for a camera again.
class CameraCapture : public QObject {
    Q_OBJECT

public:
    CameraCapture();
    ~CameraCapture() override;

    /// Changes between begin and commit take effect together at the commit. Session thread.
    void beginConfiguration();
    void commitConfiguration();

    /// One input and one output at most. Session thread.
    bool canAddInput() const;
    void addInput(std::unique_ptr<CaptureDeviceInput> input);
    bool canAddOutput() const;
    void addOutput(std::shared_ptr<VideoDataOutput> output);
    std::size_t inputCount();

    /// Session thread.
    void startRunning();
    void stopRunning();
    /// Any thread.
    bool isRunning() const;

    /// The latest frame for display, 32-bit; null before the first. Any thread.
    QImage previewImage() const;

Q_SIGNALS:
    /// A new preview image is there. Emitted on the capture thread.
    void previewImageChanged();
    /// The session started running; emitted on the session thread.
    void didStartRunning();
    /// The session stopped: on the session thread when asked to, on the capture thread when its device
    /// went away.
    void didStopRunning();

private:
    void dropLostInput();
    void startCapture();
    void stopCapture();
    void capture();
    void publishPreview(const cv::Mat& bgra);

    std::unique_ptr<CaptureDeviceInput> m_input;
    std::shared_ptr<VideoDataOutput> m_output;
    std::atomic<bool> m_running = false;
    bool m_configuring = false;
    std::thread m_captureThread;
    std::atomic<bool> m_stopCapture = false;
    std::atomic<bool> m_inputLost = false;

    mutable std::mutex m_previewMutex;
    QImage m_preview;
};

} // namespace vocalyte::camera
