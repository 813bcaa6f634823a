#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"

namespace vocalyte {

/// A quiet secondary button: its title in "Poppins-Bold" 16, white, in a 140 × 48 frame outlined in
/// faint white. It makes no sound. The widget keeps room around the frame for the focus ring.
class OutlineButton : public ClickableWidget {
    Q_OBJECT
public:
    OutlineButton(QString title, std::function<void()> action, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    /// The 140 × 48 frame within the widget.
    QRectF frameRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

} // namespace vocalyte
