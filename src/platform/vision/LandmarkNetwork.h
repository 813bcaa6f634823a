#pragma once

#include <array>
#include <opencv2/core/types.hpp>
#include <opencv2/dnn/dnn.hpp>
#include <string>

namespace vocalyte::vision {

/// The 68-point face landmark network (ONNX, 112 x 112 RGB input, 136 outputs as fractions of the input).
class LandmarkNetwork {
public:
    static constexpr int inputSide = 112;
    static constexpr std::size_t pointCount = 68;

    /// Loads the model; throws std::exception when it cannot be read.
    explicit LandmarkNetwork(const std::string& modelPath);

    /// The landmarks of the face in the square `box` (pixels of `image`; parts outside the image read as
    /// black), in pixels of `image` with y pointing down. Throws std::exception for an unusable image.
    std::array<cv::Point2d, pointCount> predict(const cv::Mat& image, const cv::Rect2d& box);

private:
    cv::dnn::Net m_net;
};

} // namespace vocalyte::vision
