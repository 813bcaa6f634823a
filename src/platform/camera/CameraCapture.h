#pragma once

#include "platform/camera/CaptureDevice.h"
#include "platform/camera/Frame.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vocalyte::camera {

/// Receives the frames of a camera capture.
class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    /// Runs on the capture's frame thread, one frame at a time.
    virtual void processFrame(const Frame& frame) = 0;
};

/// Runs one camera: reads it on a capture thread, turns every frame into 32-bit BGRA, keeps the latest
/// for the preview and hands it to the frame handler on a frame thread. A frame that is still waiting
/// when the next one arrives is late and is replaced, so the handler never falls behind the camera.
///
/// start and stop are called from one thread at a time (they may block while a camera opens or a frame
/// is being handled); the other members from any thread.
class CameraCapture : public QObject {
    Q_OBJECT

public:
    /// `findCamera` is asked for a camera whenever the capture has none. `handler` must outlive every
    /// frame: stop the capture before the handler goes.
    CameraCapture(CaptureDeviceProvider findCamera, FrameHandler& handler);
    ~CameraCapture() override;

    /// Runs the camera, opening one first when there is none yet (none found, unopenable, or gone since
    /// the last start). Without a camera the capture still counts as running but delivers nothing.
    void start();
    /// Stops reading; returns once no frame is being handled any more. The camera stays open for the
    /// next start.
    void stop();
    bool isRunning() const { return m_running; }

    /// The latest frame for display, 32-bit; null before the first.
    QImage previewImage() const;

Q_SIGNALS:
    /// Emitted on the thread that called start.
    void started();
    /// Emitted on the thread that called stop, or on the capture thread when the camera went away.
    void stopped();
    /// A new preview image is there. Emitted on the capture thread.
    void previewChanged();

private:
    void openCamera();
    void startReading();
    void stopReading();
    void readFrames();
    void handFrames();
    void publishPreview(const cv::Mat& bgra);

    CaptureDeviceProvider m_findCamera;
    FrameHandler& m_handler;
    std::unique_ptr<CaptureDevice> m_camera;
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_cameraLost = false;
    std::atomic<bool> m_stopReading = false;
    std::thread m_captureThread;
    std::thread m_frameThread;

    std::mutex m_frameMutex;
    std::condition_variable m_frameArrived;
    std::optional<Frame> m_waitingFrame;
    bool m_stopHanding = false;

    mutable std::mutex m_previewMutex;
    QImage m_preview;
};

} // namespace vocalyte::camera
