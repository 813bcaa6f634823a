#pragma once

#include "game/Avatar.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace vocalyte {

class AvatarSection;
class BattleController;
class OutlineButton;
class PlayerSlotCard;
class RenderCache;
class ScreenRowLayout;
class SpaceBackgroundView;
class TextLine;
class VocalytePrimaryButton;

/// The avatar pick: one card per singer, the active card holding the name field, and the twelve
/// avatars to give to the active singer; an avatar another singer holds cannot be picked. START THE
/// BATTLE is enabled once every singer has a name and an avatar; BACK returns to the setup. Names and
/// avatars are written to the controller as they are typed and picked. Typing while no field has the
/// focus goes to the active singer's name, and Return then presses START THE BATTLE; Escape leaves the
/// name field.
class AvatarPickView : public QWidget {
    Q_OBJECT
public:
    AvatarPickView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                   RenderCache& cache, QWidget* parent = nullptr);

    /// The active slot.
    qint64 activeSlot() const { return m_index; }
    /// Makes `slot` the active one and gives its name field the keyboard focus.
    void selectSlot(qint64 slot);
    void setName(const QString& name, qint64 slot);
    /// The lowest other slot than the active one whose singer holds `avatar`.
    std::optional<qint64> takenBy(const Avatar& avatar) const;
    /// Gives `avatar` to the active singer.
    void chooseAvatar(const Avatar& avatar);
    void back();
    /// On to the turn order, if every singer is ready at the moment of the press.
    void startBattle();

    const std::vector<PlayerSlotCard*>& cards() const { return m_cards; }
    AvatarSection& avatarSection() const { return *m_section; }
    TextLine& hint() const { return *m_hint; }
    OutlineButton& backButton() const { return *m_back; }
    VocalytePrimaryButton& startButton() const { return *m_start; }
    SpaceBackgroundView& background() const { return *m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCards();
    /// Everything that follows the singers: the cards, the tiles, the hint and START.
    void showPlayers();
    void showActiveSlot();
    void updateTabOrder();
    PlayerSlotCard* activeCard() const;

    BattleController& m_battle;
    RenderCache& m_cache;
    qint64 m_index = 0;
    SpaceBackgroundView* m_background;
    TextLine* m_title;
    QWidget* m_cardRow;
    ScreenRowLayout* m_cardLayout;
    std::vector<PlayerSlotCard*> m_cards;
    AvatarSection* m_section;
    TextLine* m_hint;
    QWidget* m_buttonRow;
    OutlineButton* m_back;
    VocalytePrimaryButton* m_start;
};

} // namespace vocalyte
