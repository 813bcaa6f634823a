/*
 * Wraps a screen widget with the LOBBY button and the lobby view, both driven by the controller's
 * lobby flag. The constructor takes the content, builds the button and its fade when asked, and
 * then applies the current flag without animation; every later flag change is applied animated.
 * followLobbyFlag fades or hides the button, then either opens a new LobbyView or hands the
 * current one to closeView, which lets it fade out and delete itself. Presses, releases and double
 * clicks that reach this widget go to the content only when they fall in the button's area or
 * release a press already passed on.
 */
#include "ui/screens/lobby/BattleLobbyControl.h"

#include "game/BattleController.h"
#include "ui/kit/OpacityFade.h"
#include "ui/screens/lobby/LobbyButton.h"
#include "ui/screens/lobby/LobbyView.h"

#include <QMouseEvent>

namespace vocalyte {

namespace {
// Offsets of the capsule, not of the button widget, from the control's top and trailing edges.
constexpr int buttonTop = 16;
constexpr int buttonTrailing = 20;
} // namespace

BattleLobbyControl::BattleLobbyControl(BattleController& battle, QWidget* content, bool showButton,
                                       ClickCue clickCue, const AnimationClock& clock, RenderCache& cache,
                                       QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_battle(battle)
    , m_clickCue(std::move(clickCue))
    , m_clock(clock)
    , m_content(content) {
    // The content becomes a child, so Qt's parent ownership deletes it with this control.
    content->setParent(this);
    if (showButton) {
        m_button = new LobbyButton([this] { openLobby(); }, clock, cache, this);
        m_buttonFade = new OpacityFade(m_button, fadeDuration, clock);
        setTabOrder(content, m_button);
    }
    // Only later flag changes animate; the call below shows the state at construction at once, so
    // a control built while the flag is set opens with the lobby already shown.
    connect(&battle, &BattleController::isLobbyPresentedChanged, this, [this] { followLobbyFlag(true); });
    followLobbyFlag(false);
}

LobbyView* BattleLobbyControl::lobbyView() const {
    return m_lobby;
}

void BattleLobbyControl::openLobby() {
    m_battle.setLobbyPresented(true);
}

// The button shows only while the lobby is closed; when the lobby opens without animation it is
// hidden at once rather than faded.
void BattleLobbyControl::followLobbyFlag(bool animated) {
    const bool open = m_battle.isLobbyPresented();
    if (m_button) {
        if (!open) {
            animated ? m_buttonFade->fadeIn() : m_buttonFade->showNow();
        } else if (animated) {
            m_buttonFade->fadeOut();
        } else {
            m_button->hide();
        }
    }
    if (open) {
        openView(animated);
    } else {
        closeView();
    }
}

void BattleLobbyControl::openView(bool animated) {
    // Each opening builds a fresh view covering the whole control, raised above the content and
    // the button so it covers both, and given focus.
    m_lobby = new LobbyView(m_battle, m_clickCue, m_clock, m_cache, this);
    m_lobby->setGeometry(rect());
    m_lobbyFade = new OpacityFade(m_lobby, fadeDuration, m_clock);
    animated ? m_lobbyFade->fadeIn() : m_lobbyFade->showNow();
    m_lobby->raise();
    m_lobby->setFocus(Qt::OtherFocusReason);
}

void BattleLobbyControl::closeView() {
    if (!m_lobby) {
        return;
    }
    // The closing lobby fades out on its own and then goes; a lobby opened meanwhile is a new one.
    QPointer<LobbyView> closing = m_lobby;
    // Cleared at once, so reopening during the fade builds a separate view while this one finishes
    // fading.
    m_lobby = nullptr;
    m_lobbyFade->fadeOut([closing] {
        if (closing) {
            closing->deleteLater();
        }
    });
    // Back to the screen's main action, which the screen hands its focus on to.
    m_content->setFocus(Qt::OtherFocusReason);
}

void BattleLobbyControl::placeButton() {
    if (!m_button) {
        return;
    }
    const QRectF capsule = m_button->capsuleRect();
    // The capsule sits inside the button's margin, so its own offset is subtracted. Example: width
    // 1000, capsule right edge 120 within the button gives x = 1000 − 20 − 120 = 860, putting the
    // capsule's right edge at 980.
    m_button->move(static_cast<int>(width() - buttonTrailing - capsule.right()),
                   static_cast<int>(buttonTop - capsule.top()));
}

void BattleLobbyControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Content and any open lobby always fill the control; the button follows the trailing edge.
    m_content->setGeometry(rect());
    placeButton();
    if (m_lobby) {
        m_lobby->setGeometry(rect());
    }
}

void BattleLobbyControl::passToContent(QMouseEvent* event) {
    // Only clicks in the button's margin are the screen's, with the release of a press passed on wherever
    // it happens; a click the screen itself left alone comes back up here and goes no further.
    const QPoint at = event->position().toPoint();
    // The button's geometry includes its glow margin, so this is true for clicks in that margin as
    // well as over the capsule.
    const bool inMargin = m_button != nullptr && m_button->geometry().contains(at);
    // A release is forwarded wherever it lands when its press was, so the target always sees a
    // matching release.
    const bool releasesPassedPress = event->type() == QEvent::MouseButtonRelease && m_pressPassed;
    if (m_passing || !(inMargin || releasesPassedPress)) {
        event->ignore();
        return;
    }
    // The deepest child of the content under the point gets the event, or the content itself when
    // nothing is there.
    QWidget* target = m_content->childAt(m_content->mapFrom(this, at));
    if (target == nullptr) {
        target = m_content;
    }
    // The copy carries the target's local position while keeping scene and global positions,
    // buttons, modifiers and device.
    QMouseEvent passed(event->type(), target->mapFrom(this, event->position()), event->scenePosition(),
                       event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                       event->pointingDevice());
    m_passing = true;
    QCoreApplication::sendEvent(target, &passed);
    m_passing = false;
    // Acceptance is mirrored, so an event the screen ignored keeps propagating past this control.
    event->setAccepted(passed.isAccepted());
    // True after a passed press or double click was accepted; any release clears it. Example:
    // press in the margin accepted, then release elsewhere: the release is forwarded and the flag
    // drops to false.
    m_pressPassed = event->type() != QEvent::MouseButtonRelease && passed.isAccepted();
}

void BattleLobbyControl::mousePressEvent(QMouseEvent* event) {
    passToContent(event);
}

void BattleLobbyControl::mouseReleaseEvent(QMouseEvent* event) {
    passToContent(event);
}

void BattleLobbyControl::mouseDoubleClickEvent(QMouseEvent* event) {
    passToContent(event);
}

} // namespace vocalyte
