#pragma once

namespace vocalyte {

/// The panes of the song picker, in the sidebar's order.
enum class SongPickTab { discover, search, genre, favorites, yourSongs };

} // namespace vocalyte
