/*
 * Tests the emotion analyzers and chooseEmotionAnalyzer: the padded face region the network
 * analyzer crops, how classifier labels become emotion confidences, the readings the landmark
 * placeholder derives from the face box alone, and the fallback to the placeholder when the model
 * files are missing or broken. ModelFolder copies the program's converted model and its
 * description into a temporary folder, so that a case can delete or overwrite them without
 * touching the originals.
 */
#include "support/ProgramResources.h"
#include "vision/EmotionAnalyzerChoice.h"
#include "vision/ExpressionNetworkAnalyzer.h"
#include "vision/LandmarkEmotionAnalyzer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vocalyte;
using vision::ClassificationObservation;
using vision::NormalizedRect;

namespace {

// A face with no landmarks, for analyzers that use only the box.
vision::DetectedFace faceAt(NormalizedRect box) {
    return vision::DetectedFace{box, std::nullopt};
}

// The padded values come from double arithmetic, so each field is compared within 1e-12.
void expectRect(const NormalizedRect& actual, const NormalizedRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.width, expected.width, 1e-12);
    EXPECT_NEAR(actual.height, expected.height, 1e-12);
}

/// Resources over the program's converted model files, copied so that a test can break them.
class ModelFolder {
public:
    // A missing source records a failure but does not stop, so later cases still report.
    ModelFolder() {
        for (const QString& extension : {QStringLiteral("onnx"), QStringLiteral("json")}) {
            const auto source =
                vocalyte::testsupport::programResources().path(u"VocalyteEmotionClassifier", extension);
            EXPECT_TRUE(source.has_value()) << "the build has not converted the classifier";
            if (source) {
                QFile::copy(*source, path(extension));
            }
        }
    }
    QString path(const QString& extension) const {
        return m_dir.filePath(QStringLiteral("VocalyteEmotionClassifier.") + extension);
    }
    // Resources searching only the temporary folder, so the analyzer sees the copies, damaged or
    // not.
    files::Resources resources() const { return files::Resources({m_dir.path()}); }

private:
    QTemporaryDir m_dir;
};

std::unique_ptr<ExpressionNetworkAnalyzer> analyzerFor(const ModelFolder& folder) {
    return std::make_unique<ExpressionNetworkAnalyzer>(folder.resources());
}

} // namespace

// Worked from the cases: the box grows by a quarter of its size on each side, 0.3 and 0.4 becoming
// 0.2 and 0.6; x 0.05 gives 0 with width 0.6 kept; x 0.7 with width 0.4 gives 0.6, and its width
// is cut to 0.4 so the region ends at 1.
TEST(EmotionAnalyzerTest, PaddedRegionGrowsAndStaysInTheImage) {
    const struct {
        NormalizedRect box;
        NormalizedRect expected;
    } cases[] = {
        {{0.3, 0.3, 0.4, 0.4}, {0.2, 0.2, 0.6, 0.6}},
        // Clipped at the left and bottom: the size is not reduced by the part cut off.
        {{0.05, 0.2, 0.4, 0.6}, {0.0, 0.05, 0.6, 0.9}},
        // Limited by the right edge.
        {{0.7, 0.5, 0.4, 0.4}, {0.6, 0.4, 0.4, 0.6}},
        {{0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0}},
    };
    for (const auto& c : cases) {
        expectRect(ExpressionNetworkAnalyzer::paddedRegion(c.box), c.expected);
    }
}

TEST(EmotionAnalyzerTest, LabelsAreLowerCasedAndScoresOfOneEmotionAddUp) {
    ModelFolder folder;
    // Construction needs the intact model files, although readingFor only maps the observations
    // passed to it.
    const auto analyzer = analyzerFor(folder);
    const struct {
        const char* name;
        std::vector<ClassificationObservation> observations;
        std::map<Emotion, double> confidences;
        Emotion dominant;
    } cases[] = {
        {"happy and joy", {{"Happy", 0.5f}, {"joy", 0.25f}}, {{Emotion::happy, 0.75}}, Emotion::happy},
        {"unmapped label ignored",
         {{"surprise", 0.5f}, {"angry", 0.25f}, {"passionate", 0.125f}},
         {{Emotion::energetic, 0.375}},
         Emotion::energetic},
        {"no results", {}, {{Emotion::neutral, 1.0}}, Emotion::neutral},
        {"only unmapped labels", {{"fearful", 0.9f}}, {{Emotion::neutral, 1.0}}, Emotion::neutral},
        {"several emotions",
         {{"sad", 0.25f}, {"NEUTRAL", 0.5f}, {"energetic", 0.125f}},
         {{Emotion::sad, 0.25}, {Emotion::neutral, 0.5}, {Emotion::energetic, 0.125}},
         Emotion::neutral},
    };
    for (const auto& c : cases) {
        const EmotionReading reading = analyzer->readingFor(c.observations);
        EXPECT_EQ(reading.confidences, c.confidences) << c.name;
        EXPECT_EQ(reading.dominant, c.dominant) << c.name;
        EXPECT_TRUE(reading.faceDetected) << c.name;
        EXPECT_EQ(reading.smile, 0.0) << c.name;
    }
}

