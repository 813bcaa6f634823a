#include "ui/kit/AvatarImage.h"

#include "game/Avatar.h"
#include "support/ImageDifference.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/RenderCache.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <gtest/gtest.h>

namespace vocalyte {
namespace {

struct Placing {
    qreal ratio;
    QPointF origin;
    qreal scale;
    qreal opacity;
};

QImage blackCanvas(qreal ratio) {
    QImage image(QSize(160, 160) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

void drawEmojiText(QPainter& painter, const QRectF& frame, const QString& emoji) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.setFont(fonts::emoji(AvatarImage::emojiSize(emoji, frame.width())));
    painter.setPen(Qt::white);
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, emoji);
}

// The emoji is blitted from a picture drawn once per look; it must come out as the text itself does, at any
// pixel ratio, fraction of a pixel and scale, the first time and from the picture kept.
class AvatarEmoji : public ::testing::TestWithParam<Placing> {};

TEST_P(AvatarEmoji, ComesOutAsTheTextItself) {
    const Placing placing = GetParam();
    const Avatar& avatar = Avatar::all()[3];
    const QRectF frame(12.3, 20.6, 90.0, 90.0);
    auto place = [&](QPainter& painter) {
        painter.translate(placing.origin);
        painter.scale(placing.scale, placing.scale);
        painter.setOpacity(placing.opacity);
    };

    QImage text = blackCanvas(placing.ratio);
    {
        QPainter painter(&text);
        place(painter);
        drawEmojiText(painter, frame, avatar.emoji);
    }
    // The first pass draws the emoji's picture, the second blits it from the cache.
    RenderCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        QImage painted = blackCanvas(placing.ratio);
        {
            QPainter painter(&painted);
            place(painter);
            AvatarImage::paint(painter, cache, frame, avatar, 0.4);
        }
        EXPECT_NE(painted, blackCanvas(placing.ratio));
        EXPECT_LE(testsupport::largestChannelDifference(painted, text), 1) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Placings, AvatarEmoji,
                         ::testing::Values(Placing{1.0, {0, 0}, 1.0, 1.0},
                                           Placing{1.0, {3.4, 7.75}, 1.0, 0.6},
                                           Placing{1.5, {5.0, 3.0}, 1.0, 1.0},
                                           Placing{2.0, {2.25, 1.5}, 1.2, 1.0},
                                           Placing{1.0, {0, 0}, 0.8, 0.5}));

// Inside a window the painter is moved to the widget's place beneath its own transform.
TEST(AvatarEmojiInAWindow, ComesOutWhereTheWidgetIs) {
    RenderCache cache;
    QWidget window;
    window.resize(160, 160);
    auto* image = new AvatarImage(Avatar::all()[3], 90, 0.4, cache, &window);
    image->move(17, 9);
    QImage painted = blackCanvas(1.0);
    window.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);

    QImage text = blackCanvas(1.0);
    {
        QPainter painter(&text);
        drawEmojiText(painter, QRectF(17, 9, 90, 90), Avatar::all()[3].emoji);
    }
    EXPECT_LE(testsupport::largestChannelDifference(painted, text), 1);
}

// A painter that turns cannot blit the picture; the emoji is drawn as text then.
TEST(AvatarEmojiTurned, IsDrawnAsText) {
    RenderCache cache;
    QImage painted = blackCanvas(1.0);
    {
        QPainter painter(&painted);
        painter.translate(80, 80);
        painter.rotate(20);
        AvatarImage::paint(painter, cache, QRectF(-45, -45, 90, 90), Avatar::all()[3], 0.4);
    }
    EXPECT_NE(painted, blackCanvas(1.0));
}

} // namespace
} // namespace vocalyte
