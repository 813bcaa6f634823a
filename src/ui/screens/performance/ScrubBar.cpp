/*
 * Draws the song's progress as a capsule track with a gradient fill and a white thumb at the
 * fill's end, and turns presses, drags and arrow keys into seeks on the engine. Engine signals
 * retarget the fill tween. Drags write the dragged fraction into the shared view state, and that
 * state's change signal jumps the fill to the fraction and springs the thumb larger.
 * SettlingFrames asks isMoving whether to keep ticking and lookHash whether a frame would look
 * different, so a repaint follows only a change in the rounded fill end or thumb size. A mouse
 * drag seeks only at its release, so until then only the picture moves.
 */
#include "ui/screens/performance/ScrubBar.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SettlingFrames.h"
#include "ui/kit/Shapes.h"
#include "ui/screens/performance/PerformanceViewState.h"

#include <QHashFunctions>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte::performance {

namespace {

// Room for the thumb, which overhangs the bar's ends by half its width, and for its shadow.
constexpr int overhang = 22;
constexpr qreal trackHeight = 4.0;
constexpr QSizeF restingThumb{26.0, 15.0};
constexpr QSizeF draggedThumb{30.0, 18.0};

} // namespace

ScrubBar::ScrubBar(VocalyteEngine& engine, PerformanceViewState& state, const AnimationClock& clock,
                   RenderCache& cache, QWidget* parent)
    : StagePiece(overhang, parent)
    , m_cache(cache)
    , m_engine(engine)
    , m_state(state)
    , m_clock(clock)
    // The fill crosses the bar over the whole song, a few pixels a second: it repaints only when it has
    // visibly moved, not at every frame of its glide.
    , m_frames(new SettlingFrames(
          this, [this] { return isMoving(); }, [this] { return lookHash(); }))
    , m_fill(playingPosition(), followDuration, Curve::linear)
    , m_thumbGrowth(0.2, 1.0, 0.0) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Both signals retarget the fill; follow ignores them while a drag holds the position.
    connect(&m_engine, &VocalyteEngine::elapsedChanged, this, &ScrubBar::follow);
    connect(&m_engine, &VocalyteEngine::lyricsChanged, this, &ScrubBar::follow);
    // Starting, moving and ending a drag all arrive here through the state's signal, including the
    // changes this widget's own mouse handlers make.
    connect(&m_state, &PerformanceViewState::scrubProgressChanged, this, &ScrubBar::dragStateChanged);
}

double ScrubBar::playingPosition() const {
    // The length is floored at 1 so a zero length never divides by zero; e.g. 30 s elapsed of 120
    // gives 0.25, and elapsed past the end still gives 1.
    return std::min(m_engine.elapsed() / std::max(m_engine.progressLength(), 1.0), 1.0);
}

double ScrubBar::shownPosition() const {
    return m_state.scrubProgress().value_or(playingPosition());
}

bool ScrubBar::isDragging() const {
    return m_state.scrubProgress().has_value();
}

double ScrubBar::drawnPosition() const {
    // While dragging, the fill is drawn straight at the dragged fraction, bypassing the tween's
    // clock.
    return isDragging() ? *m_state.scrubProgress() : m_fill.value(m_clock.now());
}

QSizeF ScrubBar::thumbSize() const {
    const qreal growth = m_thumbGrowth.value(m_clock.now());
    // Growth 0 gives the resting 26 × 15 and growth 1 the dragged 30 × 18; growth 0.5 gives 28 ×
    // 16.5.
    return restingThumb + (draggedThumb - restingThumb) * growth;
}

bool ScrubBar::isMoving() const {
    const double now = m_clock.now();
    // SettlingFrames keeps requesting frames while either the fill glide or the thumb spring is
    // still in motion.
    return !m_fill.isSettled(now) || !m_thumbGrowth.isSettled(now);
}

void ScrubBar::follow() {
    // During a drag the fill tracks the pointer, so playback updates must not pull it back.
    if (isDragging()) {
        return;
    }
    // setTarget ignores an unchanged target, so a repeated elapsed value does not restart the
    // glide, and a new one glides on from wherever the fill is now.
    m_fill.setTarget(playingPosition(), m_clock.now());
    m_frames->wake();
}

void ScrubBar::dragStateChanged() {
    const double now = m_clock.now();
    if (isDragging()) {
        // The fill follows the finger at once; when the drag ends it glides to the playing position.
        m_fill.jumpTo(*m_state.scrubProgress());
    } else {
        // When the drag ends, the fill glides over followDuration from the last dragged fraction
        // to the playing position.
        m_fill.setTarget(playingPosition(), now);
    }
    // The thumb springs toward full growth while dragging and back to rest otherwise.
    m_thumbGrowth.setTarget(isDragging() ? 1.0 : 0.0, now);
    m_frames->wake();
}

