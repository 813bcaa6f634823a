/*
 * Tests CameraController in two setups. DirectController hands frames over by hand at times on a
 * test clock, so throttling, the choice of face, how a reading is built, failures and delivery can
 * be checked step by step. RunningController films PNG files in real time through the test
 * platform, so permission, start and stop, and finding the camera again are checked with timed
 * waits. A reading from processFrame arrives only once the controller's posted MetaCall events are
 * processed, so each direct frame flushes them before the test looks.
 */
#include "vision/CameraController.h"

#include "support/CameraTestPlatform.h"
#include "support/ScriptedFaceDetector.h"
#include "support/SignalCounter.h"
#include "vision/SmileScore.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <stdexcept>

using namespace vocalyte;
using camera::AuthorizationStatus;
using vision::DetectedFace;
using vision::NormalizedPoint;

namespace {

/// Records the faces it was asked about and answers as told.
class RecordingAnalyzer final : public EmotionAnalyzing {
public:
    // The default answer is a sad-dominant reading with smile 0, the same values as analyzerResult
    // in the reading test; tests replace it to throw or to change the smile.
    std::function<EmotionReading()> answer = [] {
        return EmotionReading{Emotion::sad, {{Emotion::sad, 0.75}, {Emotion::happy, 0.25}}, true, 0.0};
    };
    // Every face passed to analyze, in call order; the face-choice test reads the x of the first
    // entry to tell which face was chosen.
    std::vector<DetectedFace> faces;

    EmotionReading analyze(const cv::Mat&, const DetectedFace& face) override {
        faces.push_back(face);
        return answer();
    }
};

// y and width are fixed at 0.2, so only x, which identifies the face, and height, which decides
// the choice, vary between faces.
DetectedFace face(double x, double height, std::optional<vision::FaceLandmarks> landmarks = std::nullopt) {
    return DetectedFace{{x, 0.2, 0.2, height}, std::move(landmarks)};
}

/// Lips with the corners raised, smile (1/12 + 0.02) / 0.24.
vision::FaceLandmarks smilingLips() {
    return vision::FaceLandmarks{
        std::vector<NormalizedPoint>{{0.2, 0.55}, {0.5, 0.6}, {0.8, 0.55}, {0.5, 0.4}}};
}

// Uniform 64 x 48 four-channel image; its content is irrelevant because the scripted detector
// ignores the image it gets.
const cv::Mat anImage(48, 64, CV_8UC4, cv::Scalar::all(100));

/// A controller whose frames the test hands to it directly, at times of its own clock.
struct DirectController {
    // The controller's clock reads this value, and frameAt sets it before each frame, so throttle
    // decisions depend only on the times the test passes.
    double now = 0.0;
    // Counts calls to the scripted detector, that is, frames that passed the throttle and carried
    // an image.
    int detections = 0;
    std::function<std::vector<DetectedFace>()> faces = [] {
        return std::vector<DetectedFace>{face(0.1, 0.3)};
    };
    std::shared_ptr<RecordingAnalyzer> analyzer = std::make_shared<RecordingAnalyzer>();
    std::vector<EmotionReading> readings;
    testsupport::CameraTestPlatform platform;
    // Declared after faces, analyzer and platform, so those members already exist when the
    // controller is built and its lambdas capture this.
    CameraController controller{
        analyzer, platform.make(std::make_unique<vision::ScriptedFaceDetector>([this](const cv::Mat&) {
                                    ++detections;
                                    return faces();
                                }),
                                [this] { return now; })};

    DirectController() {
        controller.setOnReading([this](const EmotionReading& reading) { readings.push_back(reading); });
    }
    void frameAt(double time, const cv::Mat& image = anImage) {
        now = time;
        controller.processFrame(camera::Frame{image});
        // Delivers the queued reading on this thread now, so readings is up to date when frameAt
        // returns.
        QCoreApplication::sendPostedEvents(&controller, QEvent::MetaCall);
    }
};

// smile is computed, so it is compared with EXPECT_DOUBLE_EQ while the other fields must match
// exactly.
void expectReading(const EmotionReading& actual, const EmotionReading& expected) {
    EXPECT_EQ(actual.dominant, expected.dominant);
    EXPECT_EQ(actual.confidences, expected.confidences);
    EXPECT_EQ(actual.faceDetected, expected.faceDetected);
    EXPECT_DOUBLE_EQ(actual.smile, expected.smile);
}

// Writes count 32 x 24 PNG files with grey levels 0, 10, 20 and so on, and returns their paths in
// that order.
QStringList writeFrames(const QTemporaryDir& dir, int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        paths << dir.filePath(QStringLiteral("f%1.png").arg(i));
        cv::imwrite(paths.back().toStdString(), cv::Mat(24, 32, CV_8UC3, cv::Scalar::all(10 * i)));
    }
    return paths;
}

} // namespace

