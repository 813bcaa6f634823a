/*
 * Tests which part of a picture the image classifier reads, using the expression model on one 112
 * px face. The classifier reads a region's centre square, and regions use y pointing up. Regions
 * are clipped to the image, and those left empty by clipping are rejected. The same pixels must
 * give the same confidences to within 1e-6.
 */
#include "platform/vision/ImageClassifier.h"

#include "platform/files/Resources.h"
#include "support/ProgramResources.h"

#include <gtest/gtest.h>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace vocalyte;
using vision::NormalizedRect;

namespace {

vision::ImageClassifier expressionClassifier() {
    const auto& resources = vocalyte::testsupport::programResources();
    return vision::ImageClassifier(resources.path(u"VocalyteEmotionClassifier", u"onnx").value_or(QString()),
                                   resources.path(u"VocalyteEmotionClassifier", u"json").value_or(QString()));
}

cv::Mat face() {
    const cv::Mat bgr =
        cv::imread(VOCALYTE_TEST_FIXTURES_DIR "/models/face_112_upside_down.ppm", cv::IMREAD_COLOR);
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

// Keyed by label, so results compare regardless of their order.
std::map<std::string, float> confidences(const std::vector<vision::ClassificationObservation>& observations) {
    std::map<std::string, float> byLabel;
    for (const auto& observation : observations) {
        byLabel[observation.identifier] = observation.confidence;
    }
    return byLabel;
}

void expectSame(const std::map<std::string, float>& actual, const std::map<std::string, float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [label, confidence] : expected) {
        EXPECT_NEAR(actual.at(label), confidence, 1e-6) << label;
    }
}

} // namespace

TEST(ImageClassifierTest, ClassifiesTheCentreSquareOfTheRegionWithYPointingUp) {
    vision::ImageClassifier classifier = expressionClassifier();
    const cv::Mat picture = face();
    const auto expected = confidences(classifier.classify(picture, {0, 0, 1, 1}));

    // The face in the middle of a wide picture with other things on both sides: the centre crop of the
    // whole picture is the face.
    cv::Mat wide(112, 336, CV_8UC4);
    // Random noise fills both sides, so a crop that took in any of it would change the
    // confidences.
    cv::randu(wide, cv::Scalar::all(0), cv::Scalar::all(255));
    // The 336 by 112 picture's centre square spans x 112 to 224, exactly where the face is pasted.
    picture.copyTo(wide(cv::Rect(112, 0, 112, 112)));
    expectSame(confidences(classifier.classify(wide, {0, 0, 1, 1})), expected);

    // The face in the upper half of a tall picture: with y pointing up that is the region from 0.5 to 1.
    cv::Mat tall(224, 112, CV_8UC4, cv::Scalar::all(0));
    picture.copyTo(tall(cv::Rect(0, 0, 112, 112)));
    expectSame(confidences(classifier.classify(tall, {0, 0.5, 1, 0.5})), expected);
}

TEST(ImageClassifierTest, RegionsAreClippedToTheImage) {
    vision::ImageClassifier classifier = expressionClassifier();
    const cv::Mat picture = face();
    // x -0.5 to 0.5 and y 0.8 to 1.4 clip to x 0 to 0.5 and y 0.8 to 1, which still has area, so
    // all seven labels come back.
    EXPECT_EQ(classifier.classify(picture, {-0.5, 0.8, 1.0, 0.6}).size(), 7u);
    for (const NormalizedRect& outside :
         {NormalizedRect{1.2, 0.0, 0.3, 0.3}, NormalizedRect{0.2, 0.2, 0.0, 0.5},
          NormalizedRect{0.0, -0.9, 1.0, 0.5}}) {
        EXPECT_THROW(classifier.classify(picture, outside), std::invalid_argument);
    }
    EXPECT_THROW(classifier.classify(cv::Mat(), {0, 0, 1, 1}), std::invalid_argument);
}
