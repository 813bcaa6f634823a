#pragma once

#include "ui/kit/DoubleClickGuard.h"

#include <QWidget>

#include <functional>

namespace vocalyte {

/// A custom-painted widget that runs an action when clicked (press and release inside it) or when
/// Space or Return is pressed while it has focus (once per press: held keys do not repeat it). The
/// second click of a double click presses it again only when the first one pressed it too. Silent: it
/// plays no sound.
class ClickableWidget : public QWidget {
    Q_OBJECT
public:
    explicit ClickableWidget(std::function<void()> action, QWidget* parent = nullptr);

    /// Runs the action, unless the widget is disabled.
    void click();

protected:
    /// Whether a press at `position` hits the control; the whole widget by default.
    virtual bool hits(const QPointF& position) const;
    /// Whether a Space or Return press presses the control: not a held key's repeat, by default.
    virtual bool takesKeyPress(const QKeyEvent& event) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_action;
    bool m_pressed = false;
    DoubleClickGuard m_doubleClick;
};

} // namespace vocalyte
