#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/PictureCache.h"
#include "ui/screens/performance/StagePiece.h"

namespace vocalyte {

class RenderCache;
class PerformanceViewState;
class VocalyteEngine;
} // namespace vocalyte

namespace vocalyte::performance {

class ScrubBar;
class SymbolButton;

/// The transport under the lyrics: play/pause, the progress bar, the romanize toggle (only for lyrics
/// that read differently in Latin letters) and the toggle of the vocal-level panel, on a glowing bar.
class ControlBar : public StagePiece {
    Q_OBJECT
public:
    static constexpr int contentHeight = 68;

    ControlBar(VocalyteEngine& engine, PerformanceViewState& state, const AnimationClock& clock,
               RenderCache& cache, QWidget* parent = nullptr);

    SymbolButton& playPauseButton() const { return *m_playPause; }
    ScrubBar& scrubBar() const { return *m_scrub; }
    SymbolButton& romanizeToggle() const { return *m_romanize; }
    SymbolButton& volumeToggle() const { return *m_volume; }
    /// Whether the romanize toggle is part of the bar.
    bool offersRomanization() const { return m_offersRomanization; }

    void drawContents(QPainter& painter) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPauseState();
    void showLyricsKind();
    void showToggles();
    void layoutItems();
    void paintBar(QPainter& painter) const;

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    PerformanceViewState& m_state;
    ScrubBar* m_scrub;
    SymbolButton* m_playPause;
    SymbolButton* m_romanize;
    SymbolButton* m_volume;
    bool m_offersRomanization = false;
    PictureCache m_picture;
};

} // namespace vocalyte::performance
