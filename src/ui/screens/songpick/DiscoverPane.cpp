#include "ui/screens/songpick/DiscoverPane.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/screens/parts/TextLine.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/HorizontalStrip.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickModel.h"
#include "ui/screens/songpick/SymbolButton.h"
#include "ui/screens/songpick/TextLabels.h"
#include "ui/screens/songpick/TopSongTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace vocalyte {

namespace {

constexpr int tileSpacing = 18;

QLabel* heading(const QString& text) {
    QLabel* label =
        makeTextLabel(text, fonts::face(u"Orbitron-Bold", 14.0), Color::withOpacity(Qt::white, 0.85));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

DiscoverPane::DiscoverPane(const SongPickPaneContext& context, QWidget* parent)
    : SongPickPane(context, parent) {
    m_topSection = makeTopSongsSection();
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(32, ringRoom, 32, 24 + ringRoom);
    stack->setSpacing(24);
    auto* title = new TextLine(QStringLiteral("IT'S TIME TO SHINE"),
                               TextLine::title(fonts::face(u"Orbitron-Black", 32.0)), context.cache);
    OverhangItem::add(*stack, title, title->bleed(), Qt::AlignLeft);
    // The section reaches past its place by the tiles' margin, so nothing cuts their growth or rings.
    OverhangItem::add(*stack, m_topSection, TopSongTile::margin);
    stack->addWidget(makeRecommendationsSection());
}

QWidget* DiscoverPane::makeTopSongsSection() {
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    const int margin = TopSongTile::margin;
    stack->setContentsMargins(margin, margin, margin, margin);
    stack->setSpacing(12);
    auto* headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(heading(QStringLiteral("TOP SONGS FOR YOU")));
    // The chevron is a picture only: the heading does nothing when clicked.
    headingRow->addWidget(new SymbolButton({.symbol = QStringLiteral("chevron.right"),
                                            .symbolPoints = 12.0,
                                            .color = Color::withOpacity(Qt::white, 0.6)},
                                           {}, cache()));
    headingRow->addStretch();
    stack->addLayout(headingRow);

    m_tilesArea = new HorizontalStrip;
    m_tilesArea->setFrameShape(QFrame::NoFrame);
    m_tilesArea->setWidgetResizable(true);
    m_tilesArea->setAttribute(Qt::WA_TranslucentBackground);
    m_tilesArea->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    strip->setAttribute(Qt::WA_TranslucentBackground);
    m_tilesRow = new QHBoxLayout(strip);
    // The strip reaches past the section by the tiles' margin, so the tiles line up with the heading and
    // still have room to grow under the pointer and for their focus rings.
    m_tilesRow->setContentsMargins(margin, margin, margin, margin + 4);
    m_tilesRow->setSpacing(tileSpacing);
    m_tilesRow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tilesArea->setWidget(strip);
    // A scroll area fills its content's background; left filled with an opaque colour that is never
    // drawn, Qt would take the strip for opaque and stop repainting the backdrop behind it.
    strip->setAutoFillBackground(false);
    OverhangItem::add(*stack, m_tilesArea, TopSongTile::margin);
    return section;
}

QWidget* DiscoverPane::makeRecommendationsSection() {
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(heading(QStringLiteral("RECOMMENDATIONS FOR YOU")));
    m_list = new SongListView([&model = model()](Song* song) { return model.makeSongRow(song); }, artwork(),
                              cache());
    stack->addWidget(m_list);
    m_empty = new EmptyStateView(EmptyState::noSongs());
    stack->addWidget(m_empty);
    return section;
}

std::vector<TopSongTile*> DiscoverPane::topSongTiles() const {
    std::vector<TopSongTile*> tiles;
    for (int i = 0; i < m_tilesRow->count(); ++i) {
        if (auto* tile = qobject_cast<TopSongTile*>(m_tilesRow->itemAt(i)->widget())) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

void DiscoverPane::showTopHits(const std::vector<Song*>& songs) {
    for (TopSongTile* tile : topSongTiles()) {
        m_tilesRow->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    for (Song* song : songs) {
        auto* tile = new TopSongTile(
            *song, [&model = model(), song] { model.pick(song); }, artwork(), clock());
        OverhangItem::add(*m_tilesRow, tile, TopSongTile::margin);
        m_tilesArea->takeDragsFrom(tile);
        tile->show();
        // Tab walks the page from the top: the tiles, made on every visit, come before the list below them.
        QWidget::setTabOrder(tile, m_list);
    }
    m_tilesArea->setFixedHeight(TopSongTile::preferredSize().height() + 4);
    m_shownTopHits = songs;
}

void DiscoverPane::refresh() {
    const std::vector<Song*>& topHits = model().topHits();
    m_topSection->setVisible(!topHits.empty());
    if (!topHits.empty() && topHits != m_shownTopHits) {
        showTopHits(topHits);
    }
    const std::vector<Song*>& songs = model().songs();
    m_list->setSongs(songs);
    m_list->setVisible(!songs.empty());
    m_empty->setVisible(songs.empty());
}

} // namespace vocalyte
