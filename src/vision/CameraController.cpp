#include "vision/CameraController.h"

#include "vision/SmileScore.h"

namespace vocalyte {

CameraController::CameraController(std::shared_ptr<EmotionAnalyzing> analyzer, Platform platform,
                                   QObject* parent)
    : QObject(parent)
    , m_analyzer(std::move(analyzer))
    , m_faceDetector(std::move(platform.faceDetector))
    , m_access(std::move(platform.access))
    , m_clock(std::move(platform.clock))
    , m_capture(std::make_shared<camera::CameraCapture>(std::move(platform.findCamera), *this)) {
    m_weakSelf->controller = this;
    connect(this, &CameraController::readingsWaiting, this, &CameraController::deliverWaitingReadings,
            Qt::QueuedConnection);
}

CameraController::~CameraController() {
    {
        const std::lock_guard lock(m_weakSelf->mutex);
        m_weakSelf->controller = nullptr;
    }
    // Everything queued so far runs first; once the capture has stopped no frame reaches this controller,
    // even while a preview keeps the capture.
    m_sessionThread.sync([this] { m_capture->stop(); });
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
                anchor->controller->startCapture();
            }
        });
        return;
    case camera::AuthorizationStatus::authorized:
        startCapture();
        return;
    case camera::AuthorizationStatus::denied:
        return;
    }
}

void CameraController::stop() {
    m_sessionThread.async([capture = m_capture] { capture->stop(); });
}

// Any thread; the block runs on the session thread, which the destructor drains, so `this` outlives it.
void CameraController::startCapture() {
    m_sessionThread.async([this] { m_capture->start(); });
}

void CameraController::processFrame(const camera::Frame& frame) {
    const double now = m_clock();
    if (now - m_lastProcessed < minFrameInterval) {
        return;
    }
    m_lastProcessed = now;

    if (frame.image.empty()) {
        return;
    }
    std::vector<vision::DetectedFace> faces;
    try {
        faces = m_faceDetector->detect(frame.image);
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
        reading = m_analyzer->analyze(frame.image, *face);
        reading.smile = smile;
    } catch (const std::exception&) {
        reading = EmotionReading{Emotion::neutral, {{Emotion::neutral, 1.0}}, true, smile};
    }
    deliverReading(reading);
}

// Runs on the frame thread. The reading crosses under a mutex; the queued signal only wakes the main thread.
void CameraController::deliverReading(const EmotionReading& reading) {
    if (!m_onReading) {
        return;
    }
    {
        const std::lock_guard lock(m_readingsMutex);
        m_waitingReadings.push_back(reading);
    }
    Q_EMIT readingsWaiting(QPrivateSignal());
}

void CameraController::deliverWaitingReadings() {
    std::vector<EmotionReading> readings;
    {
        const std::lock_guard lock(m_readingsMutex);
        readings.swap(m_waitingReadings);
    }
    for (const EmotionReading& reading : readings) {
        if (m_onReading) {
            m_onReading(reading);
        }
    }
}

} // namespace vocalyte