// Worked through the table: 1.1 is 0.1 s after 1.0 and is dropped; 1.125 is exactly 0.125 s after,
// so the bound is inclusive; the image-less frame at 1.25 still restarts the interval, so 1.3 is
// dropped and 1.375 is analysed.
TEST(CameraControllerTest, AnalysesAtMostOneFrameIn125Milliseconds) {
    DirectController direct;
    const struct {
        double time;
        bool withImage;
        int detectionsAfter;
    } frames[] = {
        {0.1, true, 0},   // too soon after the start of the clock
        {1.0, true, 1},   // analysed
        {1.1, true, 1},   // 0.1 s later: dropped
        {1.125, true, 2}, // exactly 0.125 s later: analysed
        {1.25, false, 2}, // passes the throttle but has no image
        {1.3, true, 2},   // within 0.125 s of the frame without image: dropped
        {1.375, true, 3}, // analysed
    };
    for (const auto& frame : frames) {
        // An empty cv::Mat stands for a frame that arrived without an image.
        direct.frameAt(frame.time, frame.withImage ? anImage : cv::Mat());
        EXPECT_EQ(direct.detections, frame.detectionsAfter) << frame.time;
        // Each analysed frame yields exactly one reading, so the reading count must track the
        // detection count.
        EXPECT_EQ(static_cast<int>(direct.readings.size()), frame.detectionsAfter) << frame.time;
    }
}

// "first taller" has a tie at 0.31 between the first and third faces, and the first wins; "width
// plays no part" loses with width 0.9 to a narrower box that is taller.
TEST(CameraControllerTest, TheTallestFaceIsAnalysedAndTheFirstWinsATie) {
    const struct {
        const char* name;
        std::vector<DetectedFace> faces;
        double chosenX;
    } cases[] = {
        {"equal heights", {face(0.1, 0.30), face(0.5, 0.30)}, 0.1},
        {"second taller", {face(0.1, 0.30), face(0.5, 0.31)}, 0.5},
        {"first taller", {face(0.1, 0.31), face(0.5, 0.30), face(0.7, 0.31)}, 0.1},
        {"width plays no part", {DetectedFace{{0.1, 0.2, 0.9, 0.3}, {}}, face(0.5, 0.32)}, 0.5},
    };
    for (const auto& c : cases) {
        DirectController direct;
        direct.faces = [&] { return c.faces; };
        direct.frameAt(1.0);
        // However many faces are detected, the analyzer is called once per frame.
        ASSERT_EQ(direct.analyzer->faces.size(), 1u) << c.name;
        EXPECT_EQ(direct.analyzer->faces[0].boundingBox.x, c.chosenX) << c.name;
    }
}

TEST(CameraControllerTest, ReadingsForFacesAnalyzerResultsAndFailures) {
    // Computed from the same lips the faces carry, so the expected smile is whatever smileScore
    // measures.
    const double smile = smileScore(smilingLips());
    const EmotionReading analyzerResult{
        Emotion::sad, {{Emotion::sad, 0.75}, {Emotion::happy, 0.25}}, true, 0.0};
    const struct {
        const char* name;
        std::vector<DetectedFace> faces;
        bool analyzerFails;
        EmotionReading expected;
    } cases[] = {
        {"no face", {}, false, EmotionReading::neutral()},
        {"analyzer result with the measured smile",
         {face(0.1, 0.3, smilingLips())},
         false,
         EmotionReading{Emotion::sad, analyzerResult.confidences, true, smile}},
        {"no landmarks, no smile",
         {face(0.1, 0.3)},
         false,
         EmotionReading{Emotion::sad, analyzerResult.confidences, true, 0.0}},
        {"analyzer fails",
         {face(0.1, 0.3, smilingLips())},
         true,
         EmotionReading{Emotion::neutral, {{Emotion::neutral, 1.0}}, true, smile}},
    };
    for (const auto& c : cases) {
        DirectController direct;
        direct.faces = [&] { return c.faces; };
        // Returns smile 0.9 so that the expected values show the controller replacing it with the
        // measured smile, which is 0 when there are no landmarks.
        direct.analyzer->answer = [&] {
            if (c.analyzerFails) {
                throw std::runtime_error("classification failed");
            }
            EmotionReading reading = analyzerResult;
            reading.smile = 0.9; // replaced by the measured smile
            return reading;
        };
        direct.frameAt(1.0);
        ASSERT_EQ(direct.readings.size(), 1u) << c.name;
        // No face gives EmotionReading::neutral(); a throwing analyzer still gives a reading with
        // faceDetected true, neutral at confidence 1 and the measured smile.
        SCOPED_TRACE(c.name);
        expectReading(direct.readings[0], c.expected);
    }
}