TEST(EmotionAnalyzerTest, PlaceholderReadsHeightAndOffCentre) {
    LandmarkEmotionAnalyzer analyzer;
    // An empty image: the placeholder reads only the face box.
    const cv::Mat noImage;
    const EmotionReading reading = analyzer.analyze(noImage, faceAt({0.4, 0.1, 0.4, 0.4}));
    // The four values are sevenths adding up to 1, with neutral the largest.
    EXPECT_NEAR(reading.confidences.at(Emotion::energetic), 2.0 / 7.0, 1e-12);
    EXPECT_NEAR(reading.confidences.at(Emotion::neutral), 3.0 / 7.0, 1e-12);
    EXPECT_NEAR(reading.confidences.at(Emotion::sad), 1.0 / 7.0, 1e-12);
    EXPECT_NEAR(reading.confidences.at(Emotion::happy), 1.0 / 7.0, 1e-12);
    EXPECT_EQ(reading.dominant, Emotion::neutral);
    EXPECT_TRUE(reading.faceDetected);
    EXPECT_EQ(reading.smile, 0.0);

    // A box reaching past the image edges drives neutral to 0 and splits the rest evenly between
    // energetic and happy.
    const EmotionReading tall = analyzer.analyze(noImage, faceAt({0.0, -0.1, 1.0, 1.3}));
    EXPECT_EQ(tall.confidences.at(Emotion::neutral), 0.0);
    EXPECT_EQ(tall.confidences.at(Emotion::energetic), 0.5);
    EXPECT_EQ(tall.confidences.at(Emotion::happy), 0.5);
}

TEST(EmotionAnalyzerTest, ChoiceFallsBackToThePlaceholderWhenTheModelIsMissingOrBroken) {
    const struct {
        const char* name;
        std::function<void(const ModelFolder&)> damage;
        bool modelBased;
    } cases[] = {
        {"intact", [](const ModelFolder&) {}, true},
        {"model removed", [](const ModelFolder& f) { QFile::remove(f.path(QStringLiteral("onnx"))); }, false},
        {"description removed", [](const ModelFolder& f) { QFile::remove(f.path(QStringLiteral("json"))); },
         false},
        {"model corrupt",
         [](const ModelFolder& f) {
             QFile file(f.path(QStringLiteral("onnx")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("not a model");
         },
         false},
        {"labels do not fit the model",
         [](const ModelFolder& f) {
             QFile file(f.path(QStringLiteral("json")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Valid JSON, but with only two labels it does not fit the model, so the model-based
             // analyzer must be refused.
             file.write(R"({"inputWidth": 112, "inputHeight": 112, "labels": ["happy", "sad"]})");
         },
         false},
    };
    for (const auto& c : cases) {
        ModelFolder folder;
        c.damage(folder);
        const auto analyzer = chooseEmotionAnalyzer(folder.resources());
        // Exactly one of the two analyzer types must come back in each case.
        EXPECT_EQ(dynamic_cast<ExpressionNetworkAnalyzer*>(analyzer.get()) != nullptr, c.modelBased)
            << c.name;
        EXPECT_EQ(dynamic_cast<LandmarkEmotionAnalyzer*>(analyzer.get()) != nullptr, !c.modelBased) << c.name;
    }
}

TEST(EmotionAnalyzerTest, MissingModelIsModelNotFound) {
    QTemporaryDir empty;
    try {
        // Built directly, the analyzer throws modelNotFound instead of falling back; falling back
        // is left to chooseEmotionAnalyzer.
        ExpressionNetworkAnalyzer analyzer{files::Resources({empty.path()})};
        FAIL() << "created without a model";
    } catch (const ExpressionNetworkAnalyzer::AnalyzerError& error) {
        EXPECT_EQ(error.code(), ExpressionNetworkAnalyzer::AnalyzerError::Code::modelNotFound);
    }
}
