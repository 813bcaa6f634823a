#pragma once

#include "platform/vision/DetectedFace.h"

#include <QString>

#include <opencv2/dnn/dnn.hpp>
#include <string>
#include <vector>

namespace vocalyte::vision {

struct ClassificationObservation {
    std::string identifier;
    float confidence = 0.0f;
};

/// An image classifier model run through OpenCV's dnn module: an ONNX model taking one RGB image of
/// 0..255 values (NCHW, square) and giving one probability per label, described by a JSON file beside it
/// ({"inputWidth": 112, "inputHeight": 112, "labels": [...]}).
class ImageClassifier {
public:
    /// Loads the model and its description; throws std::exception when either cannot be read or they
    /// do not fit together.
    ImageClassifier(const QString& modelPath, const QString& descriptionPath);

    /// Classifies the centre square of `regionOfInterest` (normalised to the image, y up, clipped to it)
    /// of the 32-bit BGRA `image`, scaled to the model's input; observations by descending confidence.
    /// Throws std::exception for an unusable image or an empty region.
    std::vector<ClassificationObservation> classify(const cv::Mat& image,
                                                    const NormalizedRect& regionOfInterest);

private:
    cv::dnn::Net m_net;
    int m_inputSide = 0;
    std::vector<std::string> m_labels;
};

} // namespace vocalyte::vision
