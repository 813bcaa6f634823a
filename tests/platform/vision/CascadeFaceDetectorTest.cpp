/*
 * Tests the cascade face detector on a portrait photo and on pictures built from it. It checks
 * that one face is found with a plausible mouth, that grey and colour inputs behave alike, that
 * several faces come left to right, and that faces at the edge keep their landmarks. It also
 * covers pictures without faces, missing or broken models, and following a face across frames.
 * Boxes are normalised with y pointing up, and lip points are judged relative to the face box.
 */
#include "platform/vision/CascadeFaceDetector.h"

#include "platform/files/Resources.h"
#include "support/ProgramResources.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace vocalyte::vision;

namespace {

// Loaded as BGR and turned into four-channel BGRA, the layout most tests feed the detector.
cv::Mat astronaut() {
    const cv::Mat bgr = cv::imread(VOCALYTE_TEST_FIXTURES_DIR "/faces/astronaut.jpg", cv::IMREAD_COLOR);
    EXPECT_FALSE(bgr.empty());
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

std::string landmarkModel() {
    const auto path = vocalyte::testsupport::programResources().path(u"FaceLandmarks68", u"onnx");
    EXPECT_TRUE(path.has_value()) << "the build has not converted the landmark model";
    // Falls back to an empty path so the test goes on, while the failed expectation above names
    // the cause.
    return path.value_or(QString()).toStdString();
}

CascadeFaceDetector defaultDetector() {
    return CascadeFaceDetector(CascadeFaceDetector::defaultCascadePath(), landmarkModel());
}

/// The outer-lip contour of a face that looks into the camera: in the lower half of the face box,
/// corners left and right of the middle, lips wider than high.
void expectPlausibleMouth(const DetectedFace& face) {
    ASSERT_TRUE(face.landmarks && face.landmarks->outerLips);
    const std::vector<NormalizedPoint>& lips = *face.landmarks->outerLips;
    // Twelve points: the outer lip contour of the 68-point landmark scheme.
    ASSERT_EQ(lips.size(), 12u);
    double minX = 1.0, maxX = 0.0, minY = 1.0, maxY = 0.0;
    for (const NormalizedPoint& point : lips) {
        // With y up, 0.05 to 0.5 is the lower half of the face box, kept just clear of its bottom
        // edge.
        EXPECT_GT(point.y, 0.05);
        EXPECT_LT(point.y, 0.5);
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    EXPECT_LT(minX, 0.4);
    EXPECT_GT(maxX, 0.6);
    // Mouth width must exceed 1.5 times its height; for example, corners at 0.3 and 0.7 allow a
    // height of at most about 0.27.
    EXPECT_GT(maxX - minX, 1.5 * (maxY - minY));
    // Landmark 48 is the mouth corner on the left of the picture, 54 the one on the right.
    EXPECT_EQ(lips[0].x, minX);
    // Exact equality holds because minX and maxX are taken from these very points.
    EXPECT_EQ(lips[6].x, maxX);
}

} // namespace

TEST(CascadeFaceDetectorTest, FindsTheFaceAndItsMouthInAPortrait) {
    CascadeFaceDetector detector = defaultDetector();
    const cv::Mat image = astronaut();
    const std::vector<DetectedFace> faces = detector.detect(image);
    ASSERT_EQ(faces.size(), 1u);
    // The face spans about x 170 to 276 and y 71 to 177 of the 512 x 384 picture (y down).
    const NormalizedRect& box = faces[0].boundingBox;
    EXPECT_NEAR(box.x, 170.0 / 512.0, 0.03);
    // y points up, so the box's y is its bottom edge: 1 - 177/384, about 0.54.
    EXPECT_NEAR(box.y, 1.0 - 177.0 / 384.0, 0.03);
    EXPECT_NEAR(box.width, 106.0 / 512.0, 0.03);
    EXPECT_NEAR(box.height, 106.0 / 384.0, 0.03);
    expectPlausibleMouth(faces[0]);
}

TEST(CascadeFaceDetectorTest, AcceptsGreyAndColourImagesAlike) {
    CascadeFaceDetector detector = defaultDetector();
    const cv::Mat bgra = astronaut();
    cv::Mat grey, bgr;
    cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
    cv::cvtColor(bgra, bgr, cv::COLOR_BGRA2BGR);
    for (const cv::Mat& image : {grey, bgr}) {
        const auto faces = detector.detect(image);
        ASSERT_EQ(faces.size(), 1u) << image.channels();
        expectPlausibleMouth(faces[0]);
    }
    const cv::Mat sixteenBit(100, 100, CV_16UC1, cv::Scalar(1000));
    // Sixteen-bit pixels and an empty image are rejected rather than searched.
    EXPECT_THROW(detector.detect(sixteenBit), std::invalid_argument);
    EXPECT_THROW(detector.detect(cv::Mat()), std::invalid_argument);
}

TEST(CascadeFaceDetectorTest, SeveralFacesComeLeftToRight) {
    CascadeFaceDetector detector = defaultDetector();
    // The head and shoulders are 272 by 384 from x 120; scaled by 0.8 they become about 218 by
    // 307, so the pair canvas is about 490 wide.
    const cv::Mat portrait = astronaut()(cv::Rect(120, 0, 272, 384));
    cv::Mat small;
    cv::resize(portrait, small, cv::Size(), 0.8, 0.8, cv::INTER_AREA);
    cv::Mat pair(portrait.rows, portrait.cols + small.cols, CV_8UC4, cv::Scalar(128, 128, 128, 255));
    small.copyTo(pair(cv::Rect(0, 0, small.cols, small.rows)));
    portrait.copyTo(pair(cv::Rect(small.cols, 0, portrait.cols, portrait.rows)));

    const auto faces = detector.detect(pair);
    ASSERT_EQ(faces.size(), 2u);
    // The smaller copy sits on the left, so the first face must both start further left and be
    // shorter.
    EXPECT_LT(faces[0].boundingBox.x, faces[1].boundingBox.x);
    EXPECT_LT(faces[0].boundingBox.height, faces[1].boundingBox.height);
    for (const DetectedFace& face : faces) {
        expectPlausibleMouth(face);
    }
}

TEST(CascadeFaceDetectorTest, AFaceAtTheImageEdgeKeepsItsLandmarks) {
    CascadeFaceDetector detector = defaultDetector();
    // The crop starts at x 175, a few pixels right of the face's left side near x 170, so the face
    // is cut by the edge.
    const cv::Mat image = astronaut()(cv::Rect(175, 0, 337, 384)).clone();
    const auto faces = detector.detect(image);
    ASSERT_EQ(faces.size(), 1u);
    // The box reaches past the left edge; the part outside reads as black for the landmarks.
    EXPECT_LT(faces[0].boundingBox.x, 0.0);
    ASSERT_TRUE(faces[0].landmarks && faces[0].landmarks->outerLips);
    EXPECT_EQ(faces[0].landmarks->outerLips->size(), 12u);
}

TEST(CascadeFaceDetectorTest, NoFaceGivesAnEmptyList) {
    CascadeFaceDetector detector = defaultDetector();
    for (const cv::Mat& image : {cv::Mat(480, 640, CV_8UC4, cv::Scalar(90, 120, 150, 255)),
                                 cv::Mat(3, 2, CV_8UC4, cv::Scalar::all(255))}) {
        EXPECT_TRUE(detector.detect(image).empty()) << image.cols;
    }
}

TEST(CascadeFaceDetectorTest, MissingOrBrokenModels) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("broken.onnx"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a network");
    file.close();
    const cv::Mat image = astronaut();

    CascadeFaceDetector noCascade("/nonexistent/cascade.xml", landmarkModel());
    // A missing cascade fails only when detect runs, with runtime_error; constructing the detector
    // still succeeds.
    EXPECT_THROW(noCascade.detect(image), std::runtime_error);

    for (const std::optional<std::string>& model :
         {std::optional<std::string>(), std::optional<std::string>("/nonexistent/model.onnx"),
          std::optional<std::string>(garbage.toStdString())}) {
        // With no landmark model, a missing file or a file that is not a network, the face is
        // still found, only without landmarks.
        CascadeFaceDetector detector(CascadeFaceDetector::defaultCascadePath(), model);
        const auto faces = detector.detect(image);
        ASSERT_EQ(faces.size(), 1u) << model.value_or("none");
        EXPECT_FALSE(faces[0].landmarks.has_value()) << model.value_or("none");
    }
}

namespace {

/// The astronaut's head and shoulders placed at `left` on a grey canvas of 640 x 384.
cv::Mat portraitAt(int left, cv::Mat canvas = cv::Mat(384, 640, CV_8UC4, cv::Scalar(128, 128, 128, 255))) {
    // The face starts about 50 px into this crop, near x 170 against the crop's 120, so a portrait
    // placed at left L has its box near (L + 50) / 640.
    astronaut()(cv::Rect(120, 0, 272, 384)).copyTo(canvas(cv::Rect(left, 0, 272, 384)));
    return canvas;
}

} // namespace

TEST(CascadeFaceDetectorTest, ATrackedFaceIsFollowedWhereverItGoesAndIsGoneAsSoonAsItLeaves) {
    CascadeFaceDetector detector = defaultDetector();
    const cv::Mat empty(384, 640, CV_8UC4, cv::Scalar(128, 128, 128, 255));
    // Where the face's box starts in each frame, or none.
    const std::vector<std::pair<cv::Mat, std::optional<double>>> frames = {
        {portraitAt(0), 50.0 / 640},    {portraitAt(0), 50.0 / 640}, {portraitAt(10), 60.0 / 640},
        {portraitAt(360), 410.0 / 640}, {empty, std::nullopt},       {portraitAt(200), 250.0 / 640},
    };
    // The jump from 10 to 360 and the return after an empty frame check that tracking neither
    // sticks to the old place nor keeps a face that left; the 0.04 tolerance is about 26 px.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto faces = detector.detect(frames[i].first);
        if (!frames[i].second) {
            EXPECT_TRUE(faces.empty()) << "frame " << i;
            continue;
        }
        ASSERT_EQ(faces.size(), 1u) << "frame " << i;
        EXPECT_NEAR(faces[0].boundingBox.x, *frames[i].second, 0.04) << "frame " << i;
        expectPlausibleMouth(faces[0]);
    }
}

TEST(CascadeFaceDetectorTest, AFaceThatComesIntoViewIsFoundByTheNextSearchOfTheWholePicture) {
    CascadeFaceDetector detector = defaultDetector();
    ASSERT_EQ(detector.detect(portraitAt(0)).size(), 1u);
    // The second portrait is pasted at 360 onto a canvas that already holds one at 0.
    const cv::Mat both = portraitAt(360, portraitAt(0));
    int calls = 1;
    // While the detector only follows the known face, the newcomer is missed; a search of the
    // whole picture must come within trackedCalls further calls.
    while (detector.detect(both).size() < 2 && calls <= CascadeFaceDetector::trackedCalls) {
        ++calls;
    }
    EXPECT_LE(calls, CascadeFaceDetector::trackedCalls + 1);
    EXPECT_EQ(detector.detect(both).size(), 2u);
}
