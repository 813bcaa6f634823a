#include "ui/kit/ButtonAccessibility.h"

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace vocalyte::buttonaccessibility {

namespace {

// A painted button: named by its accessible name, pressed the way a click presses it.
class PaintedButton : public QAccessibleWidget {
public:
    explicit PaintedButton(QWidget* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            return;
        }
        if (auto* clickable = qobject_cast<ClickableWidget*>(widget())) {
            clickable->click();
        } else if (auto* primary = qobject_cast<VocalytePrimaryButton*>(widget())) {
            primary->performAction();
        }
    }
};

template <typename Widget>
bool isA(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
}

// Asked for each class of an object from the most derived up, so a subclass with its own interface
// keeps it.
QAccessibleInterface* makeButton(const QString& className, QObject* object) {
    if (!object->isWidgetType() ||
        !(isA<ClickableWidget>(className) || isA<VocalytePrimaryButton>(className))) {
        return nullptr;
    }
    return new PaintedButton(static_cast<QWidget*>(object));
}

} // namespace

void install() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(makeButton); });
}

} // namespace vocalyte::buttonaccessibility