ScrubBar::Look ScrubBar::look() const {
    // Lengths are rounded to half a device pixel: at ratio 2, halfPixels is 4, so 10.3 becomes
    // round(41.2) / 4 = 10.25.
    const qreal halfPixels = 2.0 * devicePixelRatioF();
    const auto rounded = [halfPixels](qreal length) { return std::round(length * halfPixels) / halfPixels; };
    const QSizeF thumb = thumbSize();
    return {rounded(contentRect().width() * drawnPosition()),
            QSizeF(rounded(thumb.width()), rounded(thumb.height()))};
}

std::size_t ScrubBar::lookHash() const {
    const Look shown = look();
    return qHashMulti(0, shown.fillEnd, shown.thumb.width(), shown.thumb.height());
}

double ScrubBar::fractionAt(const QPointF& position) const {
    const QRectF bar = contentRect();
    if (bar.width() <= 0.0) {
        return 0.0;
    }
    // Points outside the bar clamp to 0 or 1, so a drag past either end pins there; e.g. x 150 on
    // a bar starting at 50 and 200 wide gives 0.5.
    return std::clamp((position.x() - bar.left()) / bar.width(), 0.0, 1.0);
}

void ScrubBar::mousePressEvent(QMouseEvent* event) {
    // Presses in the margin around the bar, which holds only the thumb's overhang and shadow, are
    // ignored and passed to the parent.
    if (event->button() != Qt::LeftButton || !contentRect().contains(event->position())) {
        event->ignore();
        return;
    }
    // m_pressed marks the drag as begun here, so moves and releases without a press on this bar
    // are ignored.
    m_pressed = true;
    // The press itself starts the drag at the pressed point, so a plain click seeks there at
    // release.
    m_state.setScrubProgress(fractionAt(event->position()));
    event->accept();
}

void ScrubBar::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_state.setScrubProgress(fractionAt(event->position()));
    event->accept();
}

void ScrubBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    // The seek comes before the scrub progress is cleared, so the engine has been told the new
    // position before dragStateChanged retargets the fill to the playing position.
    m_engine.seek(fractionAt(event->position()) * m_engine.progressLength());
    m_state.setScrubProgress(std::nullopt);
    event->accept();
}

void ScrubBar::keyPressEvent(QKeyEvent* event) {
    // Keys other than the arrows go to the base class handler.
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        StagePiece::keyPressEvent(event);
        return;
    }
    const double step = event->key() == Qt::Key_Left ? -arrowStep : arrowStep;
    // Steps 5 s and clamps to the song; e.g. at 3 s the left arrow seeks to 0, not −2.
    m_engine.seek(std::clamp(m_engine.elapsed() + step, 0.0, m_engine.progressLength()));
    event->accept();
}

void ScrubBar::drawContents(QPainter& painter) {
    const QRectF bar = contentRect();
    const Look shown = look();
    const qreal centreY = bar.center().y();
    const QRectF track(bar.left(), centreY - trackHeight / 2.0, bar.width(), trackHeight);
    painter.fillPath(shapes::capsule(track), Color::withOpacity(Qt::white, 0.1));

    const QRectF fill(track.left(), track.top(), shown.fillEnd, trackHeight);
    // At position 0 the fill has no width and is skipped, but the thumb is still drawn at the
    // bar's left end.
    if (fill.width() > 0.0) {
        QLinearGradient gradient(fill.topLeft(), fill.topRight());
        gradient.setColorAt(0.0, Color::accentBlue());
        gradient.setColorAt(1.0, Color::accentPurple());
        painter.fillPath(shapes::capsule(fill), gradient);
    }

    // Drawn about the origin, so the shadow's cached picture serves every position of the thumb.
    const QSizeF& size = shown.thumb;
    painter.save();
    // Moving the origin to the fill's end centres the thumb there, so it overhangs either end of
    // the bar by half its width, into the margin.
    painter.translate(bar.left() + shown.fillEnd, centreY);
    const QPainterPath thumb =
        shapes::capsule(QRectF(-size.width() / 2.0, -size.height() / 2.0, size.width(), size.height()));
    glow::drawShadow(painter, m_cache, thumb, {Color::withOpacity(Qt::black, 0.25), 3.0, QPointF(0, 1)});
    painter.fillPath(thumb, Qt::white);
    painter.restore();
    if (focusring::shows(*this)) {
        // Around the bar and the thumb at either end of it.
        focusring::drawAroundCapsule(
            painter, bar.adjusted(-restingThumb.width() / 2.0, 0, restingThumb.width() / 2.0, 0));
    }
}

} // namespace vocalyte::performance
