#pragma once

#include "ui/screens/lobby/HoverSpringButton.h"

#include <QString>

#include <optional>

namespace vocalyte {

class RenderCache;

/// The red capsule for a final, destructive choice: an optional symbol and the title in white on the
/// standard red, with a red outline and glow. Hovering deepens the red, widens the glow and grows it by
/// 5 %. Silent.
class DestructiveButton : public HoverSpringButton {
    Q_OBJECT
public:
    DestructiveButton(QString title, std::optional<QString> systemImage, std::function<void()> action,
                      const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);

    QString title() const { return m_title; }

    static constexpr int margin = 24;

protected:
    QSizeF capsuleSize() const override;
    void drawCapsule(QPainter& painter, const QRectF& capsule, qreal hover) const override;

private:
    RenderCache& m_cache;
    QString m_title;
    std::optional<QString> m_systemImage;
};

} // namespace vocalyte
