/*
 * Redirects XDG_CONFIG_HOME to this object's temporary folder, which is removed with it.
 */
#include "rig/PrivateSettings.h"

#include <QtGlobal>

namespace vocalyte::e2e {

PrivateSettings::PrivateSettings() {
    qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
}

} // namespace vocalyte::e2e
