#include "vision/CameraController.h"

#include "platform/camera/VideoCaptureDevice.h"
#include "platform/vision/CascadeFaceDetector.h"
#include "vision/SmileScore.h"

#include <QMetaObject>

#include <chrono>

namespace vocalyte {

CameraController::Platform CameraController::Platform::system() {
    return Platform{
        std::make_shared<camera::DeviceCameraAccess>(),
        &camera::VideoCaptureDevice::defaultCamera,
        vision::CascadeFaceDetector::makeDefault(),
        [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        },
    };
}

CameraController::CameraController(std::shared_ptr<EmotionAnalyzing> analyzer, Platform platform,
                                   QObject* parent)
    : QObject(parent)
    , m_session(std::make_shared<camera::CameraCapture>())
    , m_analyzer(std::move(analyzer))
    , m_videoOutput(std::make_shared<camera::VideoDataOutput>())
    , m_sessionQueue(std::make_unique<camera::WorkerThread>(QStringLiteral("vocalyte.camera.session")))
    , m_frameQueue(std::make_unique<camera::WorkerThread>(QStringLiteral("vocalyte.camera.frames"),
                                                         QThread::HighPriority))
    , m_faceRequest(std::move(platform.faceRequest))
    , m_access(std::move(platform.access))
    , m_defaultDevice(std::move(platform.defaultDevice))
    , m_clock(std::move(platform.clock))
    , m_weakSelf(std::make_shared<WeakSelf>()) {
    m_weakSelf->controller = this;
}

CameraController::~CameraController() {
    {
        const std::lock_guard lock(m_weakSelf->mutex);
        m_weakSelf->controller = nullptr;
    }
    // Everything queued so far runs first; then no frame can reach this controller any more.
    m_sessionQueue->sync([this] {
        m_session->stopRunning();
        m_videoOutput->setSampleBufferDelegate(nullptr, nullptr);
    });
    m_sessionQueue.reset();
    m_frameQueue->sync([] {});
    m_frameQueue.reset();
}

void CameraController::start() {
    switch (m_access->status()) {
    case camera::AuthorizationStatus::notDetermined:
        m_access->requestAccess([weakSelf = std::weak_ptr<WeakSelf>(m_weakSelf)](bool granted) {
            // Runs on a thread of the platform's choosing.
            const auto anchor = weakSelf.lock();
            if (!granted || !anchor) {
                return;
            }
            const std::lock_guard lock(anchor->mutex);
            if (anchor->controller) {
                anchor->controller->startSession();
            }
        });
        return;
    case camera::AuthorizationStatus::authorized:
        startSession();
        return;
    case camera::AuthorizationStatus::restricted:
    case camera::AuthorizationStatus::denied:
        return;
    }
}

void CameraController::stop() {
    m_sessionQueue->async([session = m_session] {
        if (session->isRunning()) {
            session->stopRunning();
        }
    });
}

// Any thread; the block runs on the session queue, which the destructor drains, so `this` outlives it.
void CameraController::startSession() {
    m_sessionQueue->async([this] {
        if (m_session->inputCount() == 0) {
            configureSession();
        }
        if (!m_session->isRunning()) {
            m_session->startRunning();
        }
    });
}

// Runs on the session queue.
void CameraController::configureSession() {
    m_session->beginConfiguration();
    if (auto input = camera::CaptureDeviceInput::make(m_defaultDevice ? m_defaultDevice() : nullptr)) {
        if (m_session->canAddInput()) {
            m_session->addInput(std::move(input));
        }
    }
    m_videoOutput->setPixelFormat(camera::PixelFormat::bgra32);
    m_videoOutput->setAlwaysDiscardsLateVideoFrames(true);
    m_videoOutput->setSampleBufferDelegate(this, m_frameQueue.get());
    if (m_session->canAddOutput()) {
        m_session->addOutput(m_videoOutput);
    }
    m_session->commitConfiguration();
}

// Runs on the frame queue.
void CameraController::captureOutput(const camera::Frame& sample) {
    processFrame(sample);
}

void CameraController::processFrame(const camera::Frame& sample) {
    const double now = m_clock();
    if (now - m_lastProcessed < minFrameInterval) {
        return;
    }
    m_lastProcessed = now;

    const cv::Mat& pixelBuffer = sample.imageBuffer;
    if (pixelBuffer.empty()) {
        return;
    }
    std::vector<vision::DetectedFace> faces;
    try {
        faces = m_faceRequest->perform(pixelBuffer, vision::ImageOrientation::up);
    } catch (const std::exception&) {
        return;
    }
    if (faces.empty()) {
        deliverReading(EmotionReading::neutral());
        return;
    }

    // The largest face by height; among equal heights the first stays.
    const vision::DetectedFace* face = &faces.front();
    for (const vision::DetectedFace& candidate : faces) {
        if (candidate.boundingBox.height > face->boundingBox.height) {
            face = &candidate;
        }
    }
    const double smile = smileScore(face->landmarks);

    EmotionReading reading;
    try {
        reading = m_analyzer->analyze(pixelBuffer, vision::ImageOrientation::up, *face);
        reading.smile = smile;
    } catch (const std::exception&) {
        reading = EmotionReading{Emotion::neutral, {{Emotion::neutral, 1.0}}, true, smile};
    }
    deliverReading(reading);
}

// Runs on the frame queue.
void CameraController::deliverReading(const EmotionReading& reading) {
    if (!m_onReading) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [onReading = m_onReading, reading] { onReading(reading); }, Qt::QueuedConnection);
}

} // namespace vocalyte
