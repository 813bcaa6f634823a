#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

namespace vocalyte {

class BattleController;
class RenderCache;
class SingerCard;
class SpaceBackgroundView;
class TextLine;
class VocalytePrimaryButton;

/// Before each turn: the round out of the rounds, the singer whose turn it is with whether they open
/// the round, and "Pick a Song", which moves on to the song picker. It follows the controller's
/// round, turn and singers as they change.
class RoundIntroView : public QWidget {
    Q_OBJECT
public:
    RoundIntroView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                   RenderCache& cache, QWidget* parent = nullptr);

    /// "Pick a Song": on to the song picker.
    void pickSong();

    TextLine& banner() const { return *m_banner; }
    SingerCard& singerCard() const { return *m_card; }
    VocalytePrimaryButton& pickSongButton() const { return *m_pickSong; }
    SpaceBackgroundView& background() const { return *m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTurn();

    BattleController& m_battle;
    SpaceBackgroundView* m_background;
    TextLine* m_banner;
    SingerCard* m_card;
    VocalytePrimaryButton* m_pickSong;
};

} // namespace vocalyte
