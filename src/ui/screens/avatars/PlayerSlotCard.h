#pragma once

#include "game/Player.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/PictureCache.h"

#include <cstddef>
#include <functional>

class QLineEdit;

namespace vocalyte {

class RenderCache;

/// One singer's card on the avatar pick: the avatar in a disc, the name with a pencil, and the slot's
/// number in a small badge over the top-left corner. The active card glows and holds the name field;
/// the others show the name in capitals ("NAME" while empty). A click anywhere selects the card.
/// The widget keeps `bleed` of room around the 104 × 112 body for the glow, the badge and the focus
/// ring, which it wears while it or its name field has the keyboard focus.
class PlayerSlotCard : public ClickableWidget {
    Q_OBJECT
public:
    PlayerSlotCard(qint64 index, Player player, std::function<void()> onSelect,
                   std::function<void(const QString&)> setName, RenderCache& cache,
                   QWidget* parent = nullptr);

    qint64 index() const { return m_index; }
    const Player& player() const { return m_player; }
    /// Shows a fresh copy of the slot's singer; the name field keeps its cursor while its text is the
    /// stored name.
    void setPlayer(const Player& player);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    /// The name field, shown only on the active card.
    QLineEdit& nameField() const { return *m_nameField; }
    /// The name as an inactive card shows it.
    QString nameLabel() const;

    /// The 104 × 112 body within the widget.
    QRectF bodyRect() const;
    QRectF discRect() const;
    QRectF badgeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr QSizeF bodySize{104.0, 112.0};
    static constexpr int bleed = 10;

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRectF nameRowRect() const;
    QRectF nameRect() const;
    qreal nameWidth() const;
    void placeNameField();
    void paintBody(QPainter& painter) const;
    void paintDisc(QPainter& painter) const;
    void paintNameRow(QPainter& painter) const;
    void paintBadge(QPainter& painter) const;

    /// A hash of what the card shows.
    std::size_t look() const;

    RenderCache& m_cache;
    qint64 m_index;
    Player m_player;
    bool m_active = false;
    QLineEdit* m_nameField;
    /// The card as it looks, drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
