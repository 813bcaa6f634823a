/*
 * Checks the bundled fonts and emoji avatars against what Qt really resolves. Each named face must
 * map to its family and weight and cover basic letters and digits, and text styles must have fixed
 * pixel sizes. Unknown names must fall back to the system family. Each avatar emoji must shape to
 * a single colour glyph from Noto Color Emoji, drawn with the same emoji font and size helper used
 * for avatars.
 */
#include "ui/kit/Fonts.h"

#include "game/Avatar.h"
#include "ui/kit/AvatarImage.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

TEST(Fonts, LoadsEveryBundledFace) {
    // load() returns a collection that must be empty when every bundled face is in place.
    EXPECT_TRUE(fonts::load().isEmpty());
}

TEST(Fonts, EachFaceNameGivesItsFamilyAndWeight) {
    const struct {
        const char16_t* name;
        const char* family;
        QFont::Weight weight;
    } faces[] = {
        {u"Orbitron-Regular", "Orbitron", QFont::Normal}, {u"Orbitron-Bold", "Orbitron", QFont::Bold},
        {u"Orbitron-Black", "Orbitron", QFont::Black},    {u"Poppins-Medium", "Poppins", QFont::Medium},
        {u"Poppins-Bold", "Poppins", QFont::Bold},        {u"Poppins-Black", "Poppins", QFont::Black},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(QString::fromUtf16(face.name).toStdString());
        const QFont font = fonts::face(face.name, 12);
        // QRawFont reports the face the font really resolved to, not just the family asked for.
        // startsWith allows a family name that is longer than the base name.
        const QRawFont raw = QRawFont::fromFont(font);
        EXPECT_TRUE(raw.familyName().startsWith(QLatin1String(face.family)));
        // QFontInfo gives the matched weight, so a face that resolved to another weight fails
        // here.
        EXPECT_EQ(QFontInfo(font).weight(), face.weight);
        EXPECT_EQ(font.pixelSize(), 12);
        // The face really has the glyphs the screens write.
        for (QChar letter : QStringLiteral("AZaz09?")) {
            EXPECT_TRUE(raw.supportsCharacter(letter));
        }
    }
}

TEST(Fonts, TextStylesHaveDesktopSizes) {
    EXPECT_EQ(fonts::textStyle(fonts::TextStyle::body).pixelSize(), 13);
    EXPECT_EQ(fonts::textStyle(fonts::TextStyle::headline).weight(), QFont::Bold);
    EXPECT_EQ(fonts::textStyle(fonts::TextStyle::title2).pixelSize(), 17);
    EXPECT_EQ(fonts::textStyle(fonts::TextStyle::title3).pixelSize(), 15);
    EXPECT_EQ(fonts::textStyle(fonts::TextStyle::caption).pixelSize(), 10);
}

TEST(Fonts, UnknownFaceFallsBackToTheSystemFont) {
    EXPECT_EQ(fonts::face(u"Comic-Sans", 14).family(), fonts::system(14).family());
}

TEST(Fonts, AstronautIsOneGrapheme) {
    // The fourth avatar's emoji is three code points that must form one grapheme, so it draws and
    // counts as one character.
    const QString emoji = Avatar::all()[3].emoji;
    ASSERT_EQ(emoji.toUcs4().size(), 3);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, emoji);
    int count = 0;
    // Counting boundaries after the start: one grapheme gives exactly one, at the end of the
    // string.
    while (graphemes.toNextBoundary() != -1) {
        ++count;
    }
    EXPECT_EQ(count, 1);
}

// Draws text centred in an 80 × 80 transparent image, in the given pen, using the emoji font at
// the size AvatarImage picks for that square.
QImage drawn(const QString& text, const QColor& pen) {
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(fonts::emoji(AvatarImage::emojiSize(text, 80)));
    painter.setPen(pen);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

TEST(Fonts, EveryAvatarIsOneColourPicture) {
    for (const Avatar& avatar : Avatar::all()) {
        SCOPED_TRACE(avatar.name.toStdString());
        QTextLayout layout(avatar.emoji, fonts::emoji(64));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        // Glyphs are summed across all runs, so a sequence split into several pictures or falling
        // back to another font for part of it fails.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            glyphs += static_cast<int>(run.glyphIndexes().size());
            EXPECT_EQ(run.rawFont().familyName(), QStringLiteral("Noto Color Emoji"));
        }
        EXPECT_EQ(glyphs, 1);
        // A colour picture keeps its own colours whatever the pen; a plain glyph would take the pen's.
        const QImage red = drawn(avatar.emoji, Qt::red);
        EXPECT_EQ(red, drawn(avatar.emoji, Qt::blue));
        QImage empty(red.size(), red.format());
        empty.fill(Qt::transparent);
        // A blank image would also look the same under both pens, so the drawing must also differ
        // from an empty image.
        EXPECT_NE(red, empty);
    }
}

} // namespace
} // namespace vocalyte
