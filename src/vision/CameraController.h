#pragma once

#include "game/Emotion.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/camera/CameraCapture.h"
#include "platform/camera/WorkerThread.h"
#include "platform/camera/VideoDataOutput.h"
#include "platform/vision/FaceDetector.h"
#include "vision/EmotionAnalyzing.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace vocalyte {

/// Runs the camera during a turn, looks for the singer's face in at most eight frames a second, measures
/// the smile, asks the analyzer for the expression and hands every reading to the main thread.
class CameraController final : public QObject, private camera::FrameHandler {
    Q_OBJECT

public:
    /// Seconds of a monotonic clock.
    using MediaClock = std::function<double()>;

    /// The system services the controller runs on; tests put their own in.
    struct Platform {
        std::shared_ptr<camera::CameraAccess> access;
        camera::CaptureDeviceProvider defaultDevice;
        std::unique_ptr<vision::FaceDetector> faceRequest;
        MediaClock clock;

        /// The device permission, the first V4L2 camera, the cascade face request and steady_clock.
        static Platform system();
    };

    static constexpr double minFrameInterval = 0.125;

    /// Touches neither the camera nor the permission.
    explicit CameraController(std::shared_ptr<EmotionAnalyzing> analyzer,
                              Platform platform = Platform::system(), QObject* parent = nullptr);
    ~CameraController() override;

    /// Set once, before the first start; called on the main thread with each reading.
    void setOnReading(std::function<void(const EmotionReading&)> onReading) {
        m_onReading = std::move(onReading);
    }

    /// Asks for permission if needed, then starts the session on the session queue. Returns at once.
    void start();
    /// Stops the session on the session queue. Returns at once.
    void stop();

    /// The capture session, for the preview; the same for the controller's whole life.
    const std::shared_ptr<camera::CameraCapture>& session() const { return m_session; }

    /// Throttles, finds the largest face, measures the smile, classifies and delivers. Runs on the frame
    /// queue.
    void processFrame(const camera::Frame& sample);

private:
    /// Lets the permission answer, which may come after the controller has gone, reach it safely.
    struct WeakSelf {
        std::mutex mutex;
        CameraController* controller = nullptr;
    };

    void startSession();
    void configureSession();
    void deliverReading(const EmotionReading& reading);
    void captureOutput(const camera::Frame& sample) override;

    std::shared_ptr<camera::CameraCapture> m_session;
    std::function<void(const EmotionReading&)> m_onReading;
    std::shared_ptr<EmotionAnalyzing> m_analyzer;
    std::shared_ptr<camera::VideoDataOutput> m_videoOutput;
    std::unique_ptr<camera::WorkerThread> m_sessionQueue;
    std::unique_ptr<camera::WorkerThread> m_frameQueue;
    std::unique_ptr<vision::FaceDetector> m_faceRequest;
    double m_lastProcessed = 0.0;

    std::shared_ptr<camera::CameraAccess> m_access;
    camera::CaptureDeviceProvider m_defaultDevice;
    MediaClock m_clock;
    std::shared_ptr<WeakSelf> m_weakSelf;
};

} // namespace vocalyte
