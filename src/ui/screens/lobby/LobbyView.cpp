/*
 * Presents the battle lobby as an overlay. It dims whatever its region repaints and centres the
 * panel with its two buttons laid over the panel's buttons row. "Exit to Home" raises the
 * confirmation through a fade. Resume, a click outside the panel and Escape all lead to the
 * controller, and so does confirming the exit. The view owns mouse, Escape and Tab handling, so
 * input stays inside the lobby and Tab cycles only through the buttons in front.
 */
#include "ui/screens/lobby/LobbyView.h"

#include "game/BattleController.h"
#include "ui/kit/OpacityFade.h"
#include "ui/kit/Palette.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/lobby/DestructiveButton.h"
#include "ui/screens/lobby/ExitConfirmation.h"
#include "ui/screens/lobby/LobbyPanel.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {
constexpr qreal lobbyViewOuterPadding = 28.0;
constexpr qreal lobbyViewButtonSpacing = 16.0;
} // namespace

LobbyView::LobbyView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                     RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_panel(new LobbyPanel(battle, cache, this))
    , m_exitButton(new VocalyteGlassButton(
          QStringLiteral("Exit to Home"), QStringLiteral("arrow.right.square"),
          [this] { setShowExitConfirm(true); }, cache, this))
    , m_resumeButton(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("Resume"), QStringLiteral("play.fill"), Color::accentBlue(),
          [this] { resume(); }, clock, cache, this))
    , m_confirmation(new ExitConfirmation([this] { setShowExitConfirm(false); }, [this] { confirmExit(); },
                                          this, clock, cache))
    , m_confirmationFade(new OpacityFade(m_confirmation, fadeDuration, clock)) {
    // The view paints only the dimming, so it needs a translucent background.
    setAttribute(Qt::WA_TranslucentBackground);
    m_exitButton->resize(m_exitButton->sizeHint());
    m_resumeButton->resize(m_resumeButton->sizeHint());
    m_confirmation->hide();
    // Focus starts on Resume, so Return resumes at once; Tab order runs from Exit to Resume.
    setTabOrder(m_exitButton, m_resumeButton);
    setFocusProxy(m_resumeButton);
}

void LobbyView::resume() {
    m_battle.setLobbyPresented(false);
}

void LobbyView::confirmExit() {
    m_battle.exitToHome();
}

void LobbyView::setShowExitConfirm(bool shown) {
    // Repeated requests are ignored, so a fade is never restarted and focus is not moved again.
    if (shown == m_showExitConfirm) {
        return;
    }
    m_showExitConfirm = shown;
    if (shown) {
        // Covers the whole view and goes on top before fading in, so it blocks the panel and the
        // buttons.
        m_confirmation->setGeometry(rect());
        m_confirmation->raise();
        m_confirmationFade->fadeIn();
        m_confirmation->keepPlayingButton()->setFocus(Qt::OtherFocusReason);
    } else {
        m_confirmationFade->fadeOut();
        // Back to the lobby's main action: Return resumes rather than asking again.
        m_resumeButton->setFocus(Qt::OtherFocusReason);
    }
}

QRectF LobbyView::panelRect() const {
    // The panel's rectangle moved from the panel widget's coordinates into the view's.
    return m_panel->panelRect().translated(m_panel->pos());
}

void LobbyView::layOut() {
    const QRectF exitButton = m_exitButton->capsuleRect();
    const QRectF resumeButton = m_resumeButton->buttonRect();
    const qreal rowWidth = exitButton.width() + lobbyViewButtonSpacing + resumeButton.width();
    const qreal rowHeight = std::max(exitButton.height(), resumeButton.height());
    // The panel is never wider than widest, and keeps 28 on each side in narrow windows.
    m_panel->layOut(std::min(LobbyPanel::widest, width() - 2 * lobbyViewOuterPadding), rowHeight);
    QRectF panel = m_panel->panelRect();
    panel.moveCenter(QRectF(rect()).center());
    // The widget sits one glow margin up and left of the centred panel.
    m_panel->move(static_cast<int>(std::lround(panel.left())) - LobbyPanel::glowMargin,
                  static_cast<int>(std::lround(panel.top())) - LobbyPanel::glowMargin);

    const QRectF row = m_panel->buttonsRow().translated(m_panel->pos());
    const qreal left = row.center().x() - rowWidth / 2.0;
    const QPointF exitCentre(left + exitButton.width() / 2.0, row.center().y());
    // Each button is placed by its capsule's centre, not its widget corner, so any margin a button
    // paints around its capsule does not shift it.
    m_exitButton->move((exitCentre - exitButton.center()).toPoint());
    const QPointF resumeCentre(
        left + exitButton.width() + lobbyViewButtonSpacing + resumeButton.width() / 2.0, row.center().y());
    m_resumeButton->move((resumeCentre - resumeButton.center()).toPoint());
    // Follows resizes so the question keeps covering the view.
    m_confirmation->setGeometry(rect());
}

void LobbyView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the repainted places, in strips of at most 64 device rows: a blend over the whole window
    // would be handed to the painter's worker threads, whose start-up costs more than it saves.
    const QColor dim = Color::withOpacity(Qt::black, 0.55);
    // At a device pixel ratio of 2 a strip is 32 logical rows; the min below trims the last strip
    // to the rect's bottom.
    const int strip = std::max(1, static_cast<int>(64.0 / devicePixelRatioF()));
    for (const QRect& rect : event->region()) {
        for (int top = rect.top(); top <= rect.bottom(); top += strip) {
            painter.fillRect(QRect(rect.left(), top, rect.width(), std::min(strip, rect.bottom() + 1 - top)),
                             dim);
        }
    }
}

void LobbyView::mousePressEvent(QMouseEvent* event) {
    // Every click lands here or on the panel: nothing reaches the screen beneath.
    m_pressedOutside = event->button() == Qt::LeftButton && !panelRect().contains(event->position());
    event->accept();
}

void LobbyView::mouseReleaseEvent(QMouseEvent* event) {
    const bool outside = !panelRect().contains(event->position());
    // Resumes only when a left press and its release both fall outside the panel, so a drag that
    // starts or ends on the panel keeps the lobby open.
    if (event->button() == Qt::LeftButton && m_pressedOutside && outside) {
        resume();
    }
    m_pressedOutside = false;
    event->accept();
}

void LobbyView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click on LOBBY lands here; it must not close the lobby just opened.
    event->accept();
}

void LobbyView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Escape first closes the exit question, and only a second press closes the lobby.
    if (m_showExitConfirm) {
        setShowExitConfirm(false);
    } else {
        resume();
    }
}

void LobbyView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

std::vector<QWidget*> LobbyView::focusableButtons() const {
    if (m_showExitConfirm) {
        return {m_confirmation->keepPlayingButton(), m_confirmation->exitButton()};
    }
    return {m_exitButton, m_resumeButton};
}

bool LobbyView::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> buttons = focusableButtons();
    const auto current = std::find(buttons.begin(), buttons.end(), focusWidget());
    // If focus is on neither button, Tab in either direction goes to the first one.
    auto index = current == buttons.end() ? 0 : static_cast<std::ptrdiff_t>(current - buttons.begin());
    const auto count = static_cast<std::ptrdiff_t>(buttons.size());
    if (current != buttons.end()) {
        // Adding count - 1 steps back modulo count: with two buttons, backward from index 0 gives
        // 1.
        index = (index + (next ? 1 : count - 1)) % count;
    }
    buttons[static_cast<size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returns true so Qt never moves focus beyond these buttons.
    return true;
}

} // namespace vocalyte
