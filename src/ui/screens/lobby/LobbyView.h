#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickCue.h"

#include <QWidget>

namespace vocalyte {

class BattleController;
class ExitConfirmation;
class LobbyPanel;
class OpacityFade;
class RenderCache;
class VocalyteGlassButton;
class VocalytePrimaryButton;

/// The battle lobby over a dimmed screen: the panel with the counters and the singing order, "Exit to
/// Home" (which asks first) and "Resume". A click beside the panel resumes; Escape closes the question,
/// or else the lobby. Tab moves between the lobby's own buttons only: the screen beneath cannot be used.
class LobbyView : public QWidget {
    Q_OBJECT
public:
    /// How long the exit question takes to fade in or out, in seconds.
    static constexpr double fadeDuration = 0.2;

    LobbyView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock, RenderCache& cache,
              QWidget* parent = nullptr);

    /// Closes the lobby.
    void resume();
    /// Shows or hides the exit question, fading.
    void setShowExitConfirm(bool shown);
    bool showsExitConfirm() const { return m_showExitConfirm; }
    /// Abandons the battle.
    void confirmExit();

    LobbyPanel* panel() const { return m_panel; }
    /// The panel within the view.
    QRectF panelRect() const;
    VocalyteGlassButton* exitButton() const { return m_exitButton; }
    VocalytePrimaryButton* resumeButton() const { return m_resumeButton; }
    ExitConfirmation* exitConfirmation() const { return m_confirmation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void layOut();
    /// The buttons Tab moves between now.
    std::vector<QWidget*> focusableButtons() const;

    BattleController& m_battle;
    LobbyPanel* m_panel;
    VocalyteGlassButton* m_exitButton;
    VocalytePrimaryButton* m_resumeButton;
    ExitConfirmation* m_confirmation;
    OpacityFade* m_confirmationFade;
    bool m_showExitConfirm = false;
    bool m_pressedOutside = false;
};

} // namespace vocalyte
