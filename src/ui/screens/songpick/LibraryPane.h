#pragma once

#include "ui/screens/songpick/SongPickPane.h"

class QLabel;

namespace vocalyte {

class EmptyStateView;
class SongListView;

/// The FAVORITES and YOUR SONGS panes: a heading over the favourite or imported songs (the latter
/// with a hint on adding lyrics), or an empty state.
class LibraryPane : public SongPickPane {
    Q_OBJECT
public:
    enum class Kind { favorites, yourSongs };

    LibraryPane(const SongPickPaneContext& context, Kind kind, QWidget* parent = nullptr);

    void refresh() override;

    SongListView& songList() const { return *m_list; }
    /// The lyrics hint of YOUR SONGS; null on FAVORITES.
    QLabel* hint() const { return m_hint; }
    EmptyStateView& emptyState() const { return *m_empty; }

private:
    Kind m_kind;
    QLabel* m_hint = nullptr;
    SongListView* m_list;
    EmptyStateView* m_empty;
};

} // namespace vocalyte
