#pragma once

#include "library/Song.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/HoverScale.h"
#include "ui/kit/PictureCache.h"

#include <QPointer>

namespace vocalyte {

class ArtworkImages;

/// A large tile of the TOP SONGS FOR YOU row: the song's artwork at 150 points with its title and
/// artist under it, growing by 3 % under the pointer. A click picks the song. The widget keeps
/// `margin` around the tile for the growth and the focus ring; add it to layouts through `OverhangItem`.
class TopSongTile : public ClickableWidget {
    Q_OBJECT
public:
    TopSongTile(Song& song, std::function<void()> onPick, ArtworkImages& artwork, const AnimationClock& clock,
                QWidget* parent = nullptr);

    Song* song() const { return m_song; }
    const HoverScale& hoverScale() const { return m_hoverScale; }
    HoverScale& hoverScale() { return m_hoverScale; }

    /// The widget's size, growth margin included.
    static QSize preferredSize();
    QSize sizeHint() const override { return preferredSize(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int margin = 10;
    static constexpr qreal side = 150.0;

    void drawContents(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The look changed: paint the picture again.
    void refresh();

    QPointer<Song> m_song;
    ArtworkImages& m_artwork;
    HoverScale m_hoverScale;
    /// The tile at rest, drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
