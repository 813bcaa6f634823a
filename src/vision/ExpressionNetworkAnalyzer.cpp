/*
 * Loads the emotion classifier model and its description from the resources once, at construction,
 * and then classifies one padded face region per call. `analyze` widens the face box with
 * `paddedRegion` and runs the classifier while holding `m_modelInUse`, so frames from concurrent
 * callers run one after another. It then passes the observations to `readingFor`, which lowercases
 * each label and looks it up in `m_labelMap`, where several labels can share one emotion. Unmapped
 * labels are dropped, and a frame with no mapped label at all gives a neutral reading.
 */
#include "vision/ExpressionNetworkAnalyzer.h"

#include <algorithm>

namespace vocalyte {

namespace {

// The model path is required: without it, `modelNotFound` is thrown before any `ImageClassifier`
// is built.
vision::ImageClassifier loadModel(const files::Resources& resources) {
    const auto model = resources.path(u"VocalyteEmotionClassifier", u"onnx");
    if (!model) {
        throw ExpressionNetworkAnalyzer::AnalyzerError(
            ExpressionNetworkAnalyzer::AnalyzerError::Code::modelNotFound);
    }
    // A missing description is a broken model rather than a missing one: the loader reports it.
    const QString description = resources.path(u"VocalyteEmotionClassifier", u"json").value_or(QString());
    return vision::ImageClassifier(*model, description);
}

} // namespace

ExpressionNetworkAnalyzer::AnalyzerError::AnalyzerError(Code code)
    : std::runtime_error("the emotion classifier model was not found")
    , m_code(code) {}

ExpressionNetworkAnalyzer::ExpressionNetworkAnalyzer(const files::Resources& resources)
    : m_model(loadModel(resources))
    , m_labelMap{
          {QStringLiteral("happy"), Emotion::happy},
          {QStringLiteral("joy"), Emotion::happy},
          {QStringLiteral("sad"), Emotion::sad},
          {QStringLiteral("angry"), Emotion::energetic},
          {QStringLiteral("energetic"), Emotion::energetic},
          {QStringLiteral("passionate"), Emotion::energetic},
          {QStringLiteral("neutral"), Emotion::neutral},
      } {}

EmotionReading ExpressionNetworkAnalyzer::analyze(const cv::Mat& frame, const vision::DetectedFace& face) {
    const std::lock_guard lock(m_modelInUse);
    return readingFor(m_model.classify(frame, paddedRegion(face.boundingBox)));
}

vision::NormalizedRect ExpressionNetworkAnalyzer::paddedRegion(const vision::NormalizedRect& box,
                                                               double pad) {
    // Example with pad 0.25: a box with x 0.8 and width 0.2 grows to x 0.75 and width 0.3. The far
    // edge then limits the width to 1 − 0.75 = 0.25.
    const double grownX = box.x - pad * box.width;
    const double grownY = box.y - pad * box.height;
    const double grownWidth = box.width * (1.0 + 2.0 * pad);
    const double grownHeight = box.height * (1.0 + 2.0 * pad);
    // A region clipped at the left or bottom keeps its grown size; only the far edge limits it.
    const double x = std::max(grownX, 0.0);
    const double y = std::max(grownY, 0.0);
    return {x, y, std::min(grownWidth, 1.0 - x), std::min(grownHeight, 1.0 - y)};
}

EmotionReading ExpressionNetworkAnalyzer::readingFor(
    const std::vector<vision::ClassificationObservation>& observations) const {
    std::map<Emotion, double> scores;
    for (const vision::ClassificationObservation& observation : observations) {
        // Labels are lowercased before the lookup, so "Happy" and "JOY" both count as happy.
        const auto found = m_labelMap.constFind(QString::fromStdString(observation.identifier).toLower());
        if (found != m_labelMap.cend()) {
            // Confidences of labels that share an emotion add up: "angry" 0.3 and "energetic" 0.2
            // give energetic 0.5. The sums are not rescaled here.
            scores[*found] += static_cast<double>(observation.confidence);
        }
    }
    if (scores.empty()) {
        // The neutral fallback carries a confidence of 1 for neutral only.
        return EmotionReading{Emotion::neutral, {{Emotion::neutral, 1.0}}, true, 0.0};
    }
    return EmotionReading{dominantEmotion(scores), scores, true, 0.0};
}

} // namespace vocalyte
