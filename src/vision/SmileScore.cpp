/*
 * Measures how far the mouth corners sit from the vertical middle of the outer-lip contour,
 * relative to mouth width, and maps that onto 0 to 1. The corners are the leftmost and rightmost
 * points, and the middle is halfway between the contour's smallest and largest y.
 */
#include "vision/SmileScore.h"

#include <algorithm>
#include <cmath>

namespace vocalyte {

double smileScore(const std::optional<vision::FaceLandmarks>& landmarks) {
    if (!landmarks || !landmarks->outerLips) {
        return 0.0;
    }
    const std::vector<vision::NormalizedPoint>& points = *landmarks->outerLips;
    if (points.size() < 4) {
        return 0.0;
    }
    // The first point with the extreme x is the corner; a later point at the same x does not replace it.
    const vision::NormalizedPoint* left = &points.front();
    const vision::NormalizedPoint* right = &points.front();
    double minY = points.front().y;
    double maxY = points.front().y;
    for (const vision::NormalizedPoint& point : points) {
        if (point.x < left->x) {
            left = &point;
        }
        if (point.x > right->x) {
            right = &point;
        }
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    // The width is the straight-line distance between the corners. Widths at or below 0.0001 count
    // as coincident corners, which avoids dividing by a near-zero value.
    const double width = std::hypot(right->x - left->x, right->y - left->y);
    if (width <= 0.0001) {
        return 0.0;
    }
    const double lift = ((left->y + right->y) / 2.0 - (minY + maxY) / 2.0) / width;
    // The mapping is linear: a lift of −0.02 gives 0 and a lift of 0.22 gives 1. For example, a
    // lift of 0.1 gives (0.12) / 0.24 = 0.5.
    const double score = (lift + 0.02) / 0.24;
    if (score <= 0.0) {
        return 0.0;
    }
    return std::min(score, 1.0);
}

} // namespace vocalyte
