#pragma once

#include "ui/screens/songpick/SongPickView.h"

#include <memory>

namespace vocalyte {

class FileImporter;
namespace net {
class HttpSession;
}

/// What each song picker reaches the world through: the catalogue searcher it makes for itself,
/// the file picker and the HTTP session that loads catalogue artwork.
struct SongPickServices {
    SongPickView::SearcherFactory makeSearcher;
    std::shared_ptr<FileImporter> fileImporter;
    /// Must outlive every screen made with these services.
    net::HttpSession* http = nullptr;

    /// The catalogue at its build-time address through `http`, under the user's remembered consent
    /// (asked in a dialog the first time), and the desktop's own file dialog.
    static SongPickServices system(net::HttpSession& http);
};

} // namespace vocalyte
