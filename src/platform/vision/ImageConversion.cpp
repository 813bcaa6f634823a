/*
 * Converts 8-bit grey, BGR or BGRA images to RGB or to grey, rejecting other depths and channel
 * counts. It also resamples a square region to a fixed side.
 */
#include "platform/vision/ImageConversion.h"

#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace vocalyte::vision {

namespace {

void requireEightBitImage(const cv::Mat& image) {
    if (image.empty() || image.depth() != CV_8U ||
        (image.channels() != 1 && image.channels() != 3 && image.channels() != 4)) {
        throw std::invalid_argument("expected an 8-bit grey, BGR or BGRA image");
    }
}

} // namespace

cv::Mat rgbImage(const cv::Mat& image) {
    requireEightBitImage(image);
    cv::Mat rgb;
    switch (image.channels()) {
    case 1:
        cv::cvtColor(image, rgb, cv::COLOR_GRAY2RGB);
        break;
    case 3:
        cv::cvtColor(image, rgb, cv::COLOR_BGR2RGB);
        break;
    default:
        cv::cvtColor(image, rgb, cv::COLOR_BGRA2RGB);
        break;
    }
    return rgb;
}

cv::Mat greyImage(const cv::Mat& image) {
    requireEightBitImage(image);
    if (image.channels() == 1) {
        // A grey input comes back as the same matrix, sharing its pixels with the caller's image
        // instead of a converted copy.
        return image;
    }
    cv::Mat grey;
    cv::cvtColor(image, grey, image.channels() == 3 ? cv::COLOR_BGR2GRAY : cv::COLOR_BGRA2GRAY);
    return grey;
}

cv::Mat sampleSquare(const cv::Mat& image, const cv::Rect2d& square, int side) {
    const double scale = side / square.width;
    // Maps the square's top-left corner to the origin and its width to side: a square at (80, 0)
    // of width 480 sampled to 112 scales by about 0.233.
    const cv::Matx23d transform(scale, 0.0, -square.x * scale, 0.0, scale, -square.y * scale);
    cv::Mat sampled;
    // Parts of the square that lie beyond the image come out black.
    cv::warpAffine(image, sampled, transform, cv::Size(side, side), cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar::all(0));
    return sampled;
}

} // namespace vocalyte::vision
