/*
 * Runs a battle as a series of screens. preparePlayers makes the singers and an identity order,
 * startBattle opens round 1 at turn 0, finishTurn adds a score to the singer at the current order
 * position and shows the result, and advanceTurn moves on until the rounds are used up. The order
 * holds indices into the singers, so positions are resolved through playerAtOrderPosition, which
 * checks both steps. Each change is followed by its change signal, most of them through the
 * setters.
 */
#include "game/BattleController.h"

#include "library/Song.h"
#include "platform/text/Whitespace.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace vocalyte {

namespace {

// Writes and emits only when `field == value` is false; for the order vector this compares element
// by element, so setting an equal order emits nothing.
template <typename T, typename Signal>
void assignIfChanged(BattleController* controller, T& field, const T& value, Signal changed) {
    if (field == value) {
        return;
    }
    field = value;
    Q_EMIT(controller->*changed)();
}

// Rejects negatives before the unsigned cast; with count 3, indices 0 to 2 pass and 3 fails.
bool inRange(qint64 index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

} // namespace

BattleController::BattleController(QObject* parent)
    : QObject(parent) {}

Song* BattleController::selectedSong() const {
    return m_selectedSong.data();
}

void BattleController::setScreen(Screen screen) {
    assignIfChanged(this, m_screen, screen, &BattleController::screenChanged);
}

void BattleController::setLobbyPresented(bool presented) {
    assignIfChanged(this, m_isLobbyPresented, presented, &BattleController::isLobbyPresentedChanged);
}

void BattleController::setPlayerCount(qint64 count) {
    assignIfChanged(this, m_playerCount, count, &BattleController::playerCountChanged);
}

void BattleController::setRoundCount(qint64 count) {
    assignIfChanged(this, m_roundCount, count, &BattleController::roundCountChanged);
}

void BattleController::setSelectedSong(Song* song) {
    // Compares with the tracked pointer, so clearing a song that was already destroyed finds null
    // equal to null and emits nothing.
    if (m_selectedSong.data() == song) {
        return;
    }
    m_selectedSong = song;
    Q_EMIT selectedSongChanged();
}

void BattleController::setPlayers(std::vector<Player> players) {
    m_players = std::move(players);
    Q_EMIT playersChanged();
}

void BattleController::setOrder(std::vector<qint64> order) {
    assignIfChanged(this, m_order, order, &BattleController::orderChanged);
}

void BattleController::setCurrentRound(qint64 round) {
    assignIfChanged(this, m_currentRound, round, &BattleController::currentRoundChanged);
}

void BattleController::setTurnIndex(qint64 index) {
    assignIfChanged(this, m_turnIndex, index, &BattleController::turnIndexChanged);
}

void BattleController::setLastTurnResult(const TurnResult& result) {
    m_lastTurnResult = result;
    Q_EMIT lastTurnResultChanged();
}

void BattleController::preparePlayers() {
    // A negative count is clamped to zero, giving no singers and an empty order; a count of 3
    // gives three singers with fresh UUIDs and order {0, 1, 2}.
    const std::size_t count = static_cast<std::size_t>(std::max<qint64>(m_playerCount, 0));
    std::vector<Player> players(count);
    for (Player& player : players) {
        player.id = QUuid::createUuid();
    }
    std::vector<qint64> order(count);
    std::iota(order.begin(), order.end(), qint64{0});
    setPlayers(std::move(players));
    setOrder(std::move(order));
    setScreen(Screen::avatars);
}

void BattleController::setName(const QString& name, qint64 index) {
    if (!inRange(index, m_players.size())) {
        return;
    }
    m_players[static_cast<std::size_t>(index)].name = name;
    Q_EMIT playersChanged();
}

void BattleController::setAvatar(const Avatar& avatar, qint64 index) {
    if (!inRange(index, m_players.size())) {
        return;
    }
    m_players[static_cast<std::size_t>(index)].avatar = avatar;
    Q_EMIT playersChanged();
}

bool BattleController::canStart() const {
    // The empty check is needed because all_of is true on an empty range.
    return !m_players.empty() && std::all_of(m_players.begin(), m_players.end(), [](const Player& player) {
        return !text::isBlank(player.name) && player.avatar.has_value();
    });
}

void BattleController::shuffleOrder() {
    // Shuffles a copy with a generator seeded from random_device; setOrder emits only when the
    // result differs, so with one singer it never emits.
    std::vector<qint64> order = m_order;
    std::random_device entropy;
    std::mt19937_64 generator(entropy());
    std::shuffle(order.begin(), order.end(), generator);
    setOrder(std::move(order));
}

void BattleController::startBattle() {
    setCurrentRound(1);
    setTurnIndex(0);
    setScreen(Screen::roundIntro);
}

void BattleController::finishTurn(const TurnResult& result) {
    // With the turn index outside the order no score is kept, but the result is still stored and
    // shown and the song cleared.
    if (inRange(m_turnIndex, m_order.size())) {
        const qint64 playerIndex = m_order[static_cast<std::size_t>(m_turnIndex)];
        m_players[static_cast<std::size_t>(playerIndex)].scores.push_back(result.overall);
        Q_EMIT playersChanged();
    }
    setLastTurnResult(result);
    setSelectedSong(nullptr);
    setScreen(Screen::result);
}

void BattleController::advanceTurn() {
    // With 3 singers and 2 rounds, finishing turn 2 of round 2 gives next 3, which is not below 3,
    // so the turn goes to 0 and the round to 3. Since 3 > 2, winners shows; the comparison reads
    // the round after it was incremented.
    const qint64 next = m_turnIndex + 1;
    if (next < static_cast<qint64>(m_order.size())) {
        setTurnIndex(next);
        setScreen(Screen::roundIntro);
        return;
    }
    setTurnIndex(0);
    setCurrentRound(m_currentRound + 1);
    setScreen(m_currentRound > m_roundCount ? Screen::winners : Screen::roundIntro);
}

void BattleController::playAgain() {
    // Names, avatars, ids and order stay; the battle goes straight to the round intro without the
    // setup screens.
    std::vector<Player> players = m_players;
    for (Player& player : players) {
        player.scores.clear();
    }
    setPlayers(std::move(players));
    setCurrentRound(1);
    setTurnIndex(0);
    setSelectedSong(nullptr);
    setLobbyPresented(false);
    setScreen(Screen::roundIntro);
}

void BattleController::exitToHome() {
    setPlayers({});
    setOrder({});
    setCurrentRound(1);
    setTurnIndex(0);
    setSelectedSong(nullptr);
    setLobbyPresented(false);
    setScreen(Screen::home);
}

std::optional<Player> BattleController::playerAtOrderPosition(qint64 position) const {
    if (!inRange(position, m_order.size())) {
        return std::nullopt;
    }
    // An operation that replaces both the singers and the order notifies between its two writes, so an
    // observer may briefly see an order whose entries do not index the singers.
    const qint64 index = m_order[static_cast<std::size_t>(position)];
    if (!inRange(index, m_players.size())) {
        return std::nullopt;
    }
    return m_players[static_cast<std::size_t>(index)];
}

std::optional<Player> BattleController::currentPlayer() const {
    return playerAtOrderPosition(m_turnIndex);
}

std::optional<Player> BattleController::nextPlayer() const {
    // In round 1 of 2 at the last turn, next is out of range, so the first singer in the order is
    // given; in the last round the result is none.
    const qint64 next = m_turnIndex + 1;
    if (inRange(next, m_order.size())) {
        return playerAtOrderPosition(next);
    }
    if (m_currentRound < m_roundCount && !m_order.empty()) {
        return playerAtOrderPosition(0);
    }
    return std::nullopt;
}

std::vector<TurnSlot> BattleController::turnSlots() const {
    std::vector<TurnSlot> slots;
    slots.reserve(m_order.size());
    // Each slot's id is its order position, and its status compares that position with the turn
    // index. Positions that do not resolve to a singer are left out, so there can be fewer slots
    // than order entries.
    for (qint64 position = 0; position < static_cast<qint64>(m_order.size()); ++position) {
        const TurnStatus status = position < m_turnIndex    ? TurnStatus::done
                                  : position == m_turnIndex ? TurnStatus::singing
                                                            : TurnStatus::upcoming;
        if (auto player = playerAtOrderPosition(position)) {
            slots.push_back({position, std::move(*player), status});
        }
    }
    return slots;
}

bool BattleController::standingsComparator(const Player& a, const Player& b) {
    // Strict greater-than: equal averages compare false both ways, so a stable sort keeps tied
    // singers in their given order.
    return a.averageScore() > b.averageScore();
}

} // namespace vocalyte
