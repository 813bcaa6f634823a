/*
 * Compares the converted landmark and expression models with reference outputs stored in a JSON
 * fixture, one entry per test image. Each entry names its input picture, holds 136 landmark
 * coordinates scaled to the 112 px image, and maps each expression label to its confidence.
 */
#include "platform/files/Resources.h"
#include "platform/vision/ImageClassifier.h"
#include "platform/vision/LandmarkNetwork.h"
#include "support/ProgramResources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using namespace vocalyte;

namespace {

const QString modelFixtures = QStringLiteral(VOCALYTE_TEST_FIXTURES_DIR "/models/");

QJsonArray references() {
    QFile file(modelFixtures + QStringLiteral("faceapi_reference.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // A missing file or invalid JSON gives an empty array, so the loops below would check nothing;
    // the open expectation is what reports a missing file.
    return QJsonDocument::fromJson(file.readAll()).array();
}

cv::Mat bgraImage(const QString& name) {
    const cv::Mat bgr = cv::imread((modelFixtures + name).toStdString(), cv::IMREAD_COLOR);
    EXPECT_FALSE(bgr.empty()) << name.toStdString();
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    return bgra;
}

QString resource(const char16_t* name, const char16_t* extension) {
    const auto path = vocalyte::testsupport::programResources().path(name, extension);
    EXPECT_TRUE(path.has_value()) << "the build has not converted the models";
    return path.value_or(QString());
}

} // namespace

// The references were computed once by face-api's own TF.js networks on the same images; a conversion
// that gets a layout, padding or quantisation detail wrong moves these outputs far beyond the tolerance.
TEST(ModelConversionTest, LandmarkNetworkMatchesTheOriginal) {
    vision::LandmarkNetwork network(resource(u"FaceLandmarks68", u"onnx").toStdString());
    for (const QJsonValue& reference : references()) {
        const QJsonObject object = reference.toObject();
        const QString input = object.value(u"input").toString();
        // The box covers the whole 112 by 112 image in pixels, so points come back in pixels and
        // are divided by 112 to match the reference.
        const auto points = network.predict(bgraImage(input), {0.0, 0.0, 112.0, 112.0});
        const QJsonArray expected = object.value(u"landmarks").toArray();
        // The 136 values are 68 x, y pairs, read as expected[2i] and expected[2i + 1].
        ASSERT_EQ(expected.size(), 136);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A tolerance of 1e-4 is about 0.01 px on the 112 px image.
            EXPECT_NEAR(points[i].x / 112.0, expected[2 * i].toDouble(), 1e-4)
                << input.toStdString() << " point " << i;
            EXPECT_NEAR(points[i].y / 112.0, expected[2 * i + 1].toDouble(), 1e-4)
                << input.toStdString() << " point " << i;
        }
    }
}

TEST(ModelConversionTest, ExpressionClassifierMatchesTheOriginal) {
    vision::ImageClassifier classifier(resource(u"VocalyteEmotionClassifier", u"onnx"),
                                       resource(u"VocalyteEmotionClassifier", u"json"));
    for (const QJsonValue& reference : references()) {
        const QJsonObject object = reference.toObject();
        const QString input = object.value(u"input").toString();
        // Unlike the landmark box, the classifier takes a normalised region, where 0, 0, 1, 1 is
        // the whole image.
        const auto observations = classifier.classify(bgraImage(input), {0.0, 0.0, 1.0, 1.0});
        const QJsonObject expected = object.value(u"expressions").toObject();
        ASSERT_EQ(observations.size(), 7u);
        for (const auto& observation : observations) {
            const QString label = QString::fromStdString(observation.identifier);
            // Each label the classifier returns must appear in the reference before its confidence
            // is compared.
            ASSERT_TRUE(expected.contains(label)) << observation.identifier;
            EXPECT_NEAR(observation.confidence, expected.value(label).toDouble(), 1e-5)
                << input.toStdString() << " " << observation.identifier;
        }
        // Observations come ordered from most to least confident.
        EXPECT_TRUE(std::is_sorted(observations.begin(), observations.end(),
                                   [](const auto& a, const auto& b) { return a.confidence > b.confidence; }));
    }
}
