#pragma once

#include "platform/updates/Updater.h"

class QWidget;

namespace vocalyte::updates {

/// Runs a check and shows its outcome in a message box over `parent`.
QCoro::Task<> checkAndShowOutcome(Updater& updater, QWidget* parent, QVersionNumber currentVersion);

} // namespace vocalyte::updates
