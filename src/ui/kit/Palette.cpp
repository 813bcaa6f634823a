/*
 * Defines the kit's named colours and the backdrop gradient. Each accessor builds its QColor from
 * red, green and blue fractions once, at full alpha, and returns that same object afterwards.
 * `withOpacity` derives a translucent copy of a colour, and `spaceBackdrop` lays the shared stops
 * along a rectangle's height.
 */
#include "ui/kit/Palette.h"

namespace vocalyte {

namespace {

QColor srgb(double red, double green, double blue) {
    // Components are fractions from 0 to 1; QColor::fromRgbF leaves alpha at 1.
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue));
}

} // namespace

namespace Color {

// Function-local statics: built on first use, thread-safe, never changed.
const QColor& spaceNavy() {
    static const QColor color = srgb(0.05, 0.05, 0.15);
    return color;
}
const QColor& panelIndigo() {
    static const QColor color = srgb(0.1, 0.12, 0.3);
    return color;
}
const QColor& panelBlue() {
    static const QColor color = srgb(0.12, 0.2, 0.42);
    return color;
}
const QColor& accentBlue() {
    static const QColor color = srgb(0.4, 0.8, 1.0);
    return color;
}
const QColor& accentCyan() {
    static const QColor color = srgb(0.24, 0.85, 1.0);
    return color;
}
const QColor& inkBlue() {
    static const QColor color = srgb(0.184, 0.282, 0.647);
    return color;
}
const QColor& textPrimary() {
    static const QColor color(Qt::white);
    return color;
}
const QColor& buttonGlow() {
    static const QColor color = srgb(0.416, 0.839, 0.922);
    return color;
}
const QColor& buttonHighlight() {
    static const QColor color = srgb(0.631, 0.718, 1.0);
    return color;
}
const QColor& accentPurple() {
    static const QColor color = srgb(0.6, 0.4, 1.0);
    return color;
}
const QColor& buttonFill() {
    static const QColor color = srgb(0.851, 0.886, 1.0);
    return color;
}
const QColor& gold() {
    static const QColor color = srgb(0.96, 0.77, 0.09);
    return color;
}
const QColor& bronze() {
    static const QColor color = srgb(0.96, 0.46, 0.12);
    return color;
}
const QColor& warning() {
    static const QColor color = srgb(1.0, 0.55, 0.55);
    return color;
}

const QColor& red() {
    static const QColor color = srgb(1.0, 0.231, 0.188);
    return color;
}
const QColor& orange() {
    static const QColor color = srgb(1.0, 0.584, 0.0);
    return color;
}
const QColor& yellow() {
    static const QColor color = srgb(1.0, 0.8, 0.0);
    return color;
}
const QColor& green() {
    static const QColor color = srgb(0.204, 0.78, 0.349);
    return color;
}
const QColor& blue() {
    static const QColor color = srgb(0.0, 0.478, 1.0);
    return color;
}
const QColor& purple() {
    static const QColor color = srgb(0.686, 0.322, 0.871);
    return color;
}
const QColor& pink() {
    static const QColor color = srgb(1.0, 0.176, 0.333);
    return color;
}

QColor withOpacity(const QColor& color, qreal opacity) {
    QColor result = color;
    // The alpha is scaled, not replaced: a colour at alpha 0.8 with opacity 0.5 comes out at 0.4,
    // and opacity 1 leaves the colour unchanged.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

} // namespace Color

namespace LinearGradient {

const QGradientStops& spaceBackdropStops() {
    // These stops use 0–255 components, unlike the fractions above. Positions 0 and 1 are the
    // gradient's two ends.
    static const QGradientStops stops{
        {0.0, QColor(4, 7, 26)},
        {0.4, QColor(8, 13, 42)},
        {1.0, QColor(10, 5, 32)},
    };
    return stops;
}

QLinearGradient spaceBackdrop(const QRectF& rect) {
    // Running from top-left to bottom-left, the colour changes only with height, and each stop
    // position is a fraction of the rectangle's height.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setStops(spaceBackdropStops());
    return gradient;
}

} // namespace LinearGradient

} // namespace vocalyte
