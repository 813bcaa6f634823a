/*
 * Draws one tile of the avatar grid and reports it to assistive technology. setHolder records
 * which other slot holds the avatar and whether the active singer holds it. It disables the widget
 * while the avatar is taken, announces the new accessible value and asks for a repaint. paintEvent
 * packs focus ring, selection and holder into a small key and hands drawContents to the picture
 * cache together with that key. drawContents dims a taken tile by composing it in an offscreen
 * layer first. An accessibility factory, installed on the first construction, gives each tile a
 * button interface whose value comes from accessibleValue.
 */
#include "ui/screens/avatars/AvatarTile.h"

#include "ui/kit/AvatarImage.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <mutex>

namespace vocalyte {

namespace {

constexpr qreal cornerRadius = 18.0;
constexpr qreal avatarSize = 78.0;
// Opacity applied to the whole composed tile while another slot holds the avatar.
constexpr qreal takenOpacity = 0.35;
// Gap between the badge capsule and the tile's right and bottom edges.
constexpr qreal badgeInset = 8.0;

QFont badgeFont() {
    return fonts::face(u"Poppins-Bold", 10);
}

/// What assistive technology reads of a tile: a button named after the avatar whose value tells who
/// holds it.
class AvatarTileAccessible : public QAccessibleWidget {
public:
    explicit AvatarTileAccessible(AvatarTile* tile)
        : QAccessibleWidget(tile, QAccessible::Button) {}

    // Only the Value text is replaced: "Taken by player N" while taken, else empty. Name and other
    // texts fall through to the base, so the name is the avatar name set in the constructor.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return tile()->accessibleValue();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // Any action other than press is ignored.
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            tile()->click();
        }
    }

private:
    AvatarTile* tile() const { return static_cast<AvatarTile*>(widget()); }
};

// Qt asks each installed factory for an interface by class name; returning nullptr for other
// classes, or for an object that is not a tile, leaves them to Qt's other factories.
QAccessibleInterface* tileInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(AvatarTile::staticMetaObject.className())) {
        if (auto* tile = qobject_cast<AvatarTile*>(object)) {
            return new AvatarTileAccessible(tile);
        }
    }
    return nullptr;
}

// Every tile calls this; call_once keeps the factory installed a single time, even if tiles were
// built on several threads.
void registerAccessibility() {
    static std::once_flag registered;
    std::call_once(registered, [] { QAccessible::installFactory(tileInterface); });
}

} // namespace

AvatarTile::AvatarTile(Avatar avatar, std::function<void()> action, RenderCache& cache, QWidget* parent)
    : ClickableWidget(std::move(action), parent)
    , m_cache(cache)
    , m_avatar(std::move(avatar)) {
    registerAccessibility();
    // Tab focus only, so a click does not take the keyboard focus; focus otherwise arrives through
    // setFocus calls.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_avatar.name);
}

// Unchanged input returns early, so no accessibility event or repaint is sent for it. A taken tile
// is disabled so it ignores clicks. Example: takenBy 1, selected false gives value "Taken by
// player 2".
void AvatarTile::setHolder(std::optional<qint64> takenBy, bool selected) {
    if (takenBy == m_takenBy && selected == m_selected) {
        return;
    }
    m_takenBy = takenBy;
    m_selected = selected;
    setEnabled(!m_takenBy.has_value());
    QAccessibleValueChangeEvent change(this, accessibleValue());
    QAccessible::updateAccessibility(&change);
    update();
}

QString AvatarTile::accessibleValue() const {
    // Slots are 0-based and shown 1-based: slot 0 reads "Taken by player 1".
    return m_takenBy ? QStringLiteral("Taken by player %1").arg(*m_takenBy + 1) : QString();
}

QString AvatarTile::badgeText() const {
    return m_takenBy ? QStringLiteral("P%1").arg(*m_takenBy + 1) : QString();
}

// The 108-point tile is centred in the widget; at the hinted 128 × 128 size it spans 10 to 118 on
// each axis, leaving the bleed on every side.
QRectF AvatarTile::tileRect() const {
    QRectF tile(0, 0, side, side);
    tile.moveCenter(QRectF(rect()).center());
    return tile;
}

