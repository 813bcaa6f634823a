/*
 * Checks the symbol kit against the list of names the screens draw. Each listed name renders
 * through a render cache into a 32-pixel image whose fully opaque pixels are all the requested
 * tint. The kit's name table must hold exactly as many names as the list. An unknown name draws
 * nothing and has no icon, and a symbol drawn into a wide box sits as a square centred in it. The
 * tests share no state; each builds its own cache.
 */
#include "ui/kit/Symbols.h"

#include "ui/kit/RenderCache.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

// Every symbol the screens draw, and those the kit picks where the screens leave the choice open.
const char* const screenSymbols[] = {
    "arrow.right.square",
    "character.bubble",
    "checkmark.circle.fill",
    "chevron.backward",
    "chevron.left",
    "chevron.right",
    "cloud.rain.fill",
    "exclamationmark.triangle.fill",
    "face.dashed",
    "face.smiling.inverse",
    "guitars",
    "house.fill",
    "list.bullet.rectangle.portrait",
    "magnifyingglass",
    "music.note",
    "music.note.list",
    "pause.fill",
    "pencil",
    "play.fill",
    "plus.circle",
    "safari",
    "slider.horizontal.3",
    "square.and.arrow.up.fill",
    "star",
    "star.fill",
    "text.badge.plus",
    "text.quote",
    "trophy.fill",
    "xmark",
    "xmark.circle.fill",
    "eye.slash",
    "bolt.fill",
    "stop.fill",
};

// Only fully opaque pixels are held to the tint, so anti-aliased edges with partial alpha may
// blend freely; requiring more than 10 opaque pixels out of 32 × 32 fails a symbol that renders
// almost empty.
TEST(Symbols, EveryScreenSymbolDrawsInItsTint) {
    RenderCache cache;
    for (const char* name : screenSymbols) {
        SCOPED_TRACE(name);
        const QImage image = symbols::rendered(cache, QString::fromLatin1(name), 32, QColor(255, 0, 0));
        ASSERT_FALSE(image.isNull());
        int inked = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++inked;
                    EXPECT_EQ(pixel, QColor(255, 0, 0));
                }
            }
        }
        EXPECT_GT(inked, 10);
    }
}

TEST(Symbols, TableHoldsNoNameTheScreensDoNotUse) {
    // Only counts are compared: with the first test showing that every listed name renders, and
    // the list holding no duplicates, an equal count leaves no room for a table name outside the
    // list.
    EXPECT_EQ(symbols::names().size(), static_cast<qsizetype>(std::size(screenSymbols)));
}

TEST(Symbols, UnknownNameDrawsNothing) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Copies of a QImage share pixels until one is painted on, so this copy keeps the transparent
    // picture to compare against.
    QImage untouched = image;
    RenderCache cache;
    {
        // The painter lives only inside this block, so its drawing is finished before the image is
        // compared.
        QPainter painter(&image);
        EXPECT_FALSE(symbols::draw(painter, cache, u"no.such.symbol", QRectF(0, 0, 20, 20), Qt::white));
    }
    EXPECT_EQ(image, untouched);
    EXPECT_FALSE(symbols::iconFor(u"no.such.symbol").has_value());
}

TEST(Symbols, DrawsCentredInItsBoxAtAnySize) {
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    RenderCache cache;
    {
        QPainter painter(&image);
        EXPECT_TRUE(symbols::draw(painter, cache, u"stop.fill", QRectF(0, 0, 60, 30), Qt::white));
    }
    // A square of side 30 in the middle: the filled stop mark covers its centre, the sides stay clear.
    EXPECT_EQ(image.pixelColor(30, 15).alpha(), 255);
    EXPECT_EQ(image.pixelColor(5, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(55, 15).alpha(), 0);
}

} // namespace
} // namespace vocalyte
