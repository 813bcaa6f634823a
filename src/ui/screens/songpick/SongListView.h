#pragma once

#include "ui/kit/PictureCache.h"
#include "ui/screens/songpick/SongRow.h"

#include <QCache>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace vocalyte {

class ArtworkImages;
class RenderCache;
class Song;

/// A vertical list of song rows, 4 points apart, that paints only the rows in view and builds each
/// row when it is drawn or used, so a library of any size costs the same to show and to scroll.
/// Tracks the pointer for the rows' hover look, runs their clicks, shows their help texts and
/// context menus, and offers each row to assistive technology as one element with its actions.
/// Tab gives it the keyboard focus as one stop: the arrows, Home, End and the page keys then move a
/// current row, which wears the focus ring and scrolls into view; Return, Enter or Space picks its song,
/// as a click does, and the menu key or Shift+F10 opens its context menu.
class SongListView : public QWidget {
    Q_OBJECT
public:
    using RowFactory = std::function<SongRow(Song*)>;

    static constexpr qreal rowSpacing = 4.0;
    /// How many row pictures the list keeps: twice the rows that fit in the tallest window.
    static constexpr int rowPicturesKept = 32;

    SongListView(RowFactory makeRow, ArtworkImages& artwork, RenderCache& cache, QWidget* parent = nullptr);

    /// Shows `songs`, and looks once for the audio files of the imported ones.
    void setSongs(std::vector<Song*> songs);
    const std::vector<Song*>& songs() const { return m_songs; }
    int count() const { return static_cast<int>(m_songs.size()); }

    /// The row of the song at `index`, with its hover state, as it is drawn now.
    SongRow row(int index) const;
    QRect rowRect(int index) const;
    /// The index of the row under `point`, if any.
    std::optional<int> indexAt(const QPoint& point) const;
    std::optional<int> hoveredIndex() const { return m_hovered; }
    /// The row the keys act on: the first one of a list that was given other rows.
    int currentIndex() const { return m_current; }

    /// The context menu of the row at `index`; null when the row offers no item. The caller owns it.
    QMenu* makeContextMenu(int index);
    /// The menu on screen, while one is open.
    QMenu* openMenu() const { return m_openMenu; }

    /// Sets the hover from where the pointer is now, after the list moved under a still pointer.
    void updateHoverFromCursor();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    /// The current row is the list's micro focus: where a scroll area looks to reveal the focus and where
    /// a context menu asked for by the keyboard opens.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setHovered(std::optional<int> index);
    /// Where a key that moves the current row moves it to, before it is kept within the list; none for
    /// other keys.
    std::optional<int> currentRowTarget(const QKeyEvent& event) const;
    void moveCurrentRow(int index);
    /// Scrolls the scroll areas the list sits in until the current row shows.
    void revealCurrentRow();
    /// Tells assistive technology that the current row has the focus.
    void announceCurrentRow();
    /// How many rows a page of the list holds, at least one.
    int rowsPerPage() const;
    void openContextMenu(int index, const QPoint& globalPosition);
    /// Opens the current row's context menu over the row, as the keyboard asks for it.
    void openCurrentRowMenu();
    int contentHeight() const;

    /// Forgets the pictures of the rows and repaints them.
    void refreshRows();

    RenderCache& m_cache;
    RowFactory m_makeRow;
    ArtworkImages& m_artwork;
    std::vector<Song*> m_songs;
    /// Per song: its audio file was missing when the list was last filled.
    std::vector<bool> m_audioFileMissing;
    std::optional<int> m_hovered;
    std::optional<int> m_pressed;
    int m_current = 0;
    QPointer<QMenu> m_openMenu;
    /// The rows drawn lately, by index, each blitted while its row looks the same: the backdrop behind
    /// the list repaints parts of it many times a second.
    QCache<int, PictureCache> m_rowPictures{rowPicturesKept};
};

} // namespace vocalyte
