/*
 * Orders the final standings and maps places 1 to 3 to their podium colours and block heights.
 */
#include "ui/screens/winners/Standings.h"

#include "game/BattleController.h"
#include "ui/kit/Palette.h"

#include <algorithm>

namespace vocalyte {

std::vector<Player> rankByAverageScore(const std::vector<Player>& players) {
    std::vector<Player> ranked = players;
    // A stable sort keeps singers the comparator calls equal in their input order.
    std::stable_sort(ranked.begin(), ranked.end(), BattleController::standingsComparator);
    return ranked;
}

QColor medalColor(int place) {
    switch (place) {
    case 1:
        return Color::gold();
    case 2:
        return QColor::fromRgbF(0.72f, 0.78f, 0.95f);
    // Any place other than 1 or 2 takes bronze.
    default:
        return Color::bronze();
    }
}

QColor podiumTextColor(int place) {
    switch (place) {
    case 1:
        return Color::gold();
    case 2:
        return Qt::white;
    default:
        return Color::bronze();
    }
}

qreal podiumBlockHeight(int place) {
    switch (place) {
    case 1:
        return 570.0;
    case 2:
        return 470.0;
    // Any place past 2 gets the third-place height, 410.
    default:
        return 410.0;
    }
}

} // namespace vocalyte
