/*
 * Holds the fixed texts of each empty state and a view that stacks a state's title over its
 * message as two dimmed labels. The view keeps a copy of the state, so callers can read back which
 * one it shows.
 */
#include "ui/screens/songpick/EmptyStateView.h"

#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/screens/songpick/TextLabels.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vocalyte {

EmptyState EmptyState::noSongs() {
    return {QStringLiteral("No songs yet"),
            QStringLiteral("Add songs from Search or upload your own with Add Song.")};
}

EmptyState EmptyState::searchPrompt() {
    return {QStringLiteral("Search your catalog and Apple Music"),
            QStringLiteral(
                "Type an artist, title, or album. Local songs match instantly; Apple Music results appear "
                "below.")};
}

EmptyState EmptyState::noFavorites() {
    return {QStringLiteral("No favorites yet"),
            QStringLiteral("Hover a song and tap the \u2606 star to save it here.")};
}

EmptyState EmptyState::noUploads() {
    return {QStringLiteral("No uploads yet"),
            QStringLiteral(
                "Use Add Song to import an .mp3, .m4a, or .wav from your device. Select its .lrc lyrics file "
                "too (same name) to sing along.")};
}

// The view is translucent, so the pane's backdrop shows through around the text.
EmptyStateView::EmptyStateView(const EmptyState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    // The 10-point top margin sets the gap below the preceding widget. The title is added first so
    // it sits above the message.
    stack->setContentsMargins(0, 10, 0, 0);
    stack->setSpacing(6);
    // The title is brighter (0.7 opacity) than the message (0.45), so it reads first.
    stack->addWidget(makeTextLabel(state.title, fonts::face(u"Poppins-Bold", 15.0),
                                   Color::withOpacity(Qt::white, 0.7), nullptr, true));
    stack->addWidget(makeTextLabel(state.message, fonts::face(u"Poppins-Medium", 12.0),
                                   Color::withOpacity(Qt::white, 0.45), nullptr, true));
}

} // namespace vocalyte
