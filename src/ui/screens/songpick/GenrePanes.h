#pragma once

#include "library/SongKinds.h"
#include "ui/kit/AnimationClock.h"
#include "ui/screens/songpick/SongPickPane.h"

#include <functional>
#include <vector>

class QLabel;

namespace vocalyte {

class EmptyStateView;
class GenreTile;
class RenderCache;
class SongListView;
class SymbolButton;
class TextLine;

/// The genre tiles in as many columns as fit, each at least 170 points wide and 24 apart, rows 28
/// apart, each tile centred in its cell. Its height follows its width.
class GenreGrid : public QWidget {
    Q_OBJECT
public:
    GenreGrid(std::function<void(DisplayGenre)> openGenre, const AnimationClock& clock, RenderCache& cache,
              QWidget* parent = nullptr);

    void setGenres(const std::vector<DisplayGenre>& genres);
    const std::vector<GenreTile*>& tiles() const { return m_tiles; }
    /// How many columns fit in `width`.
    static int columnsFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    std::function<void(DisplayGenre)> m_openGenre;
    RenderCache& m_cache;
    const AnimationClock& m_clock;
    std::vector<DisplayGenre> m_genres;
    std::vector<GenreTile*> m_tiles;
};

/// The genre pane's grid of the genres the library has, or the empty state without songs.
class GenreGridPane : public SongPickPane {
    Q_OBJECT
public:
    explicit GenreGridPane(const SongPickPaneContext& context, QWidget* parent = nullptr);

    void refresh() override;

    GenreGrid& grid() const { return *m_grid; }
    EmptyStateView& emptyState() const { return *m_empty; }

private:
    GenreGrid* m_grid;
    EmptyStateView* m_empty;
};

/// One genre open in the genre pane: the way back to the grid, the genre's artwork, name and song
/// count, and its songs under SONG and TIME.
class GenreDetailPane : public SongPickPane {
    Q_OBJECT
public:
    GenreDetailPane(const SongPickPaneContext& context, DisplayGenre genre, QWidget* parent = nullptr);

    void refresh() override;

    DisplayGenre genre() const { return m_genre; }
    SymbolButton& backButton() const { return *m_back; }
    TextLine& nameText() const { return *m_name; }
    QLabel& countText() const { return *m_count; }
    SongListView& songList() const { return *m_list; }

private:
    DisplayGenre m_genre;
    SymbolButton* m_back;
    TextLine* m_name;
    QLabel* m_count;
    SongListView* m_list;
};

} // namespace vocalyte
