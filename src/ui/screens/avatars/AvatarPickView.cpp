/*
 * Builds the avatar-pick screen as a column of title, card row, avatar grid, hint and button row
 * over a space background, and keeps it in step with the battle controller. Names and avatar picks
 * go straight to the controller, and the view refreshes only through its playersChanged and
 * playerCountChanged signals. Each signal rebuilds the cards when the count changed, then
 * refreshes cards, tiles, hint and START through showPlayers. m_index, the active slot, belongs to
 * the view: selectSlot changes it, showActiveSlot marks the card and the grid's chip, and takenBy
 * and chooseAvatar read it.
 */
#include "ui/screens/avatars/AvatarPickView.h"

#include "game/BattleController.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/kit/VocalytePrimaryButton.h"
#include "ui/screens/avatars/AvatarSection.h"
#include "ui/screens/avatars/AvatarTile.h"
#include "ui/screens/avatars/OutlineButton.h"
#include "ui/screens/avatars/PlayerSlotCard.h"
#include "ui/screens/parts/ScreenColumnLayout.h"
#include "ui/screens/parts/ScreenRowLayout.h"
#include "ui/screens/parts/TextLine.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

#include <algorithm>

namespace vocalyte {

namespace {

constexpr int cardSpacing = 20;
constexpr int cardRowPadding = 16;
constexpr int buttonSpacing = 24;
constexpr int buttonRowBottom = 32;

QWidget* transparentContainer(QWidget* parent) {
    auto* container = new QWidget(parent);
    container->setAttribute(Qt::WA_TranslucentBackground);
    return container;
}

// Only printable text without Control, Alt or Meta counts as typing, so shortcuts and navigation
// keys keep their usual handling; Shift still allows capitals.
bool isTyping(const QKeyEvent& event) {
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() && (event.modifiers() & commands) == 0;
}

} // namespace

AvatarPickView::AvatarPickView(BattleController& battle, ClickCue clickCue, const AnimationClock& clock,
                               RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_battle(battle)
    , m_cache(cache)
    , m_background(new SpaceBackgroundView({false, true, false, UFOStyle::greenYellow}, clock, cache, this))
    , m_title(new TextLine(QStringLiteral("Karaoke Battle"),
                           TextLine::title(fonts::face(u"Orbitron-Black", 44)), cache, this))
    , m_cardRow(transparentContainer(this))
    , m_cardLayout(new ScreenRowLayout(cardSpacing, m_cardRow))
    , m_section(new AvatarSection([this](const Avatar& avatar) { chooseAvatar(avatar); }, cache, this))
    , m_hint(new TextLine(QStringLiteral("Every player needs a name and an avatar to start"),
                          {.font = fonts::face(u"Poppins-Bold", 12),
                           .color = Color::warning(),
                           .tracking = 0.0,
                           .glowColor = {},
                           .glowRadii = {},
                           // The hint lies over the light moon; a dark plate keeps it readable there.
                           .plate = TextLine::Plate{Color::withOpacity(Color::spaceNavy(), 0.8), 12.0, 5.0}},
                          cache, this))
    , m_buttonRow(transparentContainer(this))
    , m_back(new OutlineButton(
          QStringLiteral("BACK"), [this] { back(); }, m_buttonRow))
    , m_start(new VocalytePrimaryButton(
          std::move(clickCue), QStringLiteral("START THE BATTLE"), std::nullopt, Color::accentBlue(),
          [this] { startBattle(); }, clock, cache, m_buttonRow)) {
    // A click can focus the screen, but Tab skips it; showEvent and Escape give it the focus
    // directly.
    setFocusPolicy(Qt::ClickFocus);
    m_cardLayout->setSidePadding(cardRowPadding);
    auto* buttons = new ScreenRowLayout(buttonSpacing, m_buttonRow);
    // Each button is added with its own outer room, so the row reserves space for the outline and
    // for the glow.
    buttons->addWidget(m_back, OutlineButton::bleed);
    buttons->addWidget(m_start, VocalytePrimaryButton::margin);
    // The primary button's glow margin reaches over BACK; BACK stays on top so it keeps its clicks.
    m_back->raise();

    auto* column = new ScreenColumnLayout(28, this);
    column->addFixedGap(8);
    column->addWidget(m_title, {.bleed = m_title->bleed()});
    column->addWidget(m_cardRow, {.bleed = PlayerSlotCard::bleed});
    column->addWidget(m_section, {.bleed = AvatarSection::bleed, .maxWidth = AvatarSection::boxWidth});
    column->addFlexibleGap();
    column->addWidget(m_hint, {.bleed = m_hint->bleed()});
    column->addWidget(m_buttonRow, {.paddingBottom = buttonRowBottom, .bleed = buttons->bleed()});

    // Both signals take the same path; buildCards returns early when the count is unchanged.
    connect(&battle, &BattleController::playersChanged, this, [this] {
        buildCards();
        showPlayers();
    });
    connect(&battle, &BattleController::playerCountChanged, this, [this] {
        buildCards();
        showPlayers();
    });
    // The cards are built once from the controller's current state, before any signal arrives.
    buildCards();
    showPlayers();
}

void AvatarPickView::buildCards() {
    const auto& players = m_battle.players();
    // The count is clamped to the players list, so it can never index past it: a count of 4 with 3
    // players gives 3 cards, and a negative count gives none.
    const auto count = static_cast<size_t>(
        std::clamp<qint64>(m_battle.playerCount(), 0, static_cast<qint64>(players.size())));
    // With the count unchanged the cards, their name fields and focus stay put while typing;
    // showPlayers then updates their content.
    if (m_cards.size() == count) {
        return;
    }
    for (PlayerSlotCard* card : m_cards) {
        delete card;
    }
    m_cards.clear();
    for (size_t slot = 0; slot < count; ++slot) {
        const auto index = static_cast<qint64>(slot);
        auto* card = new PlayerSlotCard(
            index, players[slot], [this, index] { selectSlot(index); },
            [this, index](const QString& name) { setName(name, index); }, m_cache, m_cardRow);
        m_cardLayout->addWidget(card, PlayerSlotCard::bleed);
        card->show();
        m_cards.push_back(card);
    }
    // Active marking and tab order must be redone because every card was replaced.
    showActiveSlot();
    updateTabOrder();
}

void AvatarPickView::showPlayers() {
    const auto& players = m_battle.players();
    for (PlayerSlotCard* card : m_cards) {
        // Each card index is below the clamped count, so this lookup is in range.
        card->setPlayer(players[static_cast<size_t>(card->index())]);
    }
    // m_index may lie outside the players; then no tile is marked selected.
    const bool activeExists = m_index >= 0 && m_index < static_cast<qint64>(players.size());
    for (AvatarTile* tile : m_section->tiles()) {
        // The active singer's own avatar is marked selected, while takenBy reports every other
        // holder.
        const bool selected = activeExists && players[static_cast<size_t>(m_index)].avatar == tile->avatar();
        tile->setHolder(takenBy(tile->avatar()), selected);
    }
    const bool ready = m_battle.canStart();
    // Hint and START are both driven by canStart, so the hint shows exactly while START is
    // disabled.
    m_hint->setVisible(!ready);
    m_start->setEnabled(ready);
}

void AvatarPickView::showActiveSlot() {
    for (PlayerSlotCard* card : m_cards) {
        card->setActive(card->index() == m_index);
    }
    // The chip uses one-based numbering: slot 0 gives "P1".
    m_section->setChoosingSubject(QStringLiteral("P%1").arg(m_index + 1));
}

void AvatarPickView::updateTabOrder() {
    std::vector<QWidget*> chain;
    for (PlayerSlotCard* card : m_cards) {
        chain.push_back(card);
        chain.push_back(&card->nameField());
    }
    for (AvatarTile* tile : m_section->tiles()) {
        chain.push_back(tile);
    }
    chain.push_back(m_back);
    chain.push_back(m_start);
    // Links neighbours pairwise: each card and then its name field, the tiles in grid order, BACK,
    // then START.
    for (size_t i = 1; i < chain.size(); ++i) {
        setTabOrder(chain[i - 1], chain[i]);
    }
}

PlayerSlotCard* AvatarPickView::activeCard() const {
    const auto found = std::find_if(m_cards.begin(), m_cards.end(),
                                    [this](const PlayerSlotCard* card) { return card->index() == m_index; });
    return found != m_cards.end() ? *found : nullptr;
}

void AvatarPickView::selectSlot(qint64 slot) {
    m_index = slot;
    showActiveSlot();
    // A refresh is needed here because takenBy and the tile selection both depend on which slot is
    // active.
    showPlayers();
    if (PlayerSlotCard* card = activeCard()) {
        card->nameField().setFocus(Qt::OtherFocusReason);
    }
}

void AvatarPickView::setName(const QString& name, qint64 slot) {
    m_battle.setName(name, slot);
}

std::optional<qint64> AvatarPickView::takenBy(const Avatar& avatar) const {
    const auto& players = m_battle.players();
    for (size_t slot = 0; slot < players.size(); ++slot) {
        // The active slot is skipped, so a singer's own avatar never shows as taken; the lowest
        // other holder wins.
        if (static_cast<qint64>(slot) != m_index && players[slot].avatar == avatar) {
            return static_cast<qint64>(slot);
        }
    }
    return std::nullopt;
}

void AvatarPickView::chooseAvatar(const Avatar& avatar) {
    // No local refresh; the tiles change when the controller's signal reaches showPlayers.
    m_battle.setAvatar(avatar, m_index);
}

void AvatarPickView::back() {
    m_battle.setScreen(BattleController::Screen::setup);
}

void AvatarPickView::startBattle() {
    // Checked again at the press, because START's enabled state changes only when showPlayers
    // runs.
    if (m_battle.canStart()) {
        m_battle.setScreen(BattleController::Screen::order);
    }
}

void AvatarPickView::resizeEvent(QResizeEvent* event) {
    // The background is not in the column layout, so it is stretched over the whole view by hand.
    m_background->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void AvatarPickView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // No field has the focus yet; the screen takes the keys so that typing reaches the name.
        setFocus(Qt::OtherFocusReason);
    }
}

void AvatarPickView::keyPressEvent(QKeyEvent* event) {
    PlayerSlotCard* card = activeCard();
    if (event->key() == Qt::Key_Escape && card != nullptr && card->nameField().hasFocus()) {
        // Escape leaves the name; the screen keeps the keys, so typing on reaches the name again.
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    if (hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // With no control focused, Return is the screen's main action, as on the other screens.
        QCoreApplication::sendEvent(m_start, event);
        return;
    }
    // Non-typing keys, or having no active card, fall to QWidget's default handling.
    if (card == nullptr || !isTyping(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // selectSlot focuses the active name field first, then the same key is delivered to it, so the
    // first character is not lost.
    selectSlot(m_index);
    QCoreApplication::sendEvent(&card->nameField(), event);
}

} // namespace vocalyte
