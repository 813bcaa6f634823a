#pragma once

namespace vocalyte {

class SongListView;

/// How song lists present themselves to assistive technology: the list as a list element, each row
/// as one button element whose name combines the row's texts, whose default action picks the song
/// and whose named actions are the row's favourite and lyrics actions. Main thread only.
namespace SongListAccessibility {

/// Registers the song list's accessible element with Qt; the first call does it.
void install();

/// The list's rows changed: elements handed out for the old rows are withdrawn.
void rowsChanged(SongListView& list);

} // namespace SongListAccessibility

} // namespace vocalyte
