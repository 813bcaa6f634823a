#pragma once

#include "platform/vision/DetectedFace.h"

#include <optional>

namespace vocalyte {

/// How far the mouth corners are raised against the middle of the outer-lip contour, from 0 to 1.
/// 0 without landmarks, without a lip contour, with fewer than 4 points or with corners that coincide.
double smileScore(const std::optional<vision::FaceLandmarks>& landmarks);

} // namespace vocalyte
