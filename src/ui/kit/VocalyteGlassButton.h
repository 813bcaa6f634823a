#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/PictureCache.h"

#include <QString>

#include <optional>

namespace vocalyte {

class RenderCache;

/// A dark translucent capsule for secondary choices: an optional symbol and a heavy headline title in
/// white. A click runs the action directly, without a cue or hover effect. The widget keeps room around the
/// capsule for the focus ring.
class VocalyteGlassButton : public ClickableWidget {
    Q_OBJECT
public:
    VocalyteGlassButton(QString title, std::optional<QString> systemImage, std::function<void()> action,
                        RenderCache& cache, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    /// The capsule within the widget.
    QRectF capsuleRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    QString m_title;
    std::optional<QString> m_systemImage;
    /// The button drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
