#pragma once

#include "game/Avatar.h"
#include "ui/kit/AnimationClock.h"
#include "ui/screens/performance/PresenceSpring.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace vocalyte {

class RenderCache;
class PerformanceViewState;
class PlaybackWarningBanner;
class SettlingFrames;
class Song;
namespace net {
class HttpSession;
}
class SpaceBackgroundView;
class VocalyteEngine;
class VolumePanel;
} // namespace vocalyte

namespace vocalyte::performance {

class CameraCard;
class CapsuleButton;
class ControlBar;
class LiveScore;
class LyricsBlock;
class SingerCard;
class SongCard;

/// The singing screen's stage: the space backdrop with the lyric column (lyrics and control bar), and
/// over it CHANGE SONG, the header, the camera card, the live score and END EARLY (those two only while
/// the turn is performing), the vocal-level panel and the playback warning banner. Tab walks the controls
/// from the top leading corner to the bottom trailing one, the banner's dismiss button and the open
/// panel's slider among them.
class PerformanceStage : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> changeSong;
        std::function<void()> endEarly;
    };

    static constexpr double bannerResponse = 0.4;
    static constexpr double dismissResponse = 0.3;
    static constexpr double panelResponse = 0.3;

    /// The song's artwork loads through `http`, which must outlive the stage.
    PerformanceStage(VocalyteEngine& engine, PerformanceViewState& state, const Song& song,
                     net::HttpSession& http, const QString& playerName, std::optional<Avatar> avatar,
                     Actions actions, const AnimationClock& clock, RenderCache& cache,
                     QWidget* parent = nullptr);

    SpaceBackgroundView& backdrop() const { return *m_backdrop; }
    LyricsBlock& lyrics() const { return *m_lyrics; }
    ControlBar& controlBar() const { return *m_controlBar; }
    CapsuleButton& changeSongButton() const { return *m_changeSong; }
    SingerCard& singerCard() const { return *m_singerCard; }
    SongCard& songCard() const { return *m_songCard; }
    CameraCard& cameraCard() const { return *m_cameraCard; }
    LiveScore& liveScore() const { return *m_liveScore; }
    CapsuleButton& endEarlyButton() const { return *m_endEarly; }
    VolumePanel& volumePanel() const { return *m_volumePanel; }
    PlaybackWarningBanner& warningBanner() const { return *m_banner; }

    /// Whether the banner and the panel are in (or on their way in) after their last change.
    bool showsWarningBanner() const { return m_bannerPresence.isShown(); }
    bool showsVolumePanel() const { return m_panelPresence.isShown(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPieces();
    void showPerformingLayers();
    void warningChanged(double response);
    void volumePanelChanged();
    bool advanceBanner();
    bool advancePanel();
    void placeBanner(double presence);
    void placePanel();
    /// Moves the keyboard focus to `next` if `leaving`, a piece on its way out, has it: the banner hands
    /// it to pause, the screen's main action, and the panel back to the button that opened it.
    static void handFocusOn(const QWidget& leaving, QWidget& next);

    VocalyteEngine& m_engine;
    PerformanceViewState& m_state;
    const AnimationClock& m_clock;
    SpaceBackgroundView* m_backdrop;
    LyricsBlock* m_lyrics;
    ControlBar* m_controlBar;
    CapsuleButton* m_changeSong;
    SingerCard* m_singerCard;
    SongCard* m_songCard;
    CameraCard* m_cameraCard;
    LiveScore* m_liveScore;
    CapsuleButton* m_endEarly;
    VolumePanel* m_volumePanel;
    PlaybackWarningBanner* m_banner;
    SettlingFrames* m_panelFrames;
    SettlingFrames* m_bannerFrames;
    PresenceSpring m_panelPresence;
    PresenceSpring m_bannerPresence;
};

} // namespace vocalyte::performance
