#pragma once

#include "ui/screens/songpick/SongPickModel.h"

#include <memory>

namespace vocalyte {

class FilePicker;
namespace net {
class HttpSession;
}

/// What each song picker reaches the world through: the catalogue searcher it makes for itself,
/// the file picker and the HTTP session that loads catalogue artwork.
struct SongPickServices {
    SongPickModel::SearcherFactory makeSearcher;
    std::shared_ptr<FilePicker> filePicker;
    /// Must outlive every screen made with these services.
    net::HttpSession* http = nullptr;
};

} // namespace vocalyte
