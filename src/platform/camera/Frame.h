#pragma once

#include <opencv2/core/mat.hpp>

namespace vocalyte::camera {

/// One captured frame as the video output delivers it.
struct Frame {
    /// The picture in the output's pixel format; empty when the frame could not be turned into one.
    cv::Mat imageBuffer;
};

} // namespace vocalyte::camera
