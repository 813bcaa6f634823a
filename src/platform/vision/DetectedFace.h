#pragma once

#include <optional>
#include <vector>

namespace vocalyte::vision {

/// A point in coordinates normalised to some rectangle: 0 to 1, origin at the lower left, y pointing up.
struct NormalizedPoint {
    double x = 0.0;
    double y = 0.0;
};

/// A rectangle normalised to the image: 0 to 1, origin at the lower left, y pointing up.
struct NormalizedRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct FaceLandmarks {
    /// Landmarks 48 to 59 of the 68-point layout, normalised to the face's bounding box, in contour order
    /// (from the left mouth corner along the upper lip, then back along the lower lip).
    std::optional<std::vector<NormalizedPoint>> outerLips;
};

/// One face found in an image.
struct DetectedFace {
    NormalizedRect boundingBox;
    std::optional<FaceLandmarks> landmarks;
};

} // namespace vocalyte::vision
