#pragma once

#include <QPointer>

#include <vector>

class QGraphicsOpacityEffect;
class QWidget;

namespace vocalyte {

/// Draws a widget, children and all, at an opacity: below 1 through Qt's opacity effect, which renders the
/// widget off screen on every repaint, and at 1 directly.
///
/// While the effect is on, the widget's descendants that paint opaquely (a space backdrop) are marked as
/// not opaque. Qt 6.4's repaint manager does not know that a widget drawn through an effect hides nothing:
/// it takes such a descendant for what covers every place behind it, so it drops the repaints of the faded
/// widget itself and of whatever lies beneath as hidden, and paints the descendant's own changes straight
/// into the window, past the effect. The window then shows tiles of different moments side by side. Main
/// thread only; lives as long as its widget.
class OpacityEffect {
public:
    explicit OpacityEffect(QWidget& target);

    void setOpacity(qreal opacity);

private:
    void drawThroughEffect();
    void drawDirectly();

    QWidget& m_target;
    QPointer<QGraphicsOpacityEffect> m_effect;
    /// The opaque descendants marked as not opaque while the effect is on.
    std::vector<QPointer<QWidget>> m_seeThrough;
};

} // namespace vocalyte
