#pragma once

#include <QString>
#include <QWidget>

namespace vocalyte {

/// What a pane says when it has nothing to list.
struct EmptyState {
    QString title;
    QString message;

    /// Discover with an empty library; the genre grid without genres.
    static EmptyState noSongs();
    /// Search while the search text is blank.
    static EmptyState searchPrompt();
    static EmptyState noFavorites();
    static EmptyState noUploads();
};

/// An empty state: its title over its message, dimmed, 10 points below what precedes it.
class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateView(const EmptyState& state, QWidget* parent = nullptr);

    const EmptyState& state() const { return m_state; }

private:
    EmptyState m_state;
};

} // namespace vocalyte
