/*
 * GenreGrid places genre tiles itself, in a number of columns that depends on the width, and
 * reports a height for each width so layouts can size it. GenreGridPane passes the model's genres
 * to the grid and shows the empty state instead when there are none. GenreDetailPane shows one
 * genre's artwork, name, song count and song list. Both panes rebuild from the model in refresh.
 * Tile clicks call the model's openGenre, and the back button calls clearSelectedGenre.
 */
#include "ui/screens/songpick/GenrePanes.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/GenreTileArtwork.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Symbols.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/GenreTile.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickLists.h"
#include "ui/screens/songpick/SongPickModel.h"
#include "ui/screens/songpick/SymbolButton.h"
#include "ui/screens/songpick/TextLabels.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr int columnMinimum = static_cast<int>(GenreTile::side);
constexpr int columnSpacing = 24;
constexpr int rowSpacing = 28;

// The tile's body height, without the growth margin it keeps on top and bottom.
int tileHeight() {
    return GenreTile::preferredSize().height() - 2 * GenreTile::margin;
}

// The grid keeps the tiles' growth margin around its rows and columns.
constexpr int gridMargin = GenreTile::margin;

QLabel* columnTitle(const QString& text) {
    QLabel* label =
        makeTextLabel(text, fonts::face(u"Orbitron-Bold", 12.0), Color::withOpacity(Qt::white, 0.5));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

GenreGrid::GenreGrid(std::function<void(DisplayGenre)> openGenre, const AnimationClock& clock,
                     RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_openGenre(std::move(openGenre))
    , m_cache(cache)
    , m_clock(clock) {
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// One spacing is added to the numerator because n columns need only n − 1 gaps. A width of
// 2·margin + 3·side + 2·24 gives (3·side + 72) / (side + 24) = 3. There is always at least one
// column.
int GenreGrid::columnsFor(int width) {
    // `width` includes the margin on both sides.
    return std::max(1, (width - 2 * gridMargin + columnSpacing) / (columnMinimum + columnSpacing));
}

// An empty grid takes no height. Rows round up: 7 genres in 3 columns make 3 rows, 3·tileHeight +
// 2·28 + 2·margin high.
int GenreGrid::heightForWidth(int width) const {
    if (m_genres.empty()) {
        return 0;
    }
    const int columns = columnsFor(width);
    const int rows = (static_cast<int>(m_genres.size()) + columns - 1) / columns;
    return rows * tileHeight() + (rows - 1) * rowSpacing + 2 * gridMargin;
}

// Hints the one-column width; the real height comes from heightForWidth.
QSize GenreGrid::sizeHint() const {
    return {columnMinimum, heightForWidth(columnMinimum)};
}

// An unchanged list keeps the existing tiles, so a repeated refresh does not rebuild them.
void GenreGrid::setGenres(const std::vector<DisplayGenre>& genres) {
    if (genres == m_genres) {
        return;
    }
    // Old tiles are hidden at once and deleted later.
    for (GenreTile* tile : m_tiles) {
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    m_genres = genres;
    // Each lambda holds its own copy of the genre, so each tile opens the genre it shows.
    for (const DisplayGenre genre : m_genres) {
        auto* tile = new GenreTile(
            genre, [this, genre] { m_openGenre(genre); }, m_clock, m_cache, this);
        tile->show();
        m_tiles.push_back(tile);
    }
    // updateGeometry makes the layout ask heightForWidth again for the new count. Tiles are placed
    // now because no resize may follow.
    updateGeometry();
    placeTiles();
}

void GenreGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

// Cells share the width left after the margins and gaps. Each tile keeps its size hint and is
// centred in its cell. Its top is moved up by its margin, so its body starts at the row's top.
void GenreGrid::placeTiles() {
    const int columns = columnsFor(width());
    // For example, width 2·margin + 3·side + 60 in 3 columns gives cells of side + 4 after the two
    // 24-point gaps.
    const qreal cellWidth = (width() - 2.0 * gridMargin - columnSpacing * (columns - 1.0)) / columns;
    const int height = tileHeight();
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const qreal cellLeft = gridMargin + column * (cellWidth + columnSpacing);
        const QSize size = m_tiles[i]->sizeHint();
        const int left = static_cast<int>(std::lround(cellLeft + (cellWidth - size.width()) / 2.0));
        // Row r's body starts at gridMargin + r·(tileHeight + 28). Since gridMargin equals the
        // tile margin, the first row's tiles start at y = 0.
        m_tiles[i]->setGeometry(left, gridMargin + row * (height + rowSpacing) - GenreTile::margin,
                                size.width(), size.height());
    }
}

GenreGridPane::GenreGridPane(const SongPickPaneContext& context, QWidget* parent)
    : SongPickPane(context, parent)
    , m_grid(new GenreGrid([&model = context.model](DisplayGenre genre) { model.openGenre(genre); },
                           context.clock, context.cache))
    , m_empty(new EmptyStateView(EmptyState::noSongs())) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(32, ringRoom, 32, ringRoom);
    stack->setSpacing(16);
    OverhangItem::add(*stack, m_grid, gridMargin);
    stack->addWidget(m_empty);
}

void GenreGridPane::refresh() {
    // The grid is visible only when there are genres; otherwise the empty state shows.
    const std::vector<DisplayGenre> genres = model().genresPresent();
    m_grid->setGenres(genres);
    m_grid->setVisible(!genres.empty());
    m_empty->setVisible(genres.empty());
}

GenreDetailPane::GenreDetailPane(const SongPickPaneContext& context, DisplayGenre genre, QWidget* parent)
    : SongPickPane(context, parent)
    , m_genre(genre)
    , m_back(new SymbolButton(
          {.symbol = QStringLiteral("chevron.left"),
           .symbolPoints = 11.0,
           .title = QStringLiteral("GENRES"),
           .font = fonts::face(u"Orbitron-Bold", 12.0),
           .color = Color::accentBlue()},
          [&model = context.model] { model.clearSelectedGenre(); }, context.cache))
    , m_name(new TextLine(genreDisplayName(genre).toUpper(),
                          TextLine::title(fonts::face(u"Orbitron-Black", 40.0)), context.cache))
    , m_count(
          makeTextLabel(QString(), fonts::face(u"Poppins-Medium", 14.0), Color::withOpacity(Qt::white, 0.6)))
    , m_list(new SongListView([&model = context.model](Song* song) { return model.makeSongRow(song); },
                              context.artwork, context.cache)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(32, ringRoom, 32, ringRoom);
    stack->setSpacing(20);
    // The back button clears the model's selected genre.
    OverhangItem::add(*stack, m_back, m_back->bleed(), Qt::AlignLeft);

    auto* header = new QHBoxLayout;
    header->setSpacing(20);
    header->addWidget(new GenreTileArtwork(genre, 150.0, 16.0, context.cache));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(8);
    // The stretches above and below centre the name and count beside the 150-point artwork.
    titles->addStretch();
    OverhangItem::add(*titles, m_name, m_name->bleed(), Qt::AlignLeft);
    m_count->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titles->addWidget(m_count);
    titles->addStretch();
    stack->addLayout(header);
    // Stretch 1 gives the titles all the width beside the artwork.
    header->addLayout(titles, 1);

    auto* list = new QVBoxLayout;
    list->setSpacing(6);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(16, 0, 16, 0);
    columns->addWidget(columnTitle(QStringLiteral("SONG")));
    columns->addStretch();
    columns->addWidget(columnTitle(QStringLiteral("TIME")));
    list->addLayout(columns);
    list->addWidget(m_list);
    stack->addLayout(list);
}

void GenreDetailPane::refresh() {
    const std::vector<Song*> songs = model().songsOfGenre(m_genre);
    // The count and the list both come from the same songsOfGenre result, so they always agree.
    m_count->setText(SongPickLists::songCountText(static_cast<qsizetype>(songs.size())));
    m_list->setSongs(songs);
}

} // namespace vocalyte
