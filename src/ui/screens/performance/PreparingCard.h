#pragma once

#include "game/Avatar.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/PictureCache.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vocalyte {

class RenderCache;
class ActivityIndicator;
class Song;
namespace net {
class HttpSession;
}
class SongArtworkView;
class SpaceBackgroundView;
} // namespace vocalyte

namespace vocalyte::performance {

class CapsuleButton;

/// What the singer sees while the turn is being prepared: the song's artwork, title and artist, the
/// singer's chip, a spinner with "PREPARING YOUR STAGE...", over a quiet space backdrop, and the
/// CHANGE SONG button to leave before the track is ready.
class PreparingCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal artworkSide = 180.0;

    /// The artwork loads through `http`, which must outlive the card.
    PreparingCard(const Song& song, net::HttpSession& http, const QString& playerName,
                  std::optional<Avatar> avatar, std::function<void()> changeSong, const AnimationClock& clock,
                  RenderCache& cache, QWidget* parent = nullptr);

    bool showsSingerChip() const { return !m_playerName.isEmpty(); }
    /// The chip's text: the singer's name in capitals.
    QString singerChipText() const { return m_playerName.toUpper(); }
    CapsuleButton& changeSongButton() const { return *m_changeSong; }
    SpaceBackgroundView& backdrop() const { return *m_backdrop; }

    static QString preparingText();

    /// Where the column puts its pieces in a card of `size`.
    struct Layout {
        QRectF artwork;
        QRectF titles;
        QRectF singerChip;
        QRectF spinner;
        QRectF preparing;
    };
    Layout layoutFor(const QSize& size) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Content;

    RenderCache& m_cache;
    QString m_title;
    QString m_artist;
    QString m_playerName;
    std::optional<Avatar> m_avatar;
    SpaceBackgroundView* m_backdrop;
    Content* m_content;
    SongArtworkView* m_artwork;
    ActivityIndicator* m_spinner;
    CapsuleButton* m_changeSong;
};

} // namespace vocalyte::performance
