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

/// A plain stand-in for the song picker, offering its one action: pick a song and sing it. Returns a
/// new widget; the caller owns it.
namespace placeholder {

/// `songs` is read whenever the list is drawn, so it follows the library.
QWidget* songPick(BattleController& battle, std::function<std::vector<Song*>()> songs);

} // namespace placeholder
} // namespace vocalyte
