#pragma once

#include "game/Avatar.h"
#include "game/TurnResult.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vocalyte {

class BattleController;
class Song;

/// Plain stand-ins for the game's screens, offering the actions of the real ones so that a whole
/// battle can be played by clicking. Each returns a new widget; the caller owns it.
namespace placeholder {

QWidget* home(BattleController& battle);
QWidget* setup(BattleController& battle);
QWidget* avatars(BattleController& battle);
QWidget* order(BattleController& battle);
QWidget* roundIntro(BattleController& battle);
/// `songs` is read whenever the list is drawn, so it follows the library.
QWidget* songPick(BattleController& battle, std::function<std::vector<Song*>()> songs);
QWidget* result(BattleController& battle);
QWidget* winners(BattleController& battle);

/// Wraps `screen` with the lobby: a LOBBY button when `showButton` is true, and the lobby panel
/// with the singing order whenever the controller's lobby flag is set.
QWidget* withLobby(BattleController& battle, QWidget* screen, bool showButton);

} // namespace placeholder
} // namespace vocalyte
