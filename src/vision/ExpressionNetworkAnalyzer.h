#pragma once

#include "platform/files/Resources.h"
#include "platform/vision/ImageClassifier.h"
#include "vision/EmotionAnalyzing.h"

#include <QHash>
#include <QString>

#include <mutex>
#include <stdexcept>

namespace vocalyte {

/// Classifies the expression with the image classifier model "VocalyteEmotionClassifier" over the face
/// region of the frame. One analyzer serves the cameras of every window: their frame threads take turns.
class ExpressionNetworkAnalyzer final : public EmotionAnalyzing {
public:
    class AnalyzerError : public std::runtime_error {
    public:
        enum class Code { modelNotFound };

        explicit AnalyzerError(Code code);
        Code code() const { return m_code; }

    private:
        Code m_code;
    };

    /// Loads the model from `resources`. Throws AnalyzerError (modelNotFound) when the resource is missing,
    /// and std::exception when it cannot be loaded.
    explicit ExpressionNetworkAnalyzer(const files::Resources& resources);

    /// Runs on a camera's frame thread; waits while another camera's frame is classified. Throws
    /// std::exception when the classification fails.
    EmotionReading analyze(const cv::Mat& frame, const vision::DetectedFace& face) override;

    /// `box` grown by `pad` times its size on every side, then clipped at the left and bottom edges of the
    /// image and limited by the right and top edges.
    static vision::NormalizedRect paddedRegion(const vision::NormalizedRect& box, double pad = 0.25);

    /// The result for classifier observations: scores of labels that map to one emotion add up; labels
    /// outside the map are ignored; with no mapped label at all, neutral.
    EmotionReading readingFor(const std::vector<vision::ClassificationObservation>& observations) const;

private:
    /// The network keeps its intermediate results in itself, so one frame runs through it at a time.
    std::mutex m_modelInUse;
    vision::ImageClassifier m_model;
    QHash<QString, Emotion> m_labelMap;
};

} // namespace vocalyte
