#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/PictureCache.h"

#include <QImage>

namespace vocalyte {

class RenderCache;

/// One arrow of a counter's stepper: a chevron in a 32 × 32 outlined square that answers clicks over
/// its whole area, silently. Disabled, it is drawn at opacity 0.3. The widget keeps room around the
/// square for the keyboard focus ring.
class StepButton : public ClickableWidget {
    Q_OBJECT
public:
    StepButton(QString symbol, std::function<void()> action, RenderCache& cache, QWidget* parent = nullptr);

    /// The 32 × 32 square within the widget.
    QRectF squareRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr qreal side = 32.0;
    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QImage boldSymbol(const QPainter& painter, qreal side) const;

    RenderCache& m_cache;
    QString m_symbol;
    /// The button as it looks, blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
