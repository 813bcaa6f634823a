#pragma once

#include "game/Avatar.h"
#include "ui/screens/performance/PictureCache.h"
#include "ui/screens/performance/StagePiece.h"

#include <optional>

namespace vocalyte {

class Song;
class SongArtworkView;

/// The singer's card of the header, 100 × 100: the name on a pill over the avatar, on light cyan.
class SingerCard : public StagePiece {
    Q_OBJECT
public:
    static constexpr QSize size{100, 100};

    SingerCard(const QString& playerName, std::optional<Avatar> avatar, QWidget* parent = nullptr);

    /// The name as shown: the player's name, or "Singer" when there is none.
    QString shownName() const { return m_name; }
    /// The name's size in points once shrunk to fit the pill (down to 0.7 of 13).
    qreal nameFontSize() const;

    void drawContents(QPainter& painter) override;

private:
    void paintCard(QPainter& painter) const;

    QString m_name;
    std::optional<Avatar> m_avatar;
    PictureCache m_picture;
};

/// The song's card of the header, 380 × 100: the artwork in grey, the title and the artist.
class SongCard : public StagePiece {
    Q_OBJECT
public:
    static constexpr QSize size{380, 100};

    explicit SongCard(const Song& song, QWidget* parent = nullptr);

    SongArtworkView& artwork() const { return *m_artwork; }
    void drawContents(QPainter& painter) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintCard(QPainter& painter) const;

    QString m_title;
    QString m_artist;
    SongArtworkView* m_artwork;
    PictureCache m_picture;
};

} // namespace vocalyte
