#include "ui/kit/OpaqueArea.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// A clear picture 64 × 64 with a square of `fill` from (8, 8) to (56, 56).
QImage squareOn(const QColor& fill) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(8, 8, 48, 48), fill);
    return image;
}

TEST(OpaqueArea, ClaimsOnlyWhatTheOpaquePixelsCoverWithARingToSpare) {
    const QRegion area = opaqueArea(squareOn(Qt::red), QRectF(0, 0, 64, 64));
    EXPECT_FALSE(area.isEmpty());
    EXPECT_TRUE((area - QRegion(9, 9, 46, 46)).isEmpty());
    EXPECT_TRUE(area.contains(QPoint(32, 32)));
}

TEST(OpaqueArea, ClaimsNothingOfATranslucentPicture) {
    EXPECT_TRUE(opaqueArea(squareOn(QColor(255, 0, 0, 254)), QRectF(0, 0, 64, 64)).isEmpty());
}

TEST(OpaqueArea, FollowsThePictureIntoItsTarget) {
    // Drawn at twice the size and moved: the covered points move and grow with it.
    const QRegion area = opaqueArea(squareOn(Qt::red), QRectF(100.5, 50, 128, 128));
    EXPECT_TRUE((area - QRegion(100 + 18, 50 + 18, 92, 92)).isEmpty());
    EXPECT_TRUE(area.contains(QPoint(164, 114)));
    EXPECT_FALSE(area.contains(QPoint(32, 32)));
}

} // namespace
} // namespace vocalyte
