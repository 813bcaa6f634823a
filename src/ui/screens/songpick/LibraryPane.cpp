/*
 * Builds the FAVORITES or YOUR SONGS pane once; the kind fixes the heading, the empty-state text
 * and whether the lyrics hint exists. refresh then asks the model for the matching songs, hands
 * them to the list, and shows either the list or the empty state, never both.
 */
#include "ui/screens/songpick/LibraryPane.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/screens/songpick/EmptyStateView.h"
#include "ui/screens/songpick/SongListView.h"
#include "ui/screens/songpick/SongPickModel.h"
#include "ui/screens/songpick/TextLabels.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vocalyte {

LibraryPane::LibraryPane(const SongPickPaneContext& context, Kind kind, QWidget* parent)
    : SongPickPane(context, parent)
    , m_kind(kind)
    , m_list(new SongListView([&model = context.model](Song* song) { return model.makeSongRow(song); },
                              context.artwork, context.cache))
    , m_empty(
          new EmptyStateView(kind == Kind::favorites ? EmptyState::noFavorites() : EmptyState::noUploads())) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(32, ringRoom, 32, ringRoom);
    stack->setSpacing(14);
    stack->addWidget(
        makeTextLabel(kind == Kind::favorites ? QStringLiteral("FAVORITES") : QStringLiteral("YOUR SONGS"),
                      fonts::face(u"Orbitron-Bold", 14.0), Color::withOpacity(Qt::white, 0.85)));
    if (kind == Kind::yourSongs) {
        m_hint = makeTextLabel(
            QStringLiteral("Add synced lyrics with the lyrics button on a song, or pick a song's .lrc "
                           "together with its audio in Add Song."),
            fonts::face(u"Poppins-Medium", 12.0), Color::withOpacity(Qt::white, 0.45), nullptr, true);
        stack->addWidget(m_hint);
    }
    stack->addWidget(m_list);
    stack->addWidget(m_empty);
}

void LibraryPane::refresh() {
    // The kind chosen at construction decides which model query feeds the list on every refresh.
    const std::vector<Song*> songs =
        m_kind == Kind::favorites ? model().favoriteSongs() : model().importedSongs();
    m_list->setSongs(songs);
    m_list->setVisible(!songs.empty());
    // m_hint is null on FAVORITES, so only YOUR SONGS shows or hides it. The hint goes away with
    // the list when there are no songs, leaving only the empty state under the heading.
    if (m_hint) {
        m_hint->setVisible(!songs.empty());
    }
    m_empty->setVisible(songs.empty());
}

} // namespace vocalyte
