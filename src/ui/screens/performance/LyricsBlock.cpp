/*
 * Draws the lyric window as rows of pre-rendered text pictures, each with its vertical centre,
 * emphasis and presence held in tweens. Engine and view-state signals call rebuild. It marks every
 * row leaving, revives or creates the rows the window holds, restacks them centred on the block
 * and calls present. present records the clock time, drops rows that have faded out and
 * invalidates the union of the old and new painted regions. The frame subscription keeps calling
 * present until no tween is moving. paintEvent draws at the recorded time, so what is painted
 * matches the region present invalidated.
 */
#include "ui/screens/performance/LyricsBlock.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/BandedDrawing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Palette.h"
#include "ui/screens/performance/PerformanceViewState.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte::performance {

namespace {

// Dim rows use 0.6 of the type size; the same factor sets where a row's scale starts as it
// brightens.
constexpr qreal otherRowsScale = 0.6;
// Opacity of a dim row at rest; it fades toward zero as the row brightens.
constexpr qreal otherRowsOpacity = 0.22;
constexpr qreal rowSpacingScale = 0.55;
constexpr qreal instrumentalOpacity = 0.4;

QFont currentFont(qreal size) {
    return fonts::face(u"Poppins-Bold", size);
}

QFont otherFont(qreal size) {
    return fonts::face(u"Poppins-Medium", otherRowsScale * size);
}

// For example, a 200×40 picture at scale 0.5 centred at (100, 100) gives the rect (50, 90, 100,
// 20).
QRectF pictureTarget(const TextPicture& picture, QPointF centre, qreal scale) {
    QRectF target(QPointF(0, 0), picture.size() * scale);
    target.moveCenter(centre);
    return target;
}

// Draws `picture` scaled by `scale` about its centre, placed at `centre`; at scale 1 on whole pixels,
// so resting rows stay crisp.
void drawPicture(QPainter& painter, const TextPicture& picture, QPointF centre, qreal scale, qreal opacity) {
    if (picture.isNull() || opacity <= 0.0 || scale <= 0.0) {
        return;
    }
    // The exact comparison catches scales that come out as exactly 1.0, such as a dim row at rest,
    // where drawRow divides 0.6 by itself.
    const QRectF target = pictureTarget(picture, centre, scale);
    painter.setOpacity(opacity);
    if (scale == 1.0) {
        banded::drawImage(painter, QPointF(std::round(target.left()), std::round(target.top())),
                          picture.image());
        return;
    }
    painter.drawImage(target, picture.image());
}

} // namespace

LyricsBlock::LyricsBlock(VocalyteEngine& engine, const PerformanceViewState& state,
                         const AnimationClock& clock, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_state(state)
    , m_clock(clock)
    , m_frames(this, [this] { present(); }) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a change of the current line animates; new lyrics or a romanization toggle rebuild at
    // once, so leaving rows are erased rather than faded.
    connect(&m_engine, &VocalyteEngine::currentLyricIndexChanged, this, [this] { rebuild(true); });
    connect(&m_engine, &VocalyteEngine::lyricsChanged, this, [this] { rebuild(false); });
    connect(&m_state, &PerformanceViewState::showRomanizedChanged, this, [this] { rebuild(false); });
}

QString LyricsBlock::instrumentalText() {
    return QStringLiteral("\u266A Instrumental \u266A");
}

// Returns early on unchanged values, so repeated layouts cost nothing. A new width or type size
// clears the current-style pictures and the instrumental picture; rebuild remakes a row's pictures
// whenever its current one is null.
void LyricsBlock::setBlock(const QRectF& block, qreal rowsWidth, qreal fontSize) {
    if (block == m_block && rowsWidth == m_rowsWidth && fontSize == m_fontSize) {
        return;
    }
    const bool typeChanged = rowsWidth != m_rowsWidth || fontSize != m_fontSize;
    m_block = block;
    m_rowsWidth = rowsWidth;
    m_fontSize = fontSize;
    if (typeChanged) {
        m_instrumental = TextPicture();
        for (Row& row : m_rows) {
            row.current = TextPicture();
        }
    }
    rebuild(false);
}

