#pragma once

#include "audio/SoundEffect.h"
#include "audio/SoundManager.h"
#include "game/BattleController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/Resources.h"
#include "support/SimulatedAudioDevice.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"
#include "ui/kit/RenderCache.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace vocalyte::testing {

/// What the screens need around them in a test: a manual clock, the sounds on a simulated device (each
/// sound a generated tone of its own length, so a cue player tells which sound it plays) and a click cue
/// that only counts.
class ScreenTestRig {
public:
    ScreenTestRig();

    ManualAnimationClock clock{100.0};

    RenderCache cache;
    int clicks = 0;
    ClickCue clickCue = [this] { ++clicks; };

    SoundManager& sounds() { return *m_sounds; }
    /// The one-shot sounds started so far, in order.
    std::vector<SoundEffect> playedCues() const;

private:
    QTemporaryDir m_resources;
    std::unique_ptr<files::Resources> m_resourceFiles;
    std::shared_ptr<audio::AudioEngine> m_engine;
    std::unique_ptr<SoundManager> m_sounds;
};

/// A battle of the named singers, in setup order, singing in that order, started at its first turn.
void prepareBattle(BattleController& battle, const QStringList& names, qint64 rounds);
/// Finishes and advances one turn per score, each turn scoring that overall.
void singTurns(BattleController& battle, const std::vector<qint64>& overalls);

/// Shows `widget` as a window of `size` and waits until it is on screen.
void showWindow(QWidget& widget, QSize size);
/// Presses and releases the left button at `position` of `widget`, whose window is shown.
void clickAt(QWidget* widget, QPointF position);
/// Double-clicks at `position` of `widget`, through its window: the second click goes to whatever the
/// first one put there.
void doubleClickAt(QWidget* widget, QPointF position);

/// Whether `pixel` is within `tolerance` (0 to 1, per channel) of `color`.
bool near(const QColor& pixel, const QColor& color, double tolerance = 0.04);
/// The widget's picture as the display shows it, at the display's pixel ratio.
QImage grabbed(QWidget& widget);

} // namespace vocalyte::testing
