#pragma once

#include "game/Player.h"
#include "game/TurnResult.h"
#include "game/TurnSlot.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

namespace vocalyte {

class Song;

/// The game-flow state of one game window: which screen shows, the singers, the singing order,
/// the round and turn, the picked song and the last result. Main thread only.
///
/// Setters notify only on a real change, except `players` and `lastTurnResult`, which notify
/// on every write.
class BattleController : public QObject {
    Q_OBJECT
public:
    enum class Screen { home, setup, avatars, order, roundIntro, songPick, performing, result, winners };
    Q_ENUM(Screen)

    explicit BattleController(QObject* parent = nullptr);

    Screen screen() const { return m_screen; }
    bool isLobbyPresented() const { return m_isLobbyPresented; }
    qint64 playerCount() const { return m_playerCount; }
    qint64 roundCount() const { return m_roundCount; }
    const std::vector<Player>& players() const { return m_players; }
    const std::vector<qint64>& order() const { return m_order; }
    qint64 currentRound() const { return m_currentRound; }
    qint64 turnIndex() const { return m_turnIndex; }
    Song* selectedSong() const;
    const TurnResult& lastTurnResult() const { return m_lastTurnResult; }

    void setScreen(Screen screen);
    void setLobbyPresented(bool presented);
    void setPlayerCount(qint64 count);
    void setRoundCount(qint64 count);
    void setSelectedSong(Song* song);

    /// `playerCount` fresh singers in setup order, the identity order, and the avatar screen.
    void preparePlayers();
    /// Index outside the singers: nothing happens.
    void setName(const QString& name, qint64 index);
    void setAvatar(const Avatar& avatar, qint64 index);
    /// Every singer has a non-blank name and an avatar, and there is at least one singer.
    bool canStart() const;
    void shuffleOrder();
    void startBattle();
    void finishTurn(const TurnResult& result);
    void advanceTurn();
    /// A rematch: same singers and order, scores cleared.
    void playAgain();
    /// Abandons the battle; the chosen counts stay.
    void exitToHome();

    std::optional<Player> currentPlayer() const;
    /// The singer after the current turn, across the round boundary while rounds remain.
    std::optional<Player> nextPlayer() const;
    std::vector<TurnSlot> turnSlots() const;
    /// Orders the final standings: higher average first. Use with a stable sort.
    static bool standingsComparator(const Player& a, const Player& b);

Q_SIGNALS:
    void screenChanged();
    void isLobbyPresentedChanged();
    void playerCountChanged();
    void roundCountChanged();
    void playersChanged();
    void orderChanged();
    void currentRoundChanged();
    void turnIndexChanged();
    void selectedSongChanged();
    void lastTurnResultChanged();

private:
    void setPlayers(std::vector<Player> players);
    void setOrder(std::vector<qint64> order);
    void setCurrentRound(qint64 round);
    void setTurnIndex(qint64 index);
    void setLastTurnResult(const TurnResult& result);
    std::optional<Player> playerAtOrderPosition(qint64 position) const;

    Screen m_screen = Screen::home;
    bool m_isLobbyPresented = false;
    qint64 m_playerCount = 2;
    qint64 m_roundCount = 2;
    std::vector<Player> m_players;
    std::vector<qint64> m_order;
    qint64 m_currentRound = 1;
    qint64 m_turnIndex = 0;
    QPointer<Song> m_selectedSong;
    TurnResult m_lastTurnResult;
};

} // namespace vocalyte
