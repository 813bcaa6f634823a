#pragma once

#include <QObject>

class QWidget;

namespace vocalyte {

/// Keeps a held Space, Return or Enter from pressing buttons again and again as the key repeats. Only
/// the first press counts: a key held down on one screen or button does not go on to press whatever
/// takes the focus next, such as the first button of the screen that follows.
class HeldKeyGuard : public QObject {
    Q_OBJECT
public:
    /// Guards `button`; the guard lives as long as the button.
    static void guard(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace vocalyte
