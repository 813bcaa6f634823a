/*
 * Tests that CameraPreview shows the latest image of a capture, scaled to fill its widget with the
 * aspect ratio kept and the overflow cropped, and that it switches between captures. FilmedPicture
 * films a single picture through a detector that finds no face, so only the capture's images
 * matter to the preview.
 */
#include "vision/CameraPreview.h"

#include "support/CameraTestPlatform.h"
#include "support/ScriptedFaceDetector.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

using namespace vocalyte;

namespace {

/// A camera filming one picture: 200 x 100, green in the outer quarters, red then blue in the middle.
struct FilmedPicture {
    QTemporaryDir dir;
    testsupport::CameraTestPlatform platform;
    std::unique_ptr<CameraController> controller;

    explicit FilmedPicture(const cv::Scalar& left = {0, 0, 255}) {
        // OpenCV orders channels as blue, green, red: columns 0-49 and 150-199 are green, 50-99
        // are left (red by default), and 100-149 are blue.
        cv::Mat picture(100, 200, CV_8UC3, cv::Scalar(0, 255, 0));
        picture(cv::Rect(50, 0, 50, 100)).setTo(left);
        picture(cv::Rect(100, 0, 50, 100)).setTo(cv::Scalar(255, 0, 0));
        platform.images = {dir.filePath(QStringLiteral("picture.png"))};
        cv::imwrite(platform.images[0].toStdString(), picture);
        controller = std::make_unique<CameraController>(
            std::make_shared<LandmarkEmotionAnalyzer>(),
            platform.make(std::make_unique<vision::ScriptedFaceDetector>(
                              [](const cv::Mat&) { return std::vector<vision::DetectedFace>{}; }),
                          &testsupport::steadySeconds));
    }
};

// Renders the widget with grab and reads one pixel of the result.
QColor colourAt(CameraPreview& preview, int x, int y) {
    return preview.grab().toImage().pixelColor(x, y);
}

} // namespace

TEST(CameraPreviewTest, FillsItsFrameKeepingTheAspectRatio) {
    FilmedPicture filmed;
    CameraPreview preview(filmed.controller->capture());
    EXPECT_TRUE(preview.currentImage().isNull());
    filmed.controller->start();
    QTRY_VERIFY_WITH_TIMEOUT(!preview.currentImage().isNull(), 10000);

    // Square: the picture is scaled to the height and its outer quarters are cropped.
    preview.resize(100, 100);
    // Worked: at 100 x 100 the picture keeps scale 1, and 50 columns are cut on each side, so
    // widget x 5 shows column 55 (red) and x 94 shows column 144 (blue).
    EXPECT_EQ(colourAt(preview, 5, 50), QColor(Qt::red));
    EXPECT_EQ(colourAt(preview, 94, 50), QColor(Qt::blue));
    // Wide: scaled to the width, top and bottom cropped, all four quarters in view.
    preview.resize(400, 100);
    // At 400 x 100 the scale is 2 and 50 rows are cut top and bottom; x 5, 150 and 394 show
    // columns 2, 75 and 197.
    EXPECT_EQ(colourAt(preview, 5, 50), QColor(Qt::green));
    EXPECT_EQ(colourAt(preview, 150, 5), QColor(Qt::red));
    EXPECT_EQ(colourAt(preview, 394, 94), QColor(Qt::green));
}

TEST(CameraPreviewTest, TheSameCaptureAgainChangesNothingAnotherOneSwitches) {
    FilmedPicture first;
    CameraPreview preview(first.controller->capture());
    first.controller->start();
    QTRY_VERIFY_WITH_TIMEOUT(!preview.currentImage().isNull(), 10000);
    // cacheKey identifies the image shown; setting the same capture again must leave that image in
    // place.
    const qint64 shown = preview.currentImage().cacheKey();
    preview.setCapture(first.controller->capture());
    EXPECT_EQ(preview.currentImage().cacheKey(), shown);

    // Same layout with a white left-middle quarter, so the switch shows as white at the pixel that
    // was red.
    FilmedPicture second(cv::Scalar(255, 255, 255));
    second.controller->start();
    preview.setCapture(second.controller->capture());
    EXPECT_EQ(preview.capture(), second.controller->capture());
    preview.resize(100, 100);
    QTRY_COMPARE_WITH_TIMEOUT(colourAt(preview, 5, 50), QColor(Qt::white), 10000);
}
