/*
 * Draws the red destructive capsule for HoverSpringButton. capsuleSize measures the title and the
 * optional symbol with padding, and drawCapsule paints glow, fill, outline, symbol and title at
 * the hover amount the base passes, inside the growth the base applies.
 */
#include "ui/screens/lobby/DestructiveButton.h"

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

// Gap between the symbol and the title, counted only when a symbol is given.
constexpr qreal spacing = 8.0;

QFont titleFont() {
    return fonts::face(u"Poppins-Bold", 16.0);
}

qreal symbolSide() {
    return symbols::sideFor(16.0);
}

} // namespace

DestructiveButton::DestructiveButton(QString title, std::optional<QString> systemImage,
                                     std::function<void()> action, const AnimationClock& clock,
                                     RenderCache& cache, QWidget* parent)
    : HoverSpringButton(std::move(action), 1.05, margin, parent, clock)
    , m_cache(cache)
    , m_title(std::move(title))
    , m_systemImage(std::move(systemImage)) {
    // Resized to its hint here, so capsuleRect is right before any layout reads it.
    setAccessibleName(m_title);
    resize(sizeHint());
}

QSizeF DestructiveButton::capsuleSize() const {
    const QFontMetricsF metrics(titleFont());
    qreal labelWidth = metrics.horizontalAdvance(m_title);
    qreal labelHeight = metrics.height();
    if (m_systemImage) {
        labelWidth += symbolSide() + spacing;
        labelHeight = std::max(labelHeight, symbolSide());
    }
    // 24 of padding each side horizontally and 13 vertically. Example: a 100 × 22 label gives a
    // 148 × 48 capsule.
    return {labelWidth + 2 * 24.0, labelHeight + 2 * 13.0};
}

void DestructiveButton::drawCapsule(QPainter& painter, const QRectF& capsule, qreal hover) const {
    const QColor& red = Color::red();
    const QPainterPath shape = shapes::capsule(capsule);
    // The glow moves from opacity 0.35, radius 8 to 0.6, radius 14: the two cached glows, cross-faded.
    const qreal weight = std::clamp(hover, 0.0, 1.0);
    const qreal glowOpacity = std::clamp(0.35 + 0.25 * hover, 0.0, 1.0);
    const qreal rest = painter.opacity();
    painter.setOpacity(rest * glowOpacity * (1.0 - weight));
    glow::drawShadow(painter, m_cache, shape, {red, 8.0, {}});
    painter.setOpacity(rest * glowOpacity * weight);
    glow::drawShadow(painter, m_cache, shape, {red, 14.0, {}});
    painter.setOpacity(rest);

    // The fill deepens from 0.7 to 0.85 opacity as hover goes from 0 to 1.
    painter.fillPath(shape, Color::withOpacity(red, std::clamp(0.7 + 0.15 * hover, 0.0, 1.0)));
    // Inset by half the 1.5 pen width so the whole outline stays inside the capsule shape.
    painter.strokePath(shapes::capsule(capsule.adjusted(0.75, 0.75, -0.75, -0.75)),
                       QPen(Color::withOpacity(red, 0.9), 1.5));

    const QFont font = titleFont();
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(m_title);
    // The symbol-and-title group is centred: it starts half its total width left of the capsule's
    // centre.
    qreal x = capsule.center().x() - (textWidth + (m_systemImage ? symbolSide() + spacing : 0.0)) / 2.0;
    if (m_systemImage) {
        symbols::draw(painter, m_cache, *m_systemImage,
                      QRectF(x, capsule.center().y() - symbolSide() / 2.0, symbolSide(), symbolSide()),
                      Qt::white);
        x += symbolSide() + spacing;
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box spans the capsule's full height, so vertical centring puts the title on the
    // capsule's middle line.
    painter.drawText(QRectF(x, capsule.top(), textWidth + 1.0, capsule.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace vocalyte
