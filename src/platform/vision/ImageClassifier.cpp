/*
 * Runs an ONNX image classifier described by a JSON file giving the input size and the labels.
 * Construction reads the description, loads the network for the CPU and classifies a blank probe,
 * so a mismatched model throws there rather than on a frame. classify clips the region, takes its
 * centre square, resamples it to the input side as RGB and runs the network. It pairs each output
 * value with the label at the same index and returns them most confident first.
 */
#include "platform/vision/ImageClassifier.h"

#include "platform/vision/ImageConversion.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <stdexcept>

namespace vocalyte::vision {

ImageClassifier::ImageClassifier(const QString& modelPath, const QString& descriptionPath) {
    QFile file(descriptionPath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the classifier description " + descriptionPath.toStdString());
    }
    const QJsonObject description = QJsonDocument::fromJson(file.readAll()).object();
    // Unreadable JSON or a missing key reads as 0 or an empty list, which the check below rejects.
    m_inputSide = description.value(u"inputWidth").toInt();
    for (const QJsonValue& label : description.value(u"labels").toArray()) {
        m_labels.push_back(label.toString().toStdString());
    }
    if (m_inputSide <= 0 || description.value(u"inputHeight").toInt() != m_inputSide || m_labels.empty()) {
        throw std::runtime_error("the classifier description lacks a square input size or labels");
    }
    m_net = cv::dnn::readNetFromONNX(modelPath.toStdString());
    m_net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    m_net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
    // Run once so that a model whose outputs do not match the labels fails here rather than per frame.
    const cv::Mat probe(m_inputSide, m_inputSide, CV_8UC4, cv::Scalar::all(0));
    classify(probe, {0.0, 0.0, 1.0, 1.0});
}

std::vector<ClassificationObservation> ImageClassifier::classify(const cv::Mat& image,
                                                                 const NormalizedRect& regionOfInterest) {
    if (image.empty()) {
        throw std::invalid_argument("empty image");
    }
    const double left = std::max(regionOfInterest.x, 0.0);
    const double bottom = std::max(regionOfInterest.y, 0.0);
    const double right = std::min(regionOfInterest.x + regionOfInterest.width, 1.0);
    const double top = std::min(regionOfInterest.y + regionOfInterest.height, 1.0);
    // Clipping comes first: a region at x 0.8 with width 0.4 is cut off at right 1.0, so it spans
    // 0.2 of the image's columns.
    const double width = (right - left) * image.cols;
    const double height = (top - bottom) * image.rows;
    if (width < 1.0 || height < 1.0) {
        throw std::invalid_argument("the region of interest holds no pixel");
    }
    // Centre crop: the largest square in the middle of the region (image rows run top-down).
    const double side = std::min(width, height);
    const double x = left * image.cols + (width - side) / 2.0;
    // For a whole 640 by 480 image, side is 480, x is 80 and y is 0; taking 1 - top turns the y-up
    // region into top-down rows.
    const double y = (1.0 - top) * image.rows + (height - side) / 2.0;
    const cv::Mat input = rgbImage(sampleSquare(image, {x, y, side, side}, m_inputSide));

    // The blob keeps the 0..255 values and the RGB order the model takes, with no scaling or
    // channel swap.
    m_net.setInput(cv::dnn::blobFromImage(input));
    const cv::Mat output = m_net.forward();
    if (output.total() != m_labels.size()) {
        throw std::runtime_error("the classifier gave an output of unexpected size");
    }
    std::vector<ClassificationObservation> observations;
    observations.reserve(m_labels.size());
    const float* values = output.ptr<float>();
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        observations.push_back({m_labels[i], values[i]});
    }
    // The stable sort keeps labels of equal confidence in their description order.
    std::stable_sort(observations.begin(), observations.end(),
                     [](const auto& a, const auto& b) { return a.confidence > b.confidence; });
    return observations;
}

} // namespace vocalyte::vision
