#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/PictureCache.h"

#include <QColor>
#include <QString>

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::performance {

/// A silent plain button of the singing screen: a symbol and a title on a capsule. CHANGE SONG and
/// END EARLY are the two looks. Only Tab gives it the keyboard focus, so after a click Space stays with
/// the screen. The widget keeps room around the capsule for the focus ring.
class CapsuleButton : public ClickableWidget {
    Q_OBJECT
public:
    struct Look {
        QString symbol;
        qreal symbolSize = 12.0;
        QString title;
        qreal titleSize = 11.0;
        QColor foreground;
        qreal spacing = 6.0;
        qreal horizontalPadding = 14.0;
        qreal verticalPadding = 8.0;
        QColor fill;
        QColor outline;
    };

    /// "CHANGE SONG" after a left chevron, on a light glassy capsule.
    static Look changeSong();
    /// "END EARLY" after a stop symbol, on a dark capsule.
    static Look endEarly();

    CapsuleButton(Look look, std::function<void()> action, RenderCache& cache, QWidget* parent = nullptr);

    QString title() const { return m_look.title; }
    /// The size of the capsule, label and padding.
    QSize capsuleSize() const;
    /// The capsule within the widget.
    QRectF capsuleRect() const;
    /// Places the widget so that its capsule's top-left corner is at `topLeft` in the parent.
    void placeCapsule(QPoint topLeft);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter);

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintLabel(QPainter& painter) const;

    RenderCache& m_cache;
    Look m_look;
    PictureCache m_picture;
};

} // namespace vocalyte::performance
