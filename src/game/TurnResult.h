#pragma once

#include <QtGlobal>

namespace vocalyte {

/// The scores of one sung turn, each from 0 to 100.
struct TurnResult {
    qint64 overall = 0;
    qint64 pitch = 0;
    qint64 facialExpression = 0;
};

} // namespace vocalyte
