/*
 * Builds the turn-order screen and runs its spin cycle. The constructor lays out the title, a
 * capsule holding one SlotReelView per reel with its name label and place badge, and a controls
 * row that swaps between SPIN, a shuffling notice, and SPIN AGAIN with START BATTLE. spin()
 * shuffles the controller's order, starts every reel and counts those that really spin; each
 * reel's finish calls reelFinished(), and the last one calls endSpin(). showState() and
 * showNames() redraw controls and names from m_isSpinning and m_hasSpun, and leave() drops a spin
 * when the screen hides or is destroyed.
 */
#include "ui/screens/turnorder/TurnOrderView.h"

#include "audio/SoundManager.h"
#include "game/BattleController.h"
#include "ui/kit/BackButton.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/parts/ScreenColumnLayout.h"
#include "ui/screens/parts/ScreenRowLayout.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/turnorder/NumberBadge.h"
#include "ui/screens/turnorder/ReelCapsule.h"
#include "ui/screens/turnorder/ReelNameLabel.h"
#include "ui/screens/turnorder/SlotReelView.h"
#include "ui/screens/turnorder/SpinButton.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

constexpr float spinVolume = 0.8f;
constexpr int controlsSpacing = 24;
constexpr int controlsHeight = 64;
constexpr int outerPadding = 44;
constexpr int capsuleTopPadding = 24;

// Reel count for a player count, held to 2..5: one player still gets two reels, seven get five.
qsizetype reelCountFor(qsizetype players) {
    return std::clamp<qsizetype>(players, 2, 5);
}

// Each reel spins 0.4 s longer than the one to its left (1.5 s for reel 0, 3.1 s for reel 4), so
// they stop left to right.
double spinDurationOf(int reel) {
    return 1.5 + 0.4 * reel;
}

} // namespace

TurnOrderView::TurnOrderView(BattleController& battle, SoundManager& sounds, ClickCue clickCue,
                             const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_sounds(sounds)
    , m_background(new SpaceBackgroundView({true, false, false, UFOStyle::purpleRed}, clock, cache, this))
    , m_title(new TextLine(QStringLiteral("MIC ROULETTE"),
                           TextLine::title(fonts::face(u"Orbitron-Black", 40)), cache, this))
    , m_capsule(new ReelCapsule(capsuleImageName(static_cast<qsizetype>(battle.players().size())),
                                capsuleAspectRatio(static_cast<qsizetype>(battle.players().size())),
                                reelCenters(static_cast<qsizetype>(battle.players().size())), cache, this))
    , m_controls(new QWidget(this))
    , m_spin(new SpinButton(
          QStringLiteral("SPIN"), 300, [this] { spin(); }, clock, cache, m_controls))
    , m_shuffling(new TextLine(QStringLiteral("SHUFFLING REELS\u2026"),
                               TextLine::accent(fonts::face(u"Poppins-Bold", 16)), cache, m_controls))
    , m_spinAgain(new SpinButton(
          QStringLiteral("SPIN AGAIN"), 220, [this] { spin(); }, clock, cache, m_controls))
    , m_start(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("START BATTLE"), std::nullopt, Color::accentBlue(),
          [this] { startBattle(); }, clock, cache, m_controls))
    , m_back(new BackButton([this] { back(); }, cache, this)) {
    // The reel count comes from the capsule's centres, so it follows reelCountFor, not the player
    // count. Each reel reads its target through a lambda, so it sees the order as it stands when
    // the reel starts.
    for (int reel = 0; reel < static_cast<int>(m_capsule->reelCenters().size()); ++reel) {
        m_capsule->addSlot(new SlotReelView(
                               reel, battle.players(), [this, reel] { return targetPlayerIndex(reel); },
                               spinDurationOf(reel), [this] { reelFinished(); }, clock, cache),
                           new ReelNameLabel, new NumberBadge(reel + 1, cache));
    }

    m_controls->setAttribute(Qt::WA_TranslucentBackground);
    auto* controls = new ScreenRowLayout(controlsSpacing, m_controls);
    // As tall as the tallest state (START BATTLE), so the capsule stays still while the controls change.
    controls->setMinimumBoxHeight(
        std::max(controlsHeight, static_cast<int>(std::ceil(m_start->buttonRect().height()))));
    controls->addWidget(m_spin, SpinButton::bleed);
    controls->addWidget(m_shuffling, m_shuffling->bleed());
    controls->addWidget(m_spinAgain, SpinButton::bleed);
    controls->addWidget(m_start, VocalytePrimaryButton::margin);
    // START's glow margin reaches over SPIN AGAIN; SPIN AGAIN stays on top so it keeps its clicks.
    m_spinAgain->raise();

    auto* column = new ScreenColumnLayout(24, this);
    column->addWidget(m_title, {.paddingTop = outerPadding, .bleed = m_title->bleed()});
    column->addFlexibleGap();
    column->addWidget(m_capsule, {.paddingTop = capsuleTopPadding, .bleed = ReelCapsule::bleed});
    column->addFlexibleGap();
    column->addWidget(m_controls, {.paddingBottom = outerPadding, .bleed = controls->bleed()});

    // New players go to every existing reel; the number of reels stays as built here.
    connect(&battle, &BattleController::playersChanged, this, [this] {
        for (SlotReelView* reel : reels()) {
            reel->setPlayers(m_battle.players());
        }
        showNames();
    });
    connect(&battle, &BattleController::orderChanged, this, &TurnOrderView::showNames);
    // Tab runs back, SPIN, SPIN AGAIN, START BATTLE; Qt skips whichever of them are hidden.
    setTabOrder(m_back, m_spin);
    setTabOrder(m_spin, m_spinAgain);
    setTabOrder(m_spinAgain, m_start);
    showState();
    showNames();
}