QRectF AvatarTile::badgeRect() const {
    if (!m_takenBy) {
        return {};
    }
    const QFontMetricsF metrics(badgeFont());
    // Seven points of padding left and right, three above and below the text. Example: text 16
    // wide and 14 high gives a 30 × 20 capsule whose bottom-right corner sits 8 points in from the
    // tile's.
    const QSizeF size(metrics.horizontalAdvance(badgeText()) + 2 * 7.0, metrics.height() + 2 * 3.0);
    const QRectF tile = tileRect();
    return {tile.right() - badgeInset - size.width(), tile.bottom() - badgeInset - size.height(),
            size.width(), size.height()};
}

QSize AvatarTile::sizeHint() const {
    // 108 plus 10 on each side gives 128.
    const int extent = static_cast<int>(side) + 2 * bleed;
    return {extent, extent};
}

bool AvatarTile::hits(const QPointF& position) const {
    // Only the tile counts for clicks; the bleed margin for the glow does not.
    return tileRect().contains(position);
}

void AvatarTile::paintTile(QPainter& painter) const {
    const QRectF tile = tileRect();
    const QPainterPath shape = shapes::continuousRoundedRect(tile, cornerRadius);
    painter.fillPath(shape, Color::withOpacity(Qt::white, 0.06));
    if (m_selected) {
        // The outline is stroked on the tile's edge, half inside and half outside, and glows.
        const qreal width = 2.5;
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        // The stroker turns the edge into a filled band 2.5 wide, so the glow and the fill share
        // one shape.
        const QPainterPath outline = stroker.createStroke(shape);
        glow::drawShadow(painter, m_cache, outline, {Color::accentBlue(), 8.0, {}});
        painter.fillPath(outline, Color::accentBlue());
    } else {
        painter.strokePath(shape, QPen(Color::withOpacity(Qt::white, 0.12), 1.0));
    }
    QRectF picture(0, 0, avatarSize, avatarSize);
    picture.moveCenter(tile.center());
    AvatarImage::paint(painter, m_cache, picture, m_avatar, 0.4);
    if (m_takenBy) {
        const QRectF badge = badgeRect();
        const QPainterPath capsule = shapes::capsule(badge);
        painter.fillPath(capsule, Color::withOpacity(Qt::black, 0.7));
        // The edge capsule is inset by half a point so its 1-point pen lies inside the badge.
        painter.strokePath(shapes::capsule(badge.adjusted(0.5, 0.5, -0.5, -0.5)),
                           QPen(Color::withOpacity(Qt::white, 0.3), 1.0));
        painter.setFont(badgeFont());
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter | Qt::TextSingleLine, badgeText());
    }
}

void AvatarTile::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    if (m_takenBy) {
        // Dimmed as one picture, so the badge does not let the avatar show through.
        const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
        QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            // The inner scope ends the layer's painter before the layer is drawn below.
            QPainter layerPainter(&layer);
            layerPainter.setRenderHints(painter.renderHints());
            paintTile(layerPainter);
        }
        painter.save();
        // Multiplies any opacity already set instead of replacing it.
        painter.setOpacity(painter.opacity() * takenOpacity);
        painter.drawImage(QPointF(0, 0), layer);
        painter.restore();
    } else {
        paintTile(painter);
    }
    // Drawn after the layer, so the ring is never dimmed.
    if (focusring::shows(*this)) {
        focusring::draw(painter, tileRect(), cornerRadius);
    }
}

void AvatarTile::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Bit 0 is the focus ring, bit 1 the selection, and the bits from 2 up hold the holder slot
    // plus one, with 0 for free. Example: taken by slot 1, not selected, no ring gives (1 + 1) <<
    // 2 = 8.
    const quint64 look = (focusring::shows(*this) ? 1u : 0u) | (m_selected ? 2u : 0u) |
                         (static_cast<quint64>(m_takenBy.value_or(-1) + 1) << 2);
    m_picture.draw(
        painter, size(), look, [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
