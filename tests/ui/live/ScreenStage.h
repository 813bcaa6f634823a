#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace vocalyte {
class BattleController;
}

namespace vocalyte::stages {

/// Gives `battle` `count` singers with names and avatars, and starts it on its first turn when `rounds`
/// is not 0.
void prepareSingers(BattleController& battle, qint64 count, qint64 rounds);

/// One named screen of the game built on the test backends (a simulated audio device, a temporary song
/// store, no camera), as a top-level widget to show at 1280 × 800. The live-window test and the CPU tool
/// show every screen the same way.
class ScreenStage {
public:
    virtual ~ScreenStage() = default;

    /// home, setup, avatars, intro, order, order-spin (five reels spinning again and again), lobby (open
    /// over the round intro), result (counting down from 5, then still), winners, songpick, singing (a
    /// held note in the microphone, so the voice readout moves).
    static QStringList names();
    /// The screen `name` on `clock`, drawn through `cache`; null for a name not in `names()`.
    static std::unique_ptr<ScreenStage> make(const QString& name, const AnimationClock& clock,
                                             RenderCache& cache);

    virtual QWidget& window() = 0;
    /// Whether the screen shows what it is about; the singing screen first prepares its turn.
    virtual bool isReady() const { return true; }
    /// Moves what the screen shows but does not animate itself on by `seconds`: the simulated sound
    /// device of the singing screen, a new spin of the reels once the last one ended.
    virtual void play(double seconds) { static_cast<void>(seconds); }
    /// Whether `play` moves anything on this screen.
    virtual bool isPlayed() const { return false; }
};

} // namespace vocalyte::stages
