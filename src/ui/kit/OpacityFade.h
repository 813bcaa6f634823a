#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/OpacityEffect.h"

#include <QObject>

#include <functional>

class QWidget;

namespace vocalyte {

/// Fades a widget, children and all, in or out with an ease-in-out curve: the screens' opacity
/// transitions. While a fade runs the widget is drawn through an opacity effect; at rest it is drawn
/// directly. A widget fading out takes no clicks, and is hidden once the fade has ended. The end of a
/// fade is a step of the clock, so a test's clock decides when it comes.
class OpacityFade : public QObject {
    Q_OBJECT
public:
    OpacityFade(QWidget* target, double duration, const AnimationClock& clock);

    /// Shows the widget and fades it in from where it stands (from nothing if it was hidden).
    void fadeIn();
    /// Fades the widget out, hides it and then calls `done`.
    void fadeOut(std::function<void()> done = {});
    /// Shows the widget at full opacity at once.
    void showNow();

    bool isFading() const { return m_fading; }
    /// The opacity the widget shows with now.
    qreal opacity() const;

private:
    void start(qreal target);
    void frame();
    void finish();

    QWidget* m_target;
    double m_duration;
    const AnimationClock& m_clock;
    OpacityEffect m_effect;
    FrameSubscription m_frames;
    qreal m_from = 0.0;
    qreal m_to = 1.0;
    double m_startTime = 0.0;
    bool m_fading = false;
    quint64 m_generation = 0;
    std::function<void()> m_done;
};

} // namespace vocalyte
