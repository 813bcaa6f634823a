#pragma once

#include "game/Emotion.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/CameraCapture.h"
#include "platform/camera/WorkerThread.h"
#include "platform/vision/FaceDetector.h"
#include "vision/EmotionAnalyzing.h"

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vocalyte {

namespace files {
class Resources;
}

/// Runs the camera during a turn, looks for the singer's face in at most eight frames a second, measures
/// the smile, asks the analyzer for the expression and hands every reading to the main thread.
class CameraController final : public QObject, public camera::FrameHandler {
    Q_OBJECT

public:
    /// Seconds of a monotonic clock.
    using MediaClock = std::function<double()>;

    /// The system services the controller runs on; tests put their own in.
    struct Platform {
        std::shared_ptr<camera::CameraAccess> access;
        camera::CaptureDeviceProvider findCamera;
        std::unique_ptr<vision::FaceDetector> faceDetector;
        MediaClock clock;
    };

    static constexpr double minFrameInterval = 0.125;

    /// Touches neither the camera nor the permission.
    CameraController(std::shared_ptr<EmotionAnalyzing> analyzer, Platform platform,
                     QObject* parent = nullptr);
    ~CameraController() override;

    /// Set once, before the first start; called on the main thread with each reading.
    void setOnReading(std::function<void(const EmotionReading&)> onReading) {
        m_onReading = std::move(onReading);
    }

    /// Asks for permission if needed, then starts the capture on the session thread. Returns at once.
    void start();
    /// Stops the capture on the session thread. Returns at once.
    void stop();

    /// The camera capture, for the preview; the same for the controller's whole life.
    const std::shared_ptr<camera::CameraCapture>& capture() const { return m_capture; }

    /// Throttles, finds the largest face, measures the smile, classifies and delivers. Runs on the
    /// capture's frame thread.
    void processFrame(const camera::Frame& frame) override;

Q_SIGNALS:
    /// Readings wait for the main thread. Emitted on the frame thread.
    void readingsWaiting(QPrivateSignal);

private:
    /// Lets the permission answer, which may come after the controller has gone, reach it safely.
    struct WeakSelf {
        std::mutex mutex;
        CameraController* controller = nullptr;
    };

    void startCapture();
    void deliverReading(const EmotionReading& reading);
    void deliverWaitingReadings();

    std::function<void(const EmotionReading&)> m_onReading;
    std::shared_ptr<EmotionAnalyzing> m_analyzer;
    std::unique_ptr<vision::FaceDetector> m_faceDetector;
    std::shared_ptr<camera::CameraAccess> m_access;
    MediaClock m_clock;
    double m_lastProcessed = 0.0;
    std::shared_ptr<camera::CameraCapture> m_capture;
    camera::WorkerThread m_sessionThread{"camera.session"};
    std::shared_ptr<WeakSelf> m_weakSelf = std::make_shared<WeakSelf>();

    std::mutex m_readingsMutex;
    std::vector<EmotionReading> m_waitingReadings;
};

} // namespace vocalyte
