#include "vision/SmileScore.h"

#include <gtest/gtest.h>

using namespace vocalyte;
using vision::FaceLandmarks;
using vision::NormalizedPoint;

namespace {

/// An outer-lip contour from the left corner over the upper lip to the right corner and back below.
FaceLandmarks lips(double cornerY) {
    return FaceLandmarks{std::vector<NormalizedPoint>{{0.2, cornerY},
                                                      {0.35, 0.58},
                                                      {0.5, 0.6},
                                                      {0.65, 0.58},
                                                      {0.8, cornerY},
                                                      {0.65, 0.42},
                                                      {0.5, 0.4},
                                                      {0.35, 0.42}}};
}

} // namespace

TEST(SmileScoreTest, LiftOfTheCornersAgainstTheMiddleOfTheContour) {
    const struct {
        const char* name;
        std::optional<FaceLandmarks> landmarks;
        double expected;
    } cases[] = {
        {"corners raised", lips(0.55), (1.0 / 12.0 + 0.02) / 0.24},
        {"corners level with the middle", lips(0.5), 1.0 / 12.0},
        {"corners lowered", lips(0.45), 0.0},
        {"corners far up, clamped", lips(0.75), 1.0},
        {"no landmarks", std::nullopt, 0.0},
        {"no outer-lip contour", FaceLandmarks{}, 0.0},
        {"three points", FaceLandmarks{std::vector<NormalizedPoint>{{0.2, 0.5}, {0.5, 0.6}, {0.8, 0.5}}},
         0.0},
        {"corners 0.00005 apart",
         FaceLandmarks{std::vector<NormalizedPoint>{{0.5, 0.5}, {0.50005, 0.5}, {0.5, 0.6}, {0.50002, 0.4}}},
         0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(smileScore(c.landmarks), c.expected, 1e-12) << c.name;
    }
}

TEST(SmileScoreTest, FirstPointWithTheExtremeXIsTheCorner) {
    // Two points share the smallest x; the first (raised) one is the left corner. With the lower one as
    // corner the lift would be negative.
    const FaceLandmarks landmarks{
        std::vector<NormalizedPoint>{{0.2, 0.6}, {0.5, 0.6}, {0.8, 0.6}, {0.5, 0.4}, {0.2, 0.4}, {0.8, 0.4}}};
    const double width = 0.6;
    const double lift = (0.6 - 0.5) / width;
    EXPECT_NEAR(smileScore(landmarks), (lift + 0.02) / 0.24, 1e-12);
}
