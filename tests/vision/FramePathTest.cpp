/*
 * Runs whole frames through the program's cascade face detector and a chosen analyzer, filming an
 * image file with CameraController, and checks the first reading: a smiling portrait with the
 * model, the same portrait with the placeholder when there are no resources, and a picture without
 * a face. firstReading builds a controller, keeps only the first reading it delivers, then stops.
 */
#include "platform/files/Resources.h"
#include "platform/vision/CascadeFaceDetector.h"
#include "support/CameraTestPlatform.h"
#include "support/ProgramResources.h"
#include "vision/CameraController.h"
#include "vision/EmotionAnalyzerChoice.h"
#include "vision/EmotionFusion.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <numeric>
#include <opencv2/imgcodecs.hpp>

using namespace vocalyte;

namespace {

/// The first reading of a controller that films `image` with the program's face detector and `analyzer`.
std::optional<EmotionReading> firstReading(const QString& image, std::shared_ptr<EmotionAnalyzing> analyzer) {
    testsupport::CameraTestPlatform platform;
    platform.images = {image};
    // The controller is local, so it is destroyed when firstReading returns, after stop.
    CameraController controller(std::move(analyzer),
                                platform.make(std::make_unique<vision::CascadeFaceDetector>(
                                                  vocalyte::testsupport::programResources()),
                                              &testsupport::steadySeconds));
    std::optional<EmotionReading> reading;
    controller.setOnReading([&](const EmotionReading& r) {
        if (!reading) {
            reading = r;
        }
    });
    controller.start();
    // A timeout records a failure and returns an empty optional, which the caller's ASSERT_TRUE
    // then stops on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reading.has_value(); }, 20000));
    controller.stop();
    return reading;
}

// VOCALYTE_TEST_FIXTURES_DIR comes from the build.
const QString astronaut = QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg");

} // namespace

TEST(FramePathTest, ASmilingPortraitReadsAsHappyWithAMeasuredSmile) {
    const auto analyzer = chooseEmotionAnalyzer(vocalyte::testsupport::programResources());
    const auto reading = firstReading(astronaut, analyzer);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->faceDetected);
    // The smile must clear 0.35, the gate the engine's fusion uses, and stay at most 1.
    EXPECT_GT(reading->smile, 0.35);
    EXPECT_LE(reading->smile, 1.0);
    EXPECT_EQ(reading->dominant, Emotion::happy);
    EXPECT_GT(reading->confidences.at(Emotion::happy), 0.9);

    EmotionFusion fusion{
        {{Emotion::happy, 1.2}, {Emotion::energetic, 1.3}, {Emotion::sad, 1.1}, {Emotion::neutral, 1.0}},
        0.4,
        0.6,
        0.35,
        0.45,
        {}};
    // Fused with the engine's parameters, the first reading keeps happy dominant.
    EXPECT_EQ(fusion.fuse(*reading).dominant, Emotion::happy);
}

TEST(FramePathTest, WithoutTheModelThePlaceholderReadsTheFace) {
    QTemporaryDir noResources;
    // An empty folder offers no model files, so the choice must fall back to the placeholder.
    const auto analyzer = chooseEmotionAnalyzer(files::Resources({noResources.path()}));
    ASSERT_NE(dynamic_cast<LandmarkEmotionAnalyzer*>(analyzer.get()), nullptr);
    const auto reading = firstReading(astronaut, analyzer);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->faceDetected);
    EXPECT_GT(reading->smile, 0.35);
    ASSERT_EQ(reading->confidences.size(), 4u);
    const double total = std::accumulate(reading->confidences.begin(), reading->confidences.end(), 0.0,
                                         [](double sum, const auto& entry) { return sum + entry.second; });
    // The placeholder's four confidences must add up to 1.
    EXPECT_NEAR(total, 1.0, 1e-9);
}

TEST(FramePathTest, APictureWithoutAFaceGivesTheNeutralReading) {
    QTemporaryDir dir;
    const QString wall = dir.filePath(QStringLiteral("wall.png"));
    cv::Mat image(480, 640, CV_8UC3, cv::Scalar(60, 90, 120));
    // randu overwrites every pixel with noise in [50, 90), so the fill colour plays no part; the
    // picture holds no face.
    cv::randu(image, cv::Scalar::all(50), cv::Scalar::all(90));
    ASSERT_TRUE(cv::imwrite(wall.toStdString(), image));
    const auto reading = firstReading(wall, chooseEmotionAnalyzer(vocalyte::testsupport::programResources()));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->dominant, Emotion::neutral);
    // Without a face the reading is exactly neutral at 1.0 with no face and no smile.
    EXPECT_EQ(reading->confidences, (std::map<Emotion, double>{{Emotion::neutral, 1.0}}));
    EXPECT_FALSE(reading->faceDetected);
    EXPECT_EQ(reading->smile, 0.0);
}
