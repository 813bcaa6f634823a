#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QPointer>
#include <QWidget>

namespace vocalyte {

class BattleController;
class LobbyButton;
class LobbyView;
class OpacityFade;
class RenderCache;

/// Wraps a screen with the battle lobby: over the screen, in its top-trailing corner, the LOBBY button
/// (when `showButton`), and the lobby itself whenever the controller's lobby flag is set, whoever sets
/// it. Opening and closing fade the lobby and the button over 0.2 s. Focus moves into the lobby when it
/// opens and back to the screen when it closes: the screen hands it on to its main action.
class BattleLobbyControl : public QWidget {
    Q_OBJECT
public:
    /// How long the lobby and the LOBBY button take to fade in or out, in seconds.
    static constexpr double fadeDuration = 0.2;

    /// Takes `content` as its own.
    BattleLobbyControl(BattleController& battle, QWidget* content, bool showButton, ClickCue clickCue,
                       const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    /// The LOBBY button; none without `showButton`.
    LobbyButton* lobbyButton() const { return m_button; }
    /// The lobby while it is open or fading out; none otherwise.
    LobbyView* lobbyView() const;

    /// Opens the lobby, as the LOBBY button does.
    void openLobby();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void followLobbyFlag(bool animated);
    void openView(bool animated);
    /// Fades the open lobby out and lets it go.
    void closeView();
    void placeButton();
    /// Hands a click that no child took to the screen: one beside the LOBBY capsule, in the margin that
    /// the button keeps for its glow, belongs to whatever the screen shows there.
    void passToContent(QMouseEvent* event);

    RenderCache& m_cache;
    BattleController& m_battle;
    ClickCue m_clickCue;
    const AnimationClock& m_clock;
    QWidget* m_content;
    LobbyButton* m_button = nullptr;
    OpacityFade* m_buttonFade = nullptr;
    QPointer<LobbyView> m_lobby;
    QPointer<OpacityFade> m_lobbyFade;
    bool m_passing = false;
    bool m_pressPassed = false;
};

} // namespace vocalyte
