/*
 * Converts device images to 8-bit BGRA, scaling 16-bit samples down and adding an opaque alpha
 * channel to gray or BGR pictures.
 */
#include "platform/camera/Frame.h"

#include <opencv2/imgproc.hpp>

namespace vocalyte::camera {

cv::Mat toBgra(const cv::Mat& image) {
    cv::Mat eightBit;
    if (image.empty()) {
        return {};
    }
    if (image.depth() == CV_8U) {
        eightBit = image;
    } else if (image.depth() == CV_16U) {
        // Dividing by 257 maps 16 bits onto 8 exactly: 65535 becomes 255, 514 becomes 2.
        image.convertTo(eightBit, CV_8U, 1.0 / 257.0);
    } else {
        return {};
    }
    cv::Mat bgra;
    switch (eightBit.channels()) {
    case 1:
        cv::cvtColor(eightBit, bgra, cv::COLOR_GRAY2BGRA);
        return bgra;
    case 3:
        cv::cvtColor(eightBit, bgra, cv::COLOR_BGR2BGRA);
        return bgra;
    case 4:
        return eightBit;
    default:
        return {};
    }
}

} // namespace vocalyte::camera
