/*
 * Installs itself as an application-wide event filter for its lifetime, so each paint event any
 * widget receives is added, with its area, to a tally keyed by the widget's runtime class name.
 */
#include "PaintTally.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace vocalyte::tools {

namespace {

/// The widget's own class, also for classes that do not declare themselves to Qt's meta-object system.
QString className(const QObject& object) {
    const char* const mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; on a nonzero status the mangled name
    // is used instead.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

} // namespace

PaintTally::PaintTally() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintTally::~PaintTally() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PaintTally::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        Paints& paints = m_byClass[className(*watched)];
        ++paints.events;
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
            paints.pixels += static_cast<double>(rect.width()) * rect.height();
        }
    }
    // The base filter passes the event on, so counting never stops a widget painting.
    return QObject::eventFilter(watched, event);
}

} // namespace vocalyte::tools
