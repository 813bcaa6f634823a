#pragma once

#include "ui/screens/lobby/HoverSpringButton.h"

namespace vocalyte {

class RenderCache;

/// The small capsule that opens the battle lobby: a list symbol and "LOBBY" in white on translucent
/// black, outlined and glowing in the accent blue. Hovering brightens the outline, widens the glow and
/// grows it by 5 %. Silent.
class LobbyButton : public HoverSpringButton {
    Q_OBJECT
public:
    explicit LobbyButton(std::function<void()> action, const AnimationClock& clock, RenderCache& cache,
                         QWidget* parent = nullptr);

    static constexpr int margin = 20;

protected:
    QSizeF capsuleSize() const override;
    void drawCapsule(QPainter& painter, const QRectF& capsule, qreal hover) const override;

private:
    RenderCache& m_cache;
};

} // namespace vocalyte
