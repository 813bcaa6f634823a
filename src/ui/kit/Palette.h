#pragma once

#include <QColor>
#include <QGradientStops>
#include <QLinearGradient>
#include <QRectF>

namespace vocalyte {

/// The named colours every screen draws with. Each is made once, on first use, and shared.
namespace Color {
const QColor& spaceNavy();
const QColor& panelIndigo();
const QColor& panelBlue();
const QColor& accentBlue();
const QColor& accentCyan();
const QColor& inkBlue();
const QColor& textPrimary();
const QColor& buttonGlow();
const QColor& buttonHighlight();
const QColor& accentPurple();
const QColor& buttonFill();
const QColor& gold();
const QColor& bronze();
const QColor& warning();

/// The platform's standard named colours.
const QColor& red();
const QColor& orange();
const QColor& yellow();
const QColor& green();
const QColor& blue();
const QColor& purple();
const QColor& pink();

/// `color` at `opacity` times its own alpha.
QColor withOpacity(const QColor& color, qreal opacity);
} // namespace Color

namespace LinearGradient {
/// The three stops of the deep-space backdrop, top (0) to bottom (1).
const QGradientStops& spaceBackdropStops();
/// The backdrop gradient running from the top edge of `rect` to its bottom edge.
QLinearGradient spaceBackdrop(const QRectF& rect);
} // namespace LinearGradient

} // namespace vocalyte
