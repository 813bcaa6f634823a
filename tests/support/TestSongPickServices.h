#pragma once

#include "library/CatalogueSearcher.h"
#include "platform/music/CatalogueConsent.h"
#include "support/TestEngineServices.h"
#include "ui/screens/songpick/FilePicker.h"
#include "ui/screens/songpick/SongPickServices.h"

#include <QSettings>

#include <memory>

namespace vocalyte::testsupport {

/// Song-pick services whose catalogue is the test engine's unreachable one, with access refused without
/// asking (the refusal kept in the settings file `settingsPath`), and the desktop's file picker, never
/// opened in tests.
inline SongPickServices refusedCatalogueSongPickServices(TestEngineServices& engineServices,
                                                         const QString& settingsPath) {
    auto settings = std::make_shared<QSettings>(settingsPath, QSettings::IniFormat);
    settings->setValue(QStringLiteral("music/authorization"), QStringLiteral("denied"));
    auto consent =
        std::make_shared<music::CatalogueConsent>(settings, []() -> QCoro::Task<bool> { co_return false; });
    return {.makeSearcher =
                [&engineServices, consent] {
                    return std::make_unique<CatalogueSearcher>(
                        music::Catalogue(engineServices.http, engineServices.catalogueBaseUrl), consent);
                },
            .filePicker = std::make_shared<DesktopFilePicker>(),
            .http = &engineServices.http};
}

} // namespace vocalyte::testsupport