// Unlike an analyzer failure, which yields a neutral reading, a throwing detector produces no
// reading at all.
TEST(CameraControllerTest, AFailingFaceDetectionDeliversNothing) {
    DirectController direct;
    direct.faces = []() -> std::vector<DetectedFace> { throw std::runtime_error("no cascade"); };
    direct.frameAt(1.0);
    EXPECT_EQ(direct.detections, 1);
    EXPECT_TRUE(direct.readings.empty());
}

TEST(CameraControllerTest, ReadingsReachTheMainThreadQueued) {
    DirectController direct;
    QThread* deliveredOn = nullptr;
    // Replaces the receiver set by the constructor, to record the thread it runs on.
    direct.controller.setOnReading([&](const EmotionReading&) { deliveredOn = QThread::currentThread(); });
    std::thread frameThread([&] {
        direct.now = 1.0;
        direct.controller.processFrame(camera::Frame{anImage});
    });
    frameThread.join();
    // processFrame has finished on the other thread, yet the receiver has not run: delivery waits
    // in the controller's event queue.
    EXPECT_EQ(deliveredOn, nullptr);
    QCoreApplication::sendPostedEvents(&direct.controller, QEvent::MetaCall);
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST(CameraControllerTest, WithoutAReceiverReadingsAreDropped) {
    DirectController direct;
    // Clears the receiver; the frame must still be analysed, and nothing is delivered.
    direct.controller.setOnReading(nullptr);
    direct.frameAt(1.0);
    EXPECT_EQ(direct.detections, 1);
}

namespace {

/// A controller over image files as the camera, running in real time.
struct RunningController {
    // Holds the frame images for as long as the controller may read them.
    QTemporaryDir dir;
    testsupport::CameraTestPlatform platform;
    // Before the controller, so that they outlive its threads.
    std::atomic<int> frames = 0;
    // Count the started and stopped signals of the controller's capture; they are created after
    // the controller because they need its capture.
    std::unique_ptr<testsupport::SignalCounter> starts;
    std::unique_ptr<testsupport::SignalCounter> stops;
    std::unique_ptr<CameraController> controller;

    // status sets what the test camera access reports; with loop false the capture runs out after
    // the last image.
    explicit RunningController(AuthorizationStatus status, int frameCount = 3, bool loop = true) {
        platform.access = std::make_shared<camera::TestCameraAccess>(status);
        platform.images = writeFrames(dir, frameCount);
        platform.options.loop = loop;
        controller = std::make_unique<CameraController>(
            std::make_shared<RecordingAnalyzer>(),
            platform.make(std::make_unique<vision::ScriptedFaceDetector>([this](const cv::Mat&) {
                              // Counts frames that reached the detector; atomic because the
                              // detector runs on the controller's threads.
                              ++frames;
                              return std::vector<DetectedFace>{};
                          }),
                          &testsupport::steadySeconds));
        starts = std::make_unique<testsupport::SignalCounter>(controller->capture().get(),
                                                              &camera::CameraCapture::started);
        stops = std::make_unique<testsupport::SignalCounter>(controller->capture().get(),
                                                             &camera::CameraCapture::stopped);
    }
};

} // namespace

// authorized starts without asking, denied neither asks nor starts, and notDetermined asks once
// and does not start until answered.
TEST(CameraControllerTest, PermissionDecidesWhetherTheCaptureStarts) {
    const struct {
        AuthorizationStatus status;
        int requests;
        bool runs;
    } cases[] = {
        {AuthorizationStatus::authorized, 0, true},
        {AuthorizationStatus::denied, 0, false},
        {AuthorizationStatus::notDetermined, 1, false},
    };
    for (const auto& c : cases) {
        RunningController running(c.status);
        running.controller->start();
        if (c.runs) {
            QTRY_COMPARE_WITH_TIMEOUT(running.starts->count(), 1, 10000);
        } else {
            // Gives any start 100 ms to happen before asserting that none did.
            QTest::qWait(100);
            EXPECT_EQ(running.starts->count(), 0) << static_cast<int>(c.status);
        }
        EXPECT_EQ(running.platform.access->requestCount(), c.requests) << static_cast<int>(c.status);
    }
}

TEST(CameraControllerTest, AGrantedRequestStartsTheCaptureAndARefusalDoesNot) {
    RunningController granted(AuthorizationStatus::notDetermined);
    granted.controller->start();
    granted.platform.access->answer(true);
    QTRY_COMPARE_WITH_TIMEOUT(granted.starts->count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(granted.frames > 0, 10000);

    RunningController refused(AuthorizationStatus::notDetermined);
    refused.controller->start();
    refused.platform.access->answer(false);
    // After the refusal the status is denied, so this start neither asks again nor starts;
    // requestCount stays 1.
    refused.controller->start(); // denied now: asks no more
    QTest::qWait(100);
    EXPECT_EQ(refused.starts->count(), 0);
    EXPECT_EQ(refused.platform.access->requestCount(), 1);
}

TEST(CameraControllerTest, AnAnswerAfterTheControllerHasGoneIsHarmless) {
    RunningController running(AuthorizationStatus::notDetermined);
    running.controller->start();
    // The counters are released before the controller, the reverse of their creation order.
    running.starts.reset();
    running.stops.reset();
    running.controller.reset();
    running.platform.access->answer(true);
    // The pending request is answered after the controller is destroyed, and the camera must not
    // be opened.
    EXPECT_EQ(running.platform.cameraRequests->load(), 0);
}

TEST(CameraControllerTest, StopFollowedAtOnceByStartLeavesTheCaptureRunning) {
    RunningController running(AuthorizationStatus::authorized);
    running.controller->start();
    QTRY_COMPARE_WITH_TIMEOUT(running.starts->count(), 1, 10000);
    running.controller->stop();
    running.controller->start();
    QTRY_COMPARE_WITH_TIMEOUT(running.starts->count(), 2, 10000);
    EXPECT_EQ(running.stops->count(), 1);
    EXPECT_TRUE(running.controller->capture()->isRunning());
    // The camera was opened once: the second start found it in place.
    EXPECT_EQ(running.platform.cameraRequests->load(), 1);
    // Frames must keep arriving after the restart, showing the restarted capture delivers.
    const int before = running.frames;
    QTRY_VERIFY_WITH_TIMEOUT(running.frames > before, 10000);
}

TEST(CameraControllerTest, WithoutACameraTheNextStartLooksAgain) {
    RunningController running(AuthorizationStatus::authorized);
    // Without a camera the capture still signals started, but no frame reaches the detector.
    running.platform.cameraPresent->store(false);
    running.controller->start();
    QTRY_COMPARE_WITH_TIMEOUT(running.starts->count(), 1, 10000);
    running.controller->stop();
    QTRY_COMPARE_WITH_TIMEOUT(running.stops->count(), 1, 10000);
    EXPECT_EQ(running.frames, 0);

    running.platform.cameraPresent->store(true);
    running.controller->start();
    QTRY_VERIFY_WITH_TIMEOUT(running.frames > 0, 10000);
    // The second start looks for the camera again, making two camera requests.
    EXPECT_EQ(running.platform.cameraRequests->load(), 2);
}

TEST(CameraControllerTest, ACameraThatDisappearsIsLookedForAgainAtTheNextStart) {
    // Two images and no looping: the capture runs out and stops by itself, without a call to stop.
    RunningController running(AuthorizationStatus::authorized, 2, false);
    running.controller->start();
    QTRY_COMPARE_WITH_TIMEOUT(running.stops->count(), 1, 10000);
    EXPECT_FALSE(running.controller->capture()->isRunning());

    running.controller->start();
    QTRY_COMPARE_WITH_TIMEOUT(running.starts->count(), 2, 10000);
    EXPECT_EQ(running.platform.cameraRequests->load(), 2);
}