// Stops the spin sound if the screen is destroyed mid-spin.
TurnOrderView::~TurnOrderView() {
    leave();
}

QString TurnOrderView::capsuleImageName(qsizetype players) {
    return QStringLiteral("capsule-%1").arg(reelCountFor(players));
}

double TurnOrderView::capsuleAspectRatio(qsizetype players) {
    // Width ÷ height of each capsule picture; the default branch is the five-reel capsule.
    switch (reelCountFor(players)) {
    case 2:
        return 778.0 / 491.0;
    case 3:
        return 327.0 / 164.0;
    case 4:
        return 1237.0 / 489.0;
    default:
        return 1448.0 / 491.0;
    }
}

std::vector<double> TurnOrderView::reelCenters(qsizetype players) {
    // One centre per reel, placed symmetrically about 0.5.
    switch (reelCountFor(players)) {
    case 2:
        return {0.34, 0.66};
    case 3:
        return {0.262, 0.5, 0.738};
    case 4:
        return {0.21, 0.403, 0.596, 0.79};
    default:
        return {0.177, 0.339, 0.5, 0.661, 0.823};
    }
}

std::vector<SlotReelView*> TurnOrderView::reels() const {
    std::vector<SlotReelView*> all;
    for (const ReelCapsule::Slot& slot : m_capsule->slots()) {
        all.push_back(slot.reel);
    }
    return all;
}

qint64 TurnOrderView::targetPlayerIndex(int reel) const {
    const auto& order = m_battle.order();
    // A reel past the order's end, as when the order is shorter than the reel count, falls back to
    // singer 0.
    return reel >= 0 && reel < static_cast<int>(order.size()) ? order[static_cast<size_t>(reel)] : 0;
}

QString TurnOrderView::reelName(int reel) const {
    const auto& order = m_battle.order();
    const auto& players = m_battle.players();
    // Empty both for a reel past the order and for an order entry outside the player list.
    if (reel < 0 || reel >= static_cast<int>(order.size())) {
        return {};
    }
    const qint64 index = order[static_cast<size_t>(reel)];
    if (index < 0 || index >= static_cast<qint64>(players.size())) {
        return {};
    }
    return players[static_cast<size_t>(index)].displayName().toUpper();
}

