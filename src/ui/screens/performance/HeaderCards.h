#pragma once

#include "game/Avatar.h"
#include "ui/kit/PictureCache.h"
#include "ui/kit/RemoteImage.h"
#include "ui/screens/performance/StagePiece.h"

#include <optional>

namespace vocalyte {

class RenderCache;
class Song;
namespace net {
class HttpSession;
}
} // namespace vocalyte

namespace vocalyte::performance {

/// The singer's card of the header, 100 × 100: the name on a pill over the avatar, on light cyan.
class SingerCard : public StagePiece {
    Q_OBJECT
public:
    static constexpr QSize size{100, 100};

    SingerCard(const QString& playerName, std::optional<Avatar> avatar, RenderCache& cache,
               QWidget* parent = nullptr);

    /// The name as shown: the player's name, or "Singer" when there is none.
    QString shownName() const { return m_name; }
    /// The name's size in points once shrunk to fit the pill (down to 0.7 of 13).
    qreal nameFontSize() const;

    void drawContents(QPainter& painter) override;

private:
    void paintCard(QPainter& painter) const;

    RenderCache& m_cache;
    QString m_name;
    std::optional<Avatar> m_avatar;
    PictureCache m_picture;
};

/// The song's card of the header, 380 × 100: the song's artwork square (the catalogue picture once
/// loaded, else the title's placeholder) fully desaturated, the title and the artist.
class SongCard : public StagePiece {
    Q_OBJECT
public:
    static constexpr QSize size{380, 100};
    static constexpr qreal artworkSide = 56.0;

    /// Loads the artwork, when the song has an address, through `http`, which must outlive the card.
    SongCard(const Song& song, net::HttpSession& http, RenderCache& cache, QWidget* parent = nullptr);

    bool showsArtwork() const { return m_artwork.phase() == RemoteImage::Phase::loaded; }
    /// Where the artwork square sits within the widget.
    QRectF artworkRect() const;
    void drawContents(QPainter& painter) override;

    /// `image` in shades of grey by luminance, its transparency kept.
    static QImage desaturated(const QImage& image);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paintCard(QPainter& painter) const;
    void paintArtwork(QPainter& painter) const;

    RenderCache& m_cache;
    QString m_title;
    QString m_artist;
    std::optional<QString> m_artworkAddress;
    RemoteImage m_artwork;
    bool m_artworkRequested = false;
    PictureCache m_picture;
};

} // namespace vocalyte::performance
