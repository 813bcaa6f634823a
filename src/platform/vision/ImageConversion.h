#pragma once

#include <opencv2/core/mat.hpp>

namespace vocalyte::vision {

/// Converts an 8-bit grey, BGR or BGRA image to RGB; throws std::invalid_argument for any other kind.
cv::Mat rgbImage(const cv::Mat& image);
/// Converts an 8-bit grey, BGR or BGRA image to grey; throws std::invalid_argument for any other kind.
cv::Mat greyImage(const cv::Mat& image);

/// Samples `square` (pixels, may reach outside the image, which reads as black) of `image` into a
/// side x side image with bilinear interpolation.
cv::Mat sampleSquare(const cv::Mat& image, const cv::Rect2d& square, int side);

} // namespace vocalyte::vision
