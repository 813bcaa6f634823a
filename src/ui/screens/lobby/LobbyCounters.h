#pragma once

#include <QString>

namespace vocalyte {

class BattleController;

/// The lobby's counters, as read from the controller each time the lobby is drawn.
namespace lobby {

/// The current round of all rounds: "2 / 3".
QString roundCounter(const BattleController& battle);
/// The current turn of the round: t of T, where T is the number of singers (at least 1) and t the turn
/// index plus one, never beyond T. An empty order reads "1 / 1".
QString turnCounter(const BattleController& battle);

} // namespace lobby
} // namespace vocalyte
