#include "ui/screens/songpick/SongPickServices.h"

#include "platform/music/Catalogue.h"
#include "platform/music/CatalogueConsent.h"
#include "ui/screens/songpick/FileImporter.h"

namespace vocalyte {

SongPickServices SongPickServices::system(net::HttpSession& http) {
    // One consent for every window, so the user is asked at most once.
    auto consent = std::make_shared<music::CatalogueConsent>();
    return {.makeSearcher =
                [&http, consent] {
                    return std::make_unique<CatalogueSearcher>(
                        music::Catalogue(http, music::Catalogue::defaultBaseUrl()), consent);
                },
            .fileImporter = std::make_shared<DesktopFileImporter>(),
            .http = &http};
}

} // namespace vocalyte