void TurnOrderView::spin() {
    // A second press during a spin is ignored.
    if (m_isSpinning) {
        return;
    }
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && m_controls->isAncestorOf(focused)) {
        // The pressed button is about to hide; Qt would hand its focus on to the back button, and the
        // next Space would leave the screen. The focus waits on the controls until the reels stop.
        m_controls->setFocus(Qt::OtherFocusReason);
    }
    // Shuffled before the reels start, so the targets they read come from this new order.
    m_battle.shuffleOrder();
    m_finishedReelsCount = 0;
    m_isSpinning = true;
    m_hasSpun = true;
    m_sounds.playSpin(spinVolume);
    // Only reels that now hold a pending finish count; a reel that did not start would never
    // report.
    m_spinningReels = 0;
    for (SlotReelView* reel : reels()) {
        // endSpin set every reel back to false, so true here is a change and starts a spin.
        reel->setSpinning(true);
        m_spinningReels += reel->isFinishPending() ? 1 : 0;
    }
    // Reels without singers never stop; with none spinning the spin is over at once.
    if (m_spinningReels == 0) {
        endSpin();
        return;
    }
    showState();
    showNames();
}

void TurnOrderView::reelFinished() {
    // A finish after the spin ended or was left counts for nothing.
    if (!m_isSpinning) {
        return;
    }
    ++m_finishedReelsCount;
    // With three reels spinning, the third report ends the spin.
    if (m_finishedReelsCount >= m_spinningReels) {
        endSpin();
    }
}

void TurnOrderView::endSpin() {
    // The flag clears first so the controls and names below show the spun state.
    m_isSpinning = false;
    for (SlotReelView* reel : reels()) {
        reel->setSpinning(false);
    }
    m_sounds.stopSpin();
    showState();
    showNames();
    // If spin() parked the focus on the controls, it moves to START, which showState has just made
    // visible.
    if (m_controls->hasFocus()) {
        m_start->setFocus(Qt::OtherFocusReason);
    }
}

void TurnOrderView::advanceReels() {
    for (SlotReelView* reel : reels()) {
        // A reel's advance may report its finish, so endSpin can run inside this loop.
        reel->advance();
    }
}

void TurnOrderView::leave() {
    if (!m_isSpinning) {
        return;
    }
    for (SlotReelView* reel : reels()) {
        // Abandoned reels never report, so reelFinished is not reached for this spin.
        reel->abandonSpin();
    }
    m_isSpinning = false;
    m_sounds.stopSpin();
}

void TurnOrderView::startBattle() {
    m_battle.startBattle();
}

void TurnOrderView::back() {
    m_battle.preparePlayers();
}

void TurnOrderView::showState() {
    // Three states: ready before any spin (SPIN), spinning (the shuffling notice), spun (SPIN
    // AGAIN and START BATTLE).
    const bool ready = !m_isSpinning && !m_hasSpun;
    const bool spun = !m_isSpinning && m_hasSpun;
    m_spin->setVisible(ready);
    m_shuffling->setVisible(m_isSpinning);
    m_spinAgain->setVisible(spun);
    m_start->setVisible(spun);
    m_spin->setEnabled(!m_isSpinning);
    m_spinAgain->setEnabled(!m_isSpinning);
}

void TurnOrderView::showNames() {
    const auto& slots = m_capsule->slots();
    for (size_t reel = 0; reel < slots.size(); ++reel) {
        slots[reel].name->setText(reelName(static_cast<int>(reel)));
        // Names stay concealed while spinning so the new order shows only once the reels stop.
        slots[reel].name->setConcealed(m_isSpinning);
    }
}

void TurnOrderView::resizeEvent(QResizeEvent* event) {
    // The background fills the screen and the back button sits top-left at its preferred size; the
    // layouts place the rest.
    m_background->setGeometry(rect());
    m_back->setGeometry(QRect(QPoint(0, 0), m_back->sizeHint()));
    QWidget::resizeEvent(event);
}

void TurnOrderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only for a show by the program and before the first spin, so a restored window keeps its
    // focus and a return after spinning does not aim at the hidden SPIN.
    if (!event->spontaneous() && !m_hasSpun) {
        m_spin->setFocus(Qt::OtherFocusReason);
    }
}

void TurnOrderView::hideEvent(QHideEvent* event) {
    // Minimising the window is not leaving the screen.
    if (!event->spontaneous()) {
        leave();
    }
    QWidget::hideEvent(event);
}

} // namespace vocalyte
