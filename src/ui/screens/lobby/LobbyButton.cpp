/*
 * Draws the LOBBY capsule for HoverSpringButton: a symbol and the title in white on translucent
 * black, with an accent-blue outline and glow whose strength follows the hover amount. capsuleSize
 * uses the same font, symbol side and spacing as drawCapsule, so the centred label always fits the
 * capsule.
 */
#include "ui/screens/lobby/LobbyButton.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vocalyte {

namespace {

const QString title = QStringLiteral("LOBBY");
const QString symbol = QStringLiteral("list.bullet.rectangle.portrait");
// Gap between the symbol and the title, in both measuring and drawing.
constexpr qreal lobbyButtonSpacing = 8.0;

QFont lobbyButtonTitleFont() {
    return fonts::face(u"Orbitron-Bold", 13.0);
}

qreal lobbyButtonSymbolSide() {
    return symbols::sideFor(13.0);
}

} // namespace

LobbyButton::LobbyButton(std::function<void()> action, const AnimationClock& clock, RenderCache& cache,
                         QWidget* parent)
    : HoverSpringButton(std::move(action), 1.05, margin, parent, clock)
    , m_cache(cache) {
    setAccessibleName(title);
    // Resized to its hint here, so capsuleRect is right when the lobby control places the button.
    resize(sizeHint());
}

QSizeF LobbyButton::capsuleSize() const {
    const QFontMetricsF metrics(lobbyButtonTitleFont());
    const qreal side = lobbyButtonSymbolSide();
    const qreal labelWidth = side + lobbyButtonSpacing + metrics.horizontalAdvance(title);
    const qreal labelHeight = std::max(metrics.height(), side);
    // 18 of padding each side horizontally and 11 vertically around the label.
    return {labelWidth + 2 * 18.0, labelHeight + 2 * 11.0};
}

void LobbyButton::drawCapsule(QPainter& painter, const QRectF& capsule, qreal hover) const {
    const QPainterPath shape = shapes::capsule(capsule);
    // The glow moves from opacity 0.3, radius 6 to 0.6, radius 12: the two cached glows, cross-faded.
    const qreal weight = std::clamp(hover, 0.0, 1.0);
    const qreal glowOpacity = std::clamp(0.3 + 0.3 * hover, 0.0, 1.0);
    const qreal rest = painter.opacity();
    painter.setOpacity(rest * glowOpacity * (1.0 - weight));
    glow::drawShadow(painter, m_cache, shape, {Color::accentBlue(), 6.0, {}});
    painter.setOpacity(rest * glowOpacity * weight);
    glow::drawShadow(painter, m_cache, shape, {Color::accentBlue(), 12.0, {}});
    // Restored so the fill and label are not dimmed by the glow's opacity.
    painter.setOpacity(rest);

    painter.fillPath(shape, Color::withOpacity(Qt::black, 0.4));
    // The outline brightens from 0.6 to 1.0 opacity with hover.
    const qreal strokeOpacity = std::clamp(0.6 + 0.4 * hover, 0.0, 1.0);
    painter.strokePath(shapes::capsule(capsule.adjusted(0.75, 0.75, -0.75, -0.75)),
                       QPen(Color::withOpacity(Color::accentBlue(), strokeOpacity), 1.5));

    const QFont font = lobbyButtonTitleFont();
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(title);
    const qreal side = lobbyButtonSymbolSide();
    // The symbol-and-title group starts half its width left of the capsule's centre.
    qreal x = capsule.center().x() - (side + lobbyButtonSpacing + textWidth) / 2.0;
    symbols::draw(painter, m_cache, symbol, QRectF(x, capsule.center().y() - side / 2.0, side, side),
                  Qt::white);
    x += side + lobbyButtonSpacing;
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, capsule.top(), textWidth + 1.0, capsule.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
}

} // namespace vocalyte
