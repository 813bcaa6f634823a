#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/Animations.h"
#include "ui/kit/ClickCue.h"
#include "ui/kit/DoubleClickGuard.h"
#include "ui/kit/KeyGrace.h"
#include "ui/kit/PictureCache.h"
#include "ui/kit/SettlingFrames.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace vocalyte {

class RenderCache;

/// The light, glowing main call to action of the game-flow screens. A press plays the click cue and
/// then runs the action (a double click presses twice only if its first click pressed this button;
/// Space or Return press it once it has been on show for a moment, see KeyGrace); while disabled
/// (QWidget::setEnabled) presses do nothing and the button shows at opacity 0.4. Hovering grows it by 6 % and
/// strengthens its glow, animated with a spring. The widget keeps a margin around the button for the glow and
/// the hover growth; `buttonRect` is the button itself. At rest it blits a cached picture of itself; only the
/// hover spring draws afresh.
class VocalytePrimaryButton : public QWidget {
    Q_OBJECT
public:
    /// `clickCue` sounds just before every action (the program's plays the button sound).
    VocalytePrimaryButton(ClickCue clickCue, QString title, std::optional<QString> systemImage, QColor tint,
                          std::function<void()> action, const AnimationClock& clock, RenderCache& cache,
                          QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QColor tint() const { return m_tint; }
    bool isHovered() const { return m_hovered; }
    /// Sets the hover state as the pointer entering or leaving the button does.
    void setHovered(bool hovered);
    /// The cue, then the action; nothing while disabled.
    void performAction();

    /// The button's rounded rectangle within the widget, before any hover growth.
    QRectF buttonRect() const;
    /// The scale the button is drawn at now: 1.06 once a hover of an enabled button has settled.
    qreal currentScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    /// Room kept on every side of the button for its glow and hover growth.
    static constexpr int margin = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSizeF labelSize() const;
    void paintButton(QPainter& painter) const;

    RenderCache& m_cache;
    QString m_title;
    std::optional<QString> m_systemImage;
    QColor m_tint;
    std::function<void()> m_action;
    ClickCue m_clickCue;
    const AnimationClock& m_clock;
    SpringValue m_hover;
    bool m_hovered = false;
    bool m_pressed = false;
    DoubleClickGuard m_doubleClick;
    KeyGrace m_keyGrace;
    SettlingFrames m_frames;
    mutable PictureCache m_picture;
};

} // namespace vocalyte
