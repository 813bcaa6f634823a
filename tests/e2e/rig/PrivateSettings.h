#pragma once

#include <QTemporaryDir>

namespace vocalyte::e2e {

/// Keeps what the program remembers (the catalogue consent) in a folder of its own for as long as this
/// lives, never in the user's settings. Made before the application, which then names itself as the
/// program does (`VocalyteApp::nameApplication`).
class PrivateSettings {
public:
    PrivateSettings();

private:
    QTemporaryDir m_folder;
};

} // namespace vocalyte::e2e
