/*
 * Turns mouse and key input into one guarded call of the stored action. A left press inside `hits`
 * arms `m_pressed` and notes its time in the double-click guard. The release runs `click` only if
 * it also lands inside, so dragging out cancels. A double-click event counts as a new press only
 * when the guard ties it to this widget's own press; otherwise it is swallowed. Space, Return and
 * Enter call `click` directly, filtered by `takesKeyPress`.
 */
#include "ui/kit/ClickableWidget.h"

#include "ui/kit/ButtonAccessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vocalyte {

ClickableWidget::ClickableWidget(std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_action(std::move(action)) {
    // Strong focus lets both Tab and clicks give the widget focus, which the key presses need.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    buttonaccessibility::install();
}

void ClickableWidget::click() {
    if (isEnabled() && m_action) {
        m_action();
    }
}

bool ClickableWidget::hits(const QPointF& position) const {
    return rect().contains(position.toPoint());
}

void ClickableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hits(event->position())) {
        m_pressed = true;
        m_doubleClick.pressed(*event);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_doubleClick.continuesPress(*event)) {
        mousePressEvent(event);
        return;
    }
    event->accept();
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no armed press, such as one that started outside, goes on to QWidget.
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        if (hits(event->position())) {
            click();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

bool ClickableWidget::takesKeyPress(const QKeyEvent& event) const {
    // A held key presses once: its repeats would reach whatever control takes the focus next.
    return !event.isAutoRepeat();
}

void ClickableWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (takesKeyPress(*event)) {
            click();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vocalyte
