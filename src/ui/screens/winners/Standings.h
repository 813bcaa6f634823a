#pragma once

#include "game/Player.h"

#include <QColor>

#include <vector>

namespace vocalyte {

/// The final standings of a battle: the singers by average score, highest first, singers with equal
/// averages in their setup order. Place k (from 1) is the k-th of the list; ties still get distinct,
/// consecutive places.
std::vector<Player> rankByAverageScore(const std::vector<Player>& players);

/// The medal colour of places 1 to 3: gold, a pale silver blue, bronze.
QColor medalColor(int place);
/// The colour a podium card writes its name and score in: gold for the winner, white for second, bronze
/// for third.
QColor podiumTextColor(int place);
/// The height of the podium block of places 1 to 3.
qreal podiumBlockHeight(int place);

} // namespace vocalyte
