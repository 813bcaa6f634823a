/*
 * Builds the lobby's two counters as "n / N" text, reading the controller on every call; the turn
 * counter clamps both of its numbers so the text stays within one and the number of singers.
 */
#include "ui/screens/lobby/LobbyCounters.h"

#include "game/BattleController.h"

#include <algorithm>

namespace vocalyte::lobby {

QString roundCounter(const BattleController& battle) {
    return QStringLiteral("%1 / %2").arg(battle.currentRound()).arg(battle.roundCount());
}

QString turnCounter(const BattleController& battle) {
    const qint64 turns = std::max<qint64>(static_cast<qint64>(battle.order().size()), 1);
    const qint64 turn = std::min(battle.turnIndex() + 1, turns);
    return QStringLiteral("%1 / %2").arg(turn).arg(turns);
}

} // namespace vocalyte::lobby
