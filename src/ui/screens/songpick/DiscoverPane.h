#pragma once

#include "ui/screens/songpick/SongPickPane.h"

#include <vector>

class QHBoxLayout;
class QLabel;

namespace vocalyte {

class EmptyStateView;
class HorizontalStrip;
class Song;
class SongListView;
class TopSongTile;

/// The Discover pane: "IT'S TIME TO SHINE", the TOP SONGS FOR YOU row drawn once per visit, and
/// the whole library under RECOMMENDATIONS FOR YOU.
class DiscoverPane : public SongPickPane {
    Q_OBJECT
public:
    explicit DiscoverPane(const SongPickPaneContext& context, QWidget* parent = nullptr);

    void refresh() override;

    QWidget& topSongsSection() const { return *m_topSection; }
    std::vector<TopSongTile*> topSongTiles() const;
    HorizontalStrip& topSongsStrip() const { return *m_tilesArea; }
    SongListView& songList() const { return *m_list; }
    EmptyStateView& emptyState() const { return *m_empty; }

private:
    QWidget* makeTopSongsSection();
    QWidget* makeRecommendationsSection();
    void showTopHits(const std::vector<Song*>& songs);

    QWidget* m_topSection = nullptr;
    HorizontalStrip* m_tilesArea = nullptr;
    QHBoxLayout* m_tilesRow = nullptr;
    std::vector<Song*> m_shownTopHits;
    SongListView* m_list = nullptr;
    EmptyStateView* m_empty = nullptr;
};

} // namespace vocalyte
