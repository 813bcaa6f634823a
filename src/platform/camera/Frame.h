#pragma once

#include <opencv2/core/mat.hpp>

namespace vocalyte::camera {

/// One camera frame as the capture hands it on.
struct Frame {
    /// The picture as 32-bit BGRA; empty when the device gave something that cannot be turned into it.
    cv::Mat image;
};

/// `image` as 32-bit BGRA, sharing its pixels when it already is; empty unless it is an 8- or 16-bit
/// image with one, three or four channels.
cv::Mat toBgra(const cv::Mat& image);

} // namespace vocalyte::camera