// The pointer is into m_rows and is valid only until the vector next grows, is sorted or is erased
// from.
LyricsBlock::Row* LyricsBlock::findRow(qint64 offset) {
    const auto found =
        std::find_if(m_rows.begin(), m_rows.end(), [offset](const Row& row) { return row.offset == offset; });
    return found == m_rows.end() ? nullptr : &*found;
}

// Both styles are rendered at the widget's device pixel ratio, wrapped to the rows' width and cut
// to maxLinesPerRow lines.
void LyricsBlock::makePictures(Row& row) const {
    const qreal ratio = devicePixelRatioF();
    row.current =
        TextPicture(row.text, currentFont(m_fontSize), Qt::white, m_rowsWidth, maxLinesPerRow, ratio);
    row.other = TextPicture(row.text, otherFont(m_fontSize), Qt::white, m_rowsWidth, maxLinesPerRow, ratio);
}

// Uses the style the row is heading to, so layout places rows at their settled sizes even
// mid-transition.
QSizeF LyricsBlock::rowSize(const Row& row) const {
    return row.isCurrent ? row.current.size() : row.other.size();
}

void LyricsBlock::rebuild(bool animated) {
    const double now = m_clock.now();
    const std::vector<LyricRow> window = lyricWindow(m_engine.lyrics(), m_engine.currentLyricIndex());
    // Every row starts as leaving; the loop below clears the flag on the rows the window still
    // holds, so only rows outside the window stay marked.
    for (Row& row : m_rows) {
        row.leaving = true;
    }
    for (const LyricRow& target : window) {
        const QString text = m_state.showRomanized() ? romanizedText(target.line.text) : target.line.text;
        Row* row = findRow(target.offset);
        const bool entering = row == nullptr;
        if (entering) {
            m_rows.push_back(Row{});
            row = &m_rows.back();
            row->offset = target.offset;
        }
        // Pictures are remade only for a new row, changed text (such as a romanization toggle) or
        // after setBlock cleared them.
        if (entering || row->text != text || row->current.isNull()) {
            row->text = text;
            makePictures(*row);
        }
        row->leaving = false;
        row->isCurrent = target.isCurrent;
        const double emphasis = target.isCurrent ? 1.0 : 0.0;
        // A row that stays glides its emphasis; the presence target of 1 also brings back a row
        // that was fading out.
        if (animated && !entering) {
            row->emphasis.setTarget(emphasis, now);
            row->presence.setTarget(1.0, now);
        } else {
            // A row entering during an animated change starts invisible and fades in. An
            // unanimated rebuild shows it at once, and setTarget keeps the presence target at 1.
            row->emphasis.jumpTo(emphasis);
            row->presence.jumpTo(animated ? 0.0 : 1.0);
            row->presence.setTarget(1.0, now);
        }
    }
    // New rows are appended at the end, so the sort restores lyric order before stacking top to
    // bottom.
    std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.offset < b.offset; });

    // The rows that stay stack up centred on the block, 0.55 of the type size apart.
    const qreal spacing = rowSpacingScale * m_fontSize;
    // For example, rows 40, 24 and 24 high at type size 34 are 18.7 apart: total 88 + 37.4 =
    // 125.4, so the first row's top sits 62.7 above the block's centre.
    qreal total = 0.0;
    int count = 0;
    for (const Row& row : m_rows) {
        if (!row.leaving) {
            total += rowSize(row).height();
            ++count;
        }
    }
    total += spacing * std::max(0, count - 1);
    qreal top = m_block.center().y() - total / 2.0;
    for (Row& row : m_rows) {
        // A leaving row fades out where it stands; its centre is not moved.
        if (row.leaving) {
            row.presence.setTarget(0.0, now);
            continue;
        }
        const qreal height = rowSize(row).height();
        const qreal centre = top + height / 2.0;
        // Only a row already visible and staying glides to its slot. A row still at zero presence
        // jumps there, so it fades in place rather than sliding in.
        if (animated && row.presence.target() == 1.0 && row.presence.value(now) > 0.0) {
            row.centreY.setTarget(centre, now);
        } else {
            row.centreY.jumpTo(centre);
        }
        top += height + spacing;
    }
    if (!animated) {
        std::erase_if(m_rows, [](const Row& row) { return row.leaving; });
    }
    // present stops the frames once everything settles, so they are started only when something
    // still moves.
    present();
    if (isMoving()) {
        m_frames.start();
    }
}

