#pragma once

#include "library/Song.h"

#include <memory>
#include <vector>

namespace vocalyte {

class SongStore;

/// The songs shipped with the program and the start-up sync that keeps the library in step with
/// them. Main thread; no state.
namespace SongCatalog {

/// The six bundled songs as new records, in catalogue order, belonging to no store yet.
std::vector<std::unique_ptr<Song>> bundledSongs();

/// Inserts the catalogue songs the library lacks and deletes bundled songs the catalogue no longer
/// has, matching by audio file name among songs that read as bundled, then saves. A library already
/// in step is only read; otherwise the changes are made and saved in one transaction under the
/// file's write lock (`SongStore::changeWhileLocked`). A failed fetch counts as an empty library; a
/// failed save leaves the changes pending.
void syncBundledSongs(SongStore& songs);

} // namespace SongCatalog

} // namespace vocalyte
