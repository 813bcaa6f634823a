#pragma once

#include "game/Player.h"

namespace vocalyte {

enum class TurnStatus { done, singing, upcoming };

/// One place in the singing order, as the lobby lists it.
struct TurnSlot {
    qint64 id = 0;
    Player player;
    TurnStatus status = TurnStatus::upcoming;
};

} // namespace vocalyte