void LyricsBlock::present() {
    m_shownTime = m_clock.now();
    // Rows that finished fading are dropped first, so they add nothing to the region.
    dropLeftRows(m_shownTime);
    const QRegion painted = paintedRegion();
    update(m_painted.united(painted));
    m_painted = painted;
    if (!isMoving()) {
        m_frames.stop();
    }
}

QRegion LyricsBlock::paintedRegion() const {
    if (showsInstrumental()) {
        // The instrumental text repaints the whole widget.
        return rect();
    }
    QRegion painted;
    for (const Row& row : m_rows) {
        if (row.presence.value(m_shownTime) <= 0.0) {
            continue;
        }
        const double emphasis = row.emphasis.value(m_shownTime);
        const QPointF centre(m_block.center().x(), row.centreY.value(m_shownTime));
        // The dim picture is already rendered at 0.6 of the type, so it is scaled by size / 0.6.
        // At emphasis 0.5, size is 0.8: dim at 1.33, bright at 0.8.
        const qreal size = otherRowsScale + (1.0 - otherRowsScale) * emphasis;
        const QRectF drawn = pictureTarget(row.other, centre, size / otherRowsScale)
                                 .united(pictureTarget(row.current, centre, size));
        // A pixel around for the rounding of resting rows and the smoothing of scaled ones.
        painted += drawn.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return painted;
}

// Reports the settled layout: target centres, the target style's size and no leaving rows, even
// while rows still glide.
std::vector<LyricsBlock::ShownRow> LyricsBlock::shownRows() const {
    std::vector<ShownRow> shown;
    for (const Row& row : m_rows) {
        if (row.leaving) {
            continue;
        }
        const QSizeF size = rowSize(row);
        QRectF frame(QPointF(0, 0), size);
        frame.moveCenter(QPointF(m_block.center().x(), row.centreY.target()));
        shown.push_back(
            {row.offset, row.isCurrent ? row.current.lines() : row.other.lines(), row.isCurrent, frame});
    }
    return shown;
}

bool LyricsBlock::showsInstrumental() const {
    return m_engine.lyrics().empty();
}

// True while any row's tween has not reached its target at the clock's current time.
bool LyricsBlock::isMoving() const {
    const double now = m_clock.now();
    return std::any_of(m_rows.begin(), m_rows.end(), [now](const Row& row) {
        return !row.centreY.isSettled(now) || !row.emphasis.isSettled(now) || !row.presence.isSettled(now);
    });
}

// A leaving row's presence heads to 0, so it is removed once that fade completes.
void LyricsBlock::dropLeftRows(double now) {
    std::erase_if(m_rows, [now](const Row& row) { return row.leaving && row.presence.isSettled(now); });
}

void LyricsBlock::drawRow(QPainter& painter, const Row& row, double now) const {
    const double presence = row.presence.value(now);
    if (presence <= 0.0) {
        return;
    }
    const double emphasis = row.emphasis.value(now);
    const QPointF centre(m_block.center().x(), row.centreY.value(now));
    // The type grows from the dim size to the bright one while the bright style fades in over the dim.
    const qreal size = otherRowsScale + (1.0 - otherRowsScale) * emphasis;
    // At emphasis 0 the dim picture shows at 0.22 and the bright one is skipped at zero opacity;
    // at 1 only the bright one shows. Both are scaled by presence.
    drawPicture(painter, row.other, centre, size / otherRowsScale,
                otherRowsOpacity * (1.0 - emphasis) * presence);
    drawPicture(painter, row.current, centre, size, emphasis * presence);
}

void LyricsBlock::drawContents(QPainter& painter) {
    // The save and restore undo the opacity that drawPicture sets.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (showsInstrumental()) {
        if (m_instrumental.isNull()) {
            // Built lazily at the dim type size on one line and drawn at scale 1, so it lands on
            // whole pixels.
            m_instrumental = TextPicture(instrumentalText(), currentFont(otherRowsScale * m_fontSize),
                                         Qt::white, m_rowsWidth, 1, devicePixelRatioF());
        }
        drawPicture(painter, m_instrumental, m_block.center(), 1.0, instrumentalOpacity);
    } else {
        for (const Row& row : m_rows) {
            drawRow(painter, row, m_shownTime);
        }
    }
    painter.restore();
}

void LyricsBlock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawContents(painter);
}

} // namespace vocalyte::performance
