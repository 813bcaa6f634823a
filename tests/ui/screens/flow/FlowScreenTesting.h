#pragma once

#include "audio/SoundManager.h"
#include "game/BattleController.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"
#include "ui/kit/RenderCache.h"

#include <QEvent>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace vocalyte::audio {
class AudioEngine;
class SimulatedAudioDevice;
} // namespace vocalyte::audio

namespace vocalyte::files {
class Resources;
}

namespace vocalyte::testing {

/// What the flow screens need: a controller, a manual clock, a click cue that writes "cue" into a
/// journal where the controller's screen changes are written too, and a sound manager on a simulated
/// device whose only sound is the spin loop.
class FlowScreenTest : public ::testing::Test {
protected:
    FlowScreenTest();
    ~FlowScreenTest() override;

    /// Sizes `screen`, shows it and waits until it is on screen and active.
    static void showScreen(QWidget& screen, QSize size = QSize(1280, 800));
    /// Clicks the middle of `rect` (in `widget`'s coordinates) with the left button.
    static void clickAt(QWidget& widget, const QRectF& rect);
    /// Sends `widget` a left-button mouse event of `type` at `position`, stamped `timestamp` ms.
    static void sendMouse(QWidget& widget, QEvent::Type type, QPointF position, quint64 timestamp);
    /// The widget drawn with its children into an image at `ratio` device pixels per point.
    static QImage rendered(QWidget& widget, qreal ratio = 1.0, QColor background = Qt::black);
    /// `widget`'s rectangle `local` in `ancestor`'s coordinates.
    static QRectF mapped(const QWidget& widget, const QRectF& local, const QWidget& ancestor);

    /// A battle of `count` singers named and given avatars 0, 1, 2, …, the order untouched.
    void prepareReadySingers(int count);

    ManualAnimationClock clock;

    RenderCache cache;
    BattleController battle;
    QStringList journal;
    ClickCue cue;
    QTemporaryDir soundFolder;
    std::shared_ptr<audio::SimulatedAudioDevice> device;
    std::shared_ptr<audio::AudioEngine> engine;
    std::unique_ptr<files::Resources> resources;
    std::unique_ptr<SoundManager> sounds;
};

/// How much fine detail an image holds: the sum of squared brightness steps between neighbouring
/// pixels. A picture drawn at a higher pixel ratio holds more than one drawn at 1 and scaled up.
double detail(const QImage& image);

/// `image` scaled smoothly to `size`.
QImage scaledUp(const QImage& image, QSize size);

} // namespace vocalyte::testing
