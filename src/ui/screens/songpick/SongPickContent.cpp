/*
 * Builds the song picker's right-hand column: a fixed layout of the singer header, a spacer, a
 * slot for the active tab's pane and a trailing stretch. Every model `changed` signal runs
 * `refresh`, which updates the header and the spacer. It replaces the pane with a fresh one,
 * inserted at layout index 2, only when the wanted tab-and-genre key differs from the key shown.
 * `paintEvent` draws the saucer image behind the pane, and only while the Discover pane shows.
 */
#include "ui/screens/songpick/SongPickContent.h"

#include "ui/kit/Images.h"
#include "ui/screens/songpick/DiscoverPane.h"
#include "ui/screens/songpick/GenrePanes.h"
#include "ui/screens/songpick/LibraryPane.h"
#include "ui/screens/songpick/OverhangItem.h"
#include "ui/screens/songpick/SearchPane.h"
#include "ui/screens/songpick/SingerHeader.h"
#include "ui/screens/songpick/SongPickModel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vocalyte {

namespace {

// The full gap below the header before the header's overhang is subtracted from it.
constexpr int headerGap = 20;
constexpr QSizeF saucerFrame{290.0, 230.0};
constexpr QPointF saucerOffset{20.0, -45.0};

} // namespace

SongPickContent::SongPickContent(const SongPickPaneContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_column(new QVBoxLayout(this))
    , m_header(new SingerHeader(context.cache))
    , m_headerGap(new QSpacerItem(0, headerGap, QSizePolicy::Minimum, QSizePolicy::Fixed)) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_column->setContentsMargins(0, 0, 48, 32);
    m_column->setSpacing(0);
    m_column->addWidget(m_header);
    m_column->addItem(m_headerGap);
    m_column->addStretch(1);
    connect(&m_context.model, &SongPickModel::changed, this, &SongPickContent::refresh);
    refresh();
}

SongPickContent::PaneKey SongPickContent::wantedPane() const {
    const SongPickTab tab = m_context.model.activeTab();
    // A genre is kept only for the genre tab, so moving between other tabs never compares a
    // leftover open genre.
    return {tab, tab == SongPickTab::genre ? m_context.model.selectedGenre() : std::nullopt};
}

SongPickPane* SongPickContent::makePane(const PaneKey& key) {
    switch (key.tab) {
    case SongPickTab::discover:
        return new DiscoverPane(m_context);
    case SongPickTab::search:
        return new SearchPane(m_context);
    case SongPickTab::genre:
        if (key.genre) {
            return new GenreDetailPane(m_context, *key.genre);
        }
        return new GenreGridPane(m_context);
    case SongPickTab::favorites:
        return new LibraryPane(m_context, LibraryPane::Kind::favorites);
    case SongPickTab::yourSongs:
        return new LibraryPane(m_context, LibraryPane::Kind::yourSongs);
    }
    return nullptr;
}

void SongPickContent::refresh() {
    m_header->setSinger(m_context.model.singerName());
    // The header's overhang eats into the gap, so the pane's distance from the header stays fixed;
    // for example, an overhang of 8 leaves a 12-pixel spacer.
    m_headerGap->changeSize(0, headerGap - m_header->overhang(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    const PaneKey wanted = wantedPane();
    // `m_shown` starts empty, so the first refresh always builds a pane; after that, only a new
    // tab or, on the genre tab, a new open genre replaces it.
    if (m_shown != wanted) {
        if (m_pane) {
            // The old pane may be the one whose click led here; it goes once that click returns.
            m_pane->hide();
            m_column->removeWidget(m_pane);
            m_pane->deleteLater();
        }
        m_pane = makePane(wanted);
        m_pane->setParent(this);
        m_shown = wanted;
        const int room = SongPickPane::ringRoom;
        // Index 2 puts the pane after the header (0) and its spacer (1) and before the stretch;
        // the item reserves `ringRoom` above and below the pane.
        m_column->insertItem(2, new OverhangItem(m_pane, QMargins(0, room, 0, room)));
        update();
    }
    m_pane->refresh();
    m_pane->show();
    m_column->invalidate();
}

void SongPickContent::paintEvent(QPaintEvent*) {
    if (!m_pane || m_shown->tab != SongPickTab::discover) {
        return;
    }
    const int room = SongPickPane::ringRoom;
    // The ring room is taken back off the pane's geometry so the saucer lines up with the visible
    // pane; for example, a visible right edge at 999 puts the frame's left at 1000 − 290 + 20 =
    // 730 and its top 45 above the pane.
    const QRect pane = m_pane->geometry().adjusted(0, room, 0, -room);
    const QRectF frame(pane.right() + 1 - saucerFrame.width() + saucerOffset.x(),
                       pane.top() + saucerOffset.y(), saucerFrame.width(), saucerFrame.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    images::drawFit(painter, m_context.cache, u"ufo-purple-jumbo", frame);
}

} // namespace vocalyte
