#pragma once

#include "game/Avatar.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace vocalyte {

/// One singer of the current battle.
struct Player {
    QUuid id;
    /// Exactly as typed, never trimmed.
    QString name;
    std::optional<Avatar> avatar;
    /// One overall score per finished turn, in the order sung.
    std::vector<qint64> scores;

    /// The name, or "Singer" when it holds only spaces and tabs.
    QString displayName() const;
    /// The mean of the scores rounded half away from zero; 0 without scores.
    qint64 averageScore() const;
};

} // namespace vocalyte
