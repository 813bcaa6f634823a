/*
 * Gives a singer's shown name and average score.
 */
#include "game/Player.h"

#include "platform/text/Whitespace.h"

#include <cmath>
#include <numeric>

namespace vocalyte {

QString Player::displayName() const {
    return text::isBlank(name) ? QStringLiteral("Singer") : name;
}

qint64 Player::averageScore() const {
    if (scores.empty()) {
        return 0;
    }
    const qint64 sum = std::accumulate(scores.begin(), scores.end(), qint64{0});
    // Scores 80 and 85 sum to 165, divide to 82.5 and round to 83.
    return std::llround(static_cast<double>(sum) / static_cast<double>(scores.size()));
}

} // namespace vocalyte
