#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

#include <vector>

namespace vocalyte {

class BackButton;
class BattleController;
class ReelCapsule;
class RenderCache;
class SlotReelView;
class SoundManager;
class SpaceBackgroundView;
class SpinButton;
class TextLine;
class VocalytePrimaryButton;

/// "MIC ROULETTE": a capsule slot machine with one reel per singer (two to five). SPIN shuffles the
/// singing order and spins the reels, which stop one after another on the singers in their new order,
/// under their place numbers; the spin sound loops until the last reel stops. The singers may spin
/// again as often as they like; START BATTLE begins round 1, and back returns to the avatar pick with
/// fresh singers. Leaving while the reels spin stops the spin sound, and the finishes still to come
/// are dropped.
class TurnOrderView : public QWidget {
    Q_OBJECT
public:
    TurnOrderView(BattleController& battle, SoundManager& sounds, ClickCue clickCue,
                  const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);
    ~TurnOrderView() override;

    /// SPIN and SPIN AGAIN.
    void spin();
    void startBattle();
    void back();

    bool isSpinning() const { return m_isSpinning; }
    bool hasSpun() const { return m_hasSpun; }
    int finishedReelsCount() const { return m_finishedReelsCount; }

    /// The singer reel `reel` stops on: that entry of the singing order, else the first singer.
    qint64 targetPlayerIndex(int reel) const;
    /// The name under reel `reel`, in capitals; empty when the order has no valid singer there.
    QString reelName(int reel) const;
    /// Processes every reel's finish that is due by the clock; each frame of a spin does this.
    void advanceReels();

    /// The capsule picture for `players` singers ("capsule-2" to "capsule-5").
    static QString capsuleImageName(qsizetype players);
    /// The capsule picture's width ÷ height for `players` singers.
    static double capsuleAspectRatio(qsizetype players);
    /// Where the reels stand, as fractions of the capsule's width, one per reel shown.
    static std::vector<double> reelCenters(qsizetype players);

    ReelCapsule& capsule() const { return *m_capsule; }
    std::vector<SlotReelView*> reels() const;
    SpinButton& spinButton() const { return *m_spin; }
    SpinButton& spinAgainButton() const { return *m_spinAgain; }
    VocalytePrimaryButton& startButton() const { return *m_start; }
    TextLine& shufflingText() const { return *m_shuffling; }
    BackButton& backButton() const { return *m_back; }
    SpaceBackgroundView& background() const { return *m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildSlots();
    void reelFinished();
    /// Ends a spin: the reels rest, the sound stops, the controls come back.
    void endSpin();
    /// The screen goes away: a spin in progress is abandoned and its sound stopped.
    void leave();
    void showState();
    void showNames();

    BattleController& m_battle;
    SoundManager& m_sounds;
    bool m_isSpinning = false;
    bool m_hasSpun = false;
    int m_finishedReelsCount = 0;
    int m_spinningReels = 0;
    SpaceBackgroundView* m_background;
    TextLine* m_title;
    ReelCapsule* m_capsule;
    QWidget* m_controls;
    SpinButton* m_spin;
    TextLine* m_shuffling;
    SpinButton* m_spinAgain;
    VocalytePrimaryButton* m_start;
    BackButton* m_back;
};

} // namespace vocalyte
