#pragma once

namespace vocalyte {

class SongListView;

/// How the song picker presents itself to assistive technology. A song list is a list element and
/// each of its rows one button element whose name combines the row's texts, whose default action
/// picks the song and whose named actions are the row's favourite and lyrics actions; while the list
/// has the keyboard focus, its current row is the focused element. The painted buttons, tiles and
/// result rows are button elements (the sidebar's panes page tabs, selected while shown) whose
/// default action clicks them. Main thread only.
namespace SongPickAccessibility {

/// Registers the picker's accessible elements with Qt; the first call does it. Every widget described
/// here calls it first in its constructor: Qt keeps the element it makes at a widget's first look-up.
void install();

/// The list's rows changed: elements handed out for the old rows are withdrawn.
void rowsChanged(SongListView& list);

} // namespace SongPickAccessibility

} // namespace vocalyte
