/*
 * Runs an ONNX face landmark model on OpenCV's CPU backend. predict resamples the face box into
 * the square network input, converts it to RGB, runs the net and maps each output pair, a fraction
 * of the box, back to image pixels.
 */
#include "platform/vision/LandmarkNetwork.h"

#include "platform/vision/ImageConversion.h"

#include <stdexcept>

namespace vocalyte::vision {

LandmarkNetwork::LandmarkNetwork(const std::string& modelPath)
    : m_net(cv::dnn::readNetFromONNX(modelPath)) {
    m_net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    m_net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
}

std::array<cv::Point2d, LandmarkNetwork::pointCount> LandmarkNetwork::predict(const cv::Mat& image,
                                                                              const cv::Rect2d& box) {
    // Every output is scaled by the box size, so an empty or negative box is refused before any
    // sampling.
    if (box.width <= 0.0 || box.height <= 0.0) {
        throw std::invalid_argument("empty face box");
    }
    const cv::Mat crop = rgbImage(sampleSquare(image, box, inputSide));
    m_net.setInput(cv::dnn::blobFromImage(crop));
    const cv::Mat output = m_net.forward();
    // The net must give one x and one y per point, 68 × 2 = 136 values.
    if (output.total() != pointCount * 2) {
        throw std::runtime_error("the landmark model gave an output of unexpected size");
    }
    const float* values = output.ptr<float>();
    std::array<cv::Point2d, pointCount> points;
    for (std::size_t i = 0; i < pointCount; ++i) {
        // Example: box.x = 100, box.width = 200 and an output of 0.25 give x = 100 + 0.25 × 200 =
        // 150.
        points[i] = {box.x + values[2 * i] * box.width, box.y + values[2 * i + 1] * box.height};
    }
    return points;
}

} // namespace vocalyte::vision
