#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace vocalyte {

class FrameSubscription;

/// The one frame timer of a window. Every animated piece of the window takes its frames from it, so the
/// window wakes once a frame however many pieces move. It ticks only while some piece wants frames and
/// the window is shown, exposed and not minimised. Main thread only.
///
/// The rule that keeps partial repaints true: a piece changes what it shows only in a frame (or an
/// event), together with invalidating everything it covered and now covers; any repaint of any place
/// draws every piece as it was last presented, never at the clock's present moment. Qt repaints a
/// widget wherever something behind or in front of it changed, so a piece that drew its newest state
/// there would show one moment in that tile and an older one around it: the picture tears. A piece
/// that saves work by changing less often presents a new state less often; it keeps what it presents
/// (a shown time, a shown scale) and paints from that alone.
///
/// What each piece presents, and how often: a piece presents at the rate its motion needs. Slow motion
/// (the star fields, the floating planet and saucers, the logo's pulse) presents on the ticks of a
/// coarse grid of `slowInterval`, the same grid for every piece, so their repaints fall on the same
/// frames; small quick motion (the cockpit console's needles, bars and lights, a few points across)
/// presents on the finer grid of `briskInterval`, which the coarse one's steps fall on; fast motion
/// (the comet, the reels, springs, fades) presents on every tick. The ticker ticks at the finest
/// interval that some piece asks for, so a window with only slow motion wakes `slowInterval` apart,
/// and not at all when nothing moves.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    static constexpr int interval = 16;
    /// The grid of slow motion, in milliseconds: twenty pictures a second.
    static constexpr int slowInterval = 50;
    /// The grid of small quick motion, in milliseconds: forty pictures a second.
    static constexpr int briskInterval = 25;

    /// The ticker of the window that `widget` is in, made the first time it is asked for; it lives as a
    /// child of that window.
    static FrameTicker& of(QWidget* widget);

    QWidget* window() const { return m_window; }
    bool isTicking() const { return m_timer.isActive(); }
    int subscriptionCount() const { return static_cast<int>(m_subscriptions.size()); }
    /// Runs one frame now, as the timer does.
    void tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameSubscription;

    explicit FrameTicker(QWidget* window);
    void add(FrameSubscription* subscription);
    void remove(FrameSubscription* subscription);
    void watchWindowHandle();
    bool windowShowsFrames() const;
    void updateTimer();

    QWidget* m_window;
    QPointer<QWindow> m_watchedHandle;
    std::vector<FrameSubscription*> m_subscriptions;
    QTimer m_timer;
};

/// A piece's wish for frames: while started, `onFrame` runs on every tick of the ticker of the window
/// its owner is in. Moving the owner to another window moves the wish along. Main thread only.
class FrameSubscription : public QObject {
    Q_OBJECT
public:
    FrameSubscription(QWidget* owner, std::function<void()> onFrame);
    ~FrameSubscription() override;

    void start();
    void stop();
    bool isActive() const { return m_active; }
    /// How often the piece needs frames, in milliseconds; the ticker's interval unless set.
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameTicker;

    void attach();
    void detach();
    void frame() const { m_onFrame(); }

    QWidget* m_owner;
    std::function<void()> m_onFrame;
    QPointer<FrameTicker> m_ticker;
    bool m_active = false;
    int m_interval = FrameTicker::interval;
};

} // namespace vocalyte
