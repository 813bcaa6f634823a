#pragma once

#include <QCoroTask>

namespace vocalyte {

/// Asks the user in a dialog whether the program may use the music catalogue; true when they allow
/// it. The program's prompt for the catalogue consent, which remembers the answer.
QCoro::Task<bool> askCatalogueConsentInDialog();

} // namespace vocalyte
