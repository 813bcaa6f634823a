/*
 * Runs one shared timer per top-level window and fans its timeouts out to the frame subscriptions
 * attached to that window. A subscription finds its window's ticker through FrameTicker::of, joins
 * with add and leaves with remove. Each change reruns updateTimer, which ticks at the smallest
 * interval any subscription asks for and stops when none remain or the window cannot show frames.
 * The ticker filters show, hide, state and expose events of the window widget and its native
 * QWindow to re-evaluate the timer, and subscriptions follow their owner's reparenting to another
 * window's ticker.
 */
#include "ui/kit/FrameTicker.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vocalyte {

// The ticker is made as a direct child of the top-level widget, so a direct-children search finds
// the one an earlier call made; a new one is owned by the window through QObject parenting.
FrameTicker& FrameTicker::of(QWidget* widget) {
    QWidget* window = widget->window();
    if (auto* existing = window->findChild<FrameTicker*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new FrameTicker(window);
}

// The native handle may not exist yet; watchWindowHandle then does nothing and is retried on the
// window's show and expose events.
FrameTicker::FrameTicker(QWidget* window)
    : QObject(window)
    , m_window(window) {
    m_timer.setInterval(interval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameTicker::tick);
    window->installEventFilter(this);
    watchWindowHandle();
}

// A repeated add keeps a single entry, so a subscription runs once per tick; the timer is
// rechecked either way, which also picks up a changed interval.
void FrameTicker::add(FrameSubscription* subscription) {
    if (std::find(m_subscriptions.begin(), m_subscriptions.end(), subscription) == m_subscriptions.end()) {
        m_subscriptions.push_back(subscription);
    }
    updateTimer();
}

void FrameTicker::remove(FrameSubscription* subscription) {
    std::erase(m_subscriptions, subscription);
    updateTimer();
}

void FrameTicker::tick() {
    // A frame may start or stop subscriptions, so it walks a copy and skips those gone meanwhile.
    const std::vector<FrameSubscription*> current = m_subscriptions;
    for (FrameSubscription* subscription : current) {
        if (std::find(m_subscriptions.begin(), m_subscriptions.end(), subscription) !=
            m_subscriptions.end()) {
            subscription->frame();
        }
    }
}

// Both the window widget and its native handle pass through this filter; only the widget's events
// can bring a new handle to watch, but any of these may change whether frames are shown. The event
// is never consumed.
bool FrameTicker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        if (watched == m_window) {
            watchWindowHandle();
        }
        updateTimer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FrameTicker::watchWindowHandle() {
    // The native window exists only once the window has been shown; its expose events tell when the
    // display shows it at all.
    QWindow* handle = m_window->windowHandle();
    if (handle == nullptr || handle == m_watchedHandle) {
        return;
    }
    if (m_watchedHandle) {
        m_watchedHandle->removeEventFilter(this);
    }
    m_watchedHandle = handle;
    handle->installEventFilter(this);
}

// Without a native handle the widget's own visibility decides; once one exists it must also report
// itself exposed, so a shown but unexposed window stops ticking.
bool FrameTicker::windowShowsFrames() const {
    if (!m_window->isVisible() || m_window->isMinimized()) {
        return false;
    }
    const QWindow* handle = m_window->windowHandle();
    return handle == nullptr || handle->isExposed();
}

void FrameTicker::updateTimer() {
    const bool wanted = !m_subscriptions.empty() && windowShowsFrames();
    if (!wanted) {
        m_timer.stop();
        return;
    }
    // The list is not empty here, since wanted checked it. Example: subscriptions at 50, 25 and 16
    // ms tick the timer every 16 ms; when only the 50 ms one remains it is reset to 50.
    const int finest = (*std::min_element(m_subscriptions.begin(), m_subscriptions.end(),
                                          [](const FrameSubscription* a, const FrameSubscription* b) {
                                              return a->interval() < b->interval();
                                          }))
                           ->interval();
    // Setting the interval only when it differs leaves a running timer untouched on the common
    // path.
    if (m_timer.interval() != finest) {
        m_timer.setInterval(finest);
    }
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

FrameSubscription::FrameSubscription(QWidget* owner, std::function<void()> onFrame)
    : m_owner(owner)
    , m_onFrame(std::move(onFrame)) {
    owner->installEventFilter(this);
}

FrameSubscription::~FrameSubscription() {
    detach();
}

void FrameSubscription::start() {
    m_active = true;
    attach();
}

// An unattached subscription only stores the value; a later attach uses it through add's
// updateTimer.
void FrameSubscription::setInterval(int milliseconds) {
    m_interval = milliseconds;
    if (m_ticker) {
        m_ticker->updateTimer();
    }
}

void FrameSubscription::stop() {
    m_active = false;
    detach();
}

// Only a started subscription re-attaches: a reparented owner may now sit in another window, and
// attach then moves the subscription to that window's ticker.
bool FrameSubscription::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_owner && event->type() == QEvent::ParentChange && m_active) {
        detach();
        attach();
    }
    return QObject::eventFilter(watched, event);
}

// FrameTicker::of creates the ticker if the owner's window has none yet; leaving the old ticker
// first keeps the subscription from being driven by two windows at once.
void FrameSubscription::attach() {
    FrameTicker& ticker = FrameTicker::of(m_owner);
    if (m_ticker && m_ticker != &ticker) {
        m_ticker->remove(this);
    }
    m_ticker = &ticker;
    ticker.add(this);
}

// m_ticker is a QPointer, so if the ticker was destroyed with its window it reads null and nothing
// is removed.
void FrameSubscription::detach() {
    if (m_ticker) {
        m_ticker->remove(this);
    }
    m_ticker = nullptr;
}

} // namespace vocalyte
