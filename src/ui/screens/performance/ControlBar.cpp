/*
 * Builds the transport bar from four child widgets (scrub bar, play/pause, romanize toggle and
 * volume toggle) set in one row on a glowing rounded panel. Engine and view-state signals drive
 * the show slots, which restyle the buttons. showLyricsKind also lays the row out again, because
 * the romanize toggle can appear or vanish. layoutItems pins the buttons to the ends of the row
 * and gives the scrub bar whatever width is left. It also invalidates the cached picture, so the
 * next drawContents repaints the panel through paintBar.
 */
#include "ui/screens/performance/ControlBar.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/performance/PerformanceViewState.h"
#include "ui/screens/performance/ScrubBar.h"
#include "ui/screens/performance/SymbolButton.h"

#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {

constexpr int controlBarGlowMargin = 22;
constexpr qreal cornerRadius = 28.0;
constexpr qreal horizontalPadding = 22.0;
constexpr qreal spacing = 18.0;

} // namespace

// The three show calls after the connects bring the buttons in line with the engine and the view
// state at once, instead of waiting for the first change signal.
ControlBar::ControlBar(VocalyteEngine& engine, PerformanceViewState& state, const AnimationClock& clock,
                       RenderCache& cache, QWidget* parent)
    : StagePiece(controlBarGlowMargin, parent)
    , m_cache(cache)
    , m_engine(engine)
    , m_state(state)
    , m_scrub(new ScrubBar(engine, state, clock, cache, this))
    , m_playPause(new SymbolButton(
          QStringLiteral("pause.fill"), 24, [this] { m_engine.togglePause(); }, cache, this))
    , m_romanize(new SymbolButton(
          QStringLiteral("character.bubble"), 22,
          [this] { m_state.setShowRomanized(!m_state.showRomanized()); }, cache, this))
    , m_volume(new SymbolButton(
          QStringLiteral("slider.horizontal.3"), 22,
          [this] { m_state.setShowVolumePanel(!m_state.showVolumePanel()); }, cache, this)) {
    connect(&m_engine, &VocalyteEngine::isPausedChanged, this, &ControlBar::showPauseState);
    connect(&m_engine, &VocalyteEngine::lyricsChanged, this, &ControlBar::showLyricsKind);
    connect(&m_state, &PerformanceViewState::showRomanizedChanged, this, &ControlBar::showToggles);
    connect(&m_state, &PerformanceViewState::showVolumePanelChanged, this, &ControlBar::showToggles);
    showPauseState();
    showLyricsKind();
    showToggles();
}

void ControlBar::showPauseState() {
    const bool paused = m_engine.isPaused();
    // The symbol names the action a click would take, so a paused engine shows "play".
    m_playPause->setSymbol(paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill"));
    m_playPause->setAccessibleName(paused ? QStringLiteral("Play") : QStringLiteral("Pause"));
}

void ControlBar::showLyricsKind() {
    // Cached because layoutItems reads it to decide whether to reserve a slot for the romanize
    // toggle.
    m_offersRomanization = m_engine.hasNonLatinLyrics();
    m_romanize->setVisible(m_offersRomanization);
    layoutItems();
}

void ControlBar::showToggles() {
    const bool romanized = m_state.showRomanized();
    m_romanize->setColor(romanized ? Color::accentBlue() : QColor(Qt::white));
    const QString help =
        romanized ? QStringLiteral("Show original lyrics") : QStringLiteral("Romanize lyrics");
    m_romanize->setAccessibleName(help);
    m_romanize->setToolTip(help);
    m_volume->setColor(m_state.showVolumePanel() ? Color::accentBlue() : QColor(Qt::white));
}

void ControlBar::resizeEvent(QResizeEvent* event) {
    StagePiece::resizeEvent(event);
    layoutItems();
}

// Play/pause sits at the left, volume at the right, and romanize just left of volume when it is
// offered; the scrub bar spans the gap. For example, with content from 0 to 600 and a side of 40:
// play is at 22 and left becomes 80; volume is at 538 and right becomes 520; romanize is at 480
// and right becomes 462. The scrub bar then spans 80 to 462 and is 382 wide. Without romanize it
// spans 80 to 520.
void ControlBar::layoutItems() {
    const QRectF content = contentRect();
    const int side = SymbolButton::side;
    // Centres the buttons vertically and rounds to whole pixels so that all of them share one top
    // edge.
    const int top = static_cast<int>(std::round(content.center().y() - side / 2.0));
    qreal left = content.left() + horizontalPadding;
    qreal right = content.right() - horizontalPadding;
    m_playPause->move(static_cast<int>(std::round(left)), top);
    left += side + spacing;
    right -= side;
    m_volume->move(static_cast<int>(std::round(right)), top);
    right -= spacing;
    if (m_offersRomanization) {
        right -= side;
        m_romanize->move(static_cast<int>(std::round(right)), top);
        right -= spacing;
    }
    // The width is clamped at zero, so a bar too narrow for the buttons gives the scrub bar an
    // empty rect rather than a negative one.
    const QRectF bar(left, content.center().y() - ScrubBar::barHeight / 2.0, std::max(0.0, right - left),
                     ScrubBar::barHeight);
    m_scrub->placeContent(bar.toRect());
    // The panel is drawn from contentRect, so a new layout must discard the cached picture.
    m_picture.invalidate();
}

void ControlBar::drawContents(QPainter& painter) {
    m_picture.draw(
        painter, size(), 0, [this](QPainter& content) { paintBar(content); }, rect());
}

void ControlBar::paintBar(QPainter& painter) const {
    const QRectF bar = contentRect();
    const QPainterPath shape = shapes::continuousRoundedRect(bar, cornerRadius);
    // The glow is drawn first so that the gradient fill and the outline sit on top of it.
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Color::accentCyan(), 0.45), 14.0, {}});
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0.0, Color::panelBlue());
    fill.setColorAt(1.0, Color::panelIndigo());
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Color::accentCyan(), 2.0));
    painter.drawPath(shape);
}

} // namespace vocalyte::performance
