/*
 * Builds every stage piece up front, then keeps them placed and shown from engine and view-state
 * signals. The banner and the volume panel each pair a PresenceSpring with SettlingFrames. A
 * change sets the spring's target, shows the widget if it is coming in, advances once and wakes
 * the frames. The frames keep calling the advance function until it returns false; that function
 * hides the widget once it is no longer present. layoutPieces places each piece from stage
 * constants on every resize, and the banner is also re-placed at each advance because its position
 * follows its presence.
 */
#include "ui/screens/performance/PerformanceStage.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/SettlingFrames.h"
#include "ui/kit/SpaceBackgroundView.h"
#include "ui/screens/performance/CameraCard.h"
#include "ui/screens/performance/CapsuleButton.h"
#include "ui/screens/performance/ControlBar.h"
#include "ui/screens/performance/HeaderCards.h"
#include "ui/screens/performance/LiveScore.h"
#include "ui/screens/performance/LyricsBlock.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/performance/PlaybackWarningBanner.h"
#include "ui/screens/performance/ScrubBar.h"
#include "ui/screens/performance/StageLayout.h"
#include "ui/screens/performance/SymbolButton.h"
#include "ui/screens/performance/VolumePanel.h"

#include <cmath>
#include <iterator>

namespace vocalyte::performance {

namespace {

// Gap between the singer card and the song card in the centred header.
constexpr int headerSpacing = 14;
// The volume panel grows from 0.9 of its size to full as it comes in.
constexpr double panelStartScale = 0.9;

// Rounds to whole pixels so pieces sit on pixel boundaries.
QRect at(qreal x, qreal y, const QSize& size) {
    return {QPoint(static_cast<int>(std::round(x)), static_cast<int>(std::round(y))), size};
}

} // namespace

PerformanceStage::PerformanceStage(VocalyteEngine& engine, PerformanceViewState& state, const Song& song,
                                   net::HttpSession& http, const QString& playerName,
                                   std::optional<Avatar> avatar, Actions actions, const AnimationClock& clock,
                                   RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_state(state)
    , m_clock(clock)
    , m_backdrop(new SpaceBackgroundView({true, true, false, UFOStyle::purpleRed}, clock, cache, this))
    , m_lyrics(new LyricsBlock(engine, state, clock, this))
    , m_controlBar(new ControlBar(engine, state, clock, cache, this))
    , m_changeSong(new CapsuleButton(CapsuleButton::changeSong(), std::move(actions.changeSong), cache, this))
    , m_singerCard(new SingerCard(playerName, avatar, cache, this))
    , m_songCard(new SongCard(song, http, cache, this))
    , m_cameraCard(new CameraCard(engine, avatar, clock, cache, this))
    , m_liveScore(new LiveScore(engine, cache, this))
    , m_endEarly(new CapsuleButton(CapsuleButton::endEarly(), std::move(actions.endEarly), cache, this))
    , m_volumePanel(new VolumePanel(engine, cache, this))
    , m_banner(new PlaybackWarningBanner(
          engine.playbackWarning().value_or(QString()), [this] { m_state.setDismissedWarning(true); }, cache,
          this))
    , m_panelFrames(new SettlingFrames(m_volumePanel, [this] { return advancePanel(); }))
    , m_bannerFrames(new SettlingFrames(m_banner, [this] { return advanceBanner(); })) {
    // Both start hidden; the warningChanged call at the end of the constructor brings the banner
    // in if a warning already exists.
    m_volumePanel->hide();
    m_banner->hide();
    // Tab walks the controls from the top leading corner to the bottom trailing one.
    QWidget* const tabOrder[] = {m_changeSong,
                                 m_banner,
                                 &m_controlBar->playPauseButton(),
                                 &m_controlBar->scrubBar(),
                                 &m_controlBar->romanizeToggle(),
                                 &m_controlBar->volumeToggle(),
                                 m_volumePanel,
                                 m_endEarly};
    // Chains each control to the next in the array.
    for (size_t i = 1; i < std::size(tabOrder); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    connect(&m_engine, &VocalyteEngine::isPerformingChanged, this, &PerformanceStage::showPerformingLayers);
    // New warnings come in with bannerResponse; a dismissal uses the shorter dismissResponse.
    connect(&m_engine, &VocalyteEngine::playbackWarningChanged, this,
            [this] { warningChanged(bannerResponse); });
    connect(&m_state, &PerformanceViewState::dismissedWarningChanged, this,
            [this] { warningChanged(dismissResponse); });
    connect(&m_state, &PerformanceViewState::showVolumePanelChanged, this,
            &PerformanceStage::volumePanelChanged);
    connect(m_volumePanel, &VolumePanel::contentSizeChanged, this, &PerformanceStage::placePanel);
    showPerformingLayers();
    warningChanged(bannerResponse);
}

void PerformanceStage::showPerformingLayers() {
    const bool performing = m_engine.isPerforming();
    m_liveScore->setVisible(performing);
    m_endEarly->setVisible(performing);
}

void PerformanceStage::warningChanged(double response) {
    const std::optional<QString> warning = m_engine.playbackWarning();
    if (warning) {
        // A banner on its way out keeps the text it had.
        m_banner->setMessage(*warning);
    }
    const bool shown = warning.has_value() && !m_state.dismissedWarning();
    // With no change in visibility the banner is only re-placed, since new text can change its
    // size.
    if (shown == m_bannerPresence.isShown()) {
        placeBanner(m_bannerPresence.value(m_clock.now()));
        return;
    }
    m_bannerPresence.setShown(shown, response, m_clock.now());
    if (shown) {
        m_banner->show();
    } else {
        // Focus moves before the banner leaves; the hide itself happens in advanceBanner once the
        // spring is no longer present.
        handFocusOn(*m_banner, m_controlBar->playPauseButton());
    }
    advanceBanner();
    m_bannerFrames->wake();
}

// Returns whether more frames are needed; false once the banner is hidden or settled.
bool PerformanceStage::advanceBanner() {
    const double now = m_clock.now();
    placeBanner(m_bannerPresence.value(now));
    if (!m_bannerPresence.isPresent(now)) {
        m_banner->hide();
        return false;
    }
    return !m_bannerPresence.isSettled(now);
}

void PerformanceStage::placeBanner(double presence) {
    // It comes in from above the top edge, fading in as it moves.
    const int available = width() - 2 * static_cast<int>(stage::bannerSideInset);
    // The available width is clamped to zero on a stage narrower than both side insets.
    const QSize size = m_banner->contentSize(std::max(0, available));
    const double out = stage::bannerTop + size.height();
    // At presence 0 its top sits at bannerTop − (bannerTop + height) = −height, just above the
    // edge; at 1 it sits at bannerTop. Position uses the raw value, and opacity is clamped to 0–1.
    m_banner->placeContent(
        at((width() - size.width()) / 2.0, stage::bannerTop - (1.0 - presence) * out, size));
    m_banner->setAppearance(std::clamp(presence, 0.0, 1.0), 1.0);
}

void PerformanceStage::volumePanelChanged() {
    m_panelPresence.setShown(m_state.showVolumePanel(), panelResponse, m_clock.now());
    if (m_state.showVolumePanel()) {
        m_volumePanel->show();
    } else {
        // On close, focus returns to the volume toggle before the panel hides.
        handFocusOn(*m_volumePanel, m_controlBar->volumeToggle());
    }
    advancePanel();
    m_panelFrames->wake();
}

void PerformanceStage::handFocusOn(const QWidget& leaving, QWidget& next) {
    if (leaving.hasFocus()) {
        next.setFocus(Qt::OtherFocusReason);
    }
}

bool PerformanceStage::advancePanel() {
    const double now = m_clock.now();
    const double presence = std::clamp(m_panelPresence.value(now), 0.0, 1.0);
    // For example, presence 0.5 gives opacity 0.5 and scale 0.95.
    m_volumePanel->setAppearance(presence, panelStartScale + (1.0 - panelStartScale) * presence);
    if (!m_panelPresence.isPresent(now)) {
        m_volumePanel->hide();
        return false;
    }
    return !m_panelPresence.isSettled(now);
}

// Anchors the panel to the bottom trailing corner; it also runs when the panel's content size
// changes.
void PerformanceStage::placePanel() {
    const QSize size = m_volumePanel->contentSize();
    m_volumePanel->placeContent(at(width() - stage::panelTrailing - size.width(),
                                   height() - stage::panelBottom - size.height(), size));
}

void PerformanceStage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPieces();
}

void PerformanceStage::layoutPieces() {
    const qreal w = width();
    const qreal h = height();
    m_backdrop->setGeometry(rect());

    const stage::LyricColumn column = stage::lyricColumn(size(), ControlBar::contentHeight);
    // The lyrics widget covers the whole stage, so rows can be drawn anywhere while the block
    // confines the column. The type size follows the stage width.
    m_lyrics->setGeometry(rect());
    m_lyrics->setBlock(column.block, column.rowsWidth, stage::lyricFontSize(w));
    m_controlBar->placeContent(column.controlBar.toRect());

    m_changeSong->placeCapsule(
        QPoint(static_cast<int>(stage::changeSongLeading), static_cast<int>(stage::topInset)));

    const int headerWidth = SingerCard::size.width() + headerSpacing + SongCard::size.width();
    // For example, a stage 1280 wide with a header 600 wide puts the header's left edge at 340.
    const qreal headerLeft = (w - headerWidth) / 2.0;
    m_singerCard->placeContent(at(headerLeft, stage::topInset, SingerCard::size));
    m_songCard->placeContent(
        at(headerLeft + SingerCard::size.width() + headerSpacing, stage::topInset, SongCard::size));

    const QSize camera = CameraCard::contentSize();
    m_cameraCard->placeContent(at(w - stage::cameraTrailing - camera.width(), stage::topInset, camera));

    const QSize score = m_liveScore->contentSize();
    // The live score sits in the bottom leading corner and END EARLY in the bottom trailing one,
    // both on the same bottom inset.
    m_liveScore->placeContent(at(stage::liveScoreLeading, h - stage::bottomInset - score.height(), score));
    const QSize endEarly = m_endEarly->capsuleSize();
    m_endEarly->placeCapsule(at(w - stage::endEarlyTrailing - endEarly.width(),
                                h - stage::bottomInset - endEarly.height(), endEarly)
                                 .topLeft());

    // The panel and the banner depend on the stage size, so they are re-placed here too; the
    // banner uses its current presence.
    placePanel();
    placeBanner(m_bannerPresence.value(m_clock.now()));
}

} // namespace vocalyte::performance
