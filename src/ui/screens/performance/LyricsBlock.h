#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/screens/performance/LyricWindow.h"
#include "ui/screens/performance/TextPicture.h"
#include "ui/screens/performance/Tween.h"

#include <QRegion>
#include <QWidget>

#include <vector>

namespace vocalyte {
class PerformanceViewState;
class VocalyteEngine;
} // namespace vocalyte

namespace vocalyte::performance {

/// The timed lyrics in large type: the current line bright, up to two lines before and after it dim,
/// all centred in the lyric block. When the current line changes the rows glide to their new places,
/// the current style passes from one row to the next, and rows entering or leaving the window fade.
/// Without lyrics it reads "♪ Instrumental ♪". Takes no input. It presents the rows as they are at a
/// frame's time and repaints only where rows were and now are, so a glide does not repaint the stage.
class LyricsBlock : public QWidget {
    Q_OBJECT
public:
    static constexpr double moveDuration = 0.35;
    static constexpr int maxLinesPerRow = 3;

    LyricsBlock(VocalyteEngine& engine, const PerformanceViewState& state, const AnimationClock& clock,
                QWidget* parent = nullptr);

    /// Puts the block at `block` (widget coordinates), its rows at most `rowsWidth` wide, with the
    /// current line set at `fontSize` points and the others at 0.6 of it.
    void setBlock(const QRectF& block, qreal rowsWidth, qreal fontSize);
    QRectF block() const { return m_block; }
    qreal fontSize() const { return m_fontSize; }
    qreal otherRowsFontSize() const { return 0.6 * m_fontSize; }

    /// A row as the window holds it once the motion has settled.
    struct ShownRow {
        qint64 offset = 0;
        /// The text as drawn, line by line (romanized when asked).
        QStringList lines;
        bool isCurrent = false;
        /// Where the row ends up, in widget coordinates.
        QRectF frame;
    };
    std::vector<ShownRow> shownRows() const;
    bool showsInstrumental() const;
    bool isMoving() const;

    void drawContents(QPainter& painter);

    static QString instrumentalText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        qint64 offset = 0;
        QString text;
        bool isCurrent = false;
        bool leaving = false;
        TextPicture current;
        TextPicture other;
        Tween centreY{0.0, moveDuration, Curve::easeInOut};
        Tween emphasis{0.0, moveDuration, Curve::easeInOut};
        Tween presence{0.0, moveDuration, Curve::easeInOut};
    };

    void rebuild(bool animated);
    Row* findRow(qint64 offset);
    void makePictures(Row& row) const;
    QSizeF rowSize(const Row& row) const;
    void drawRow(QPainter& painter, const Row& row, double now) const;
    void dropLeftRows(double now);
    /// Shows the rows as they are now, repainting where they were and where they are.
    void present();
    /// Where the rows are drawn at the shown time.
    QRegion paintedRegion() const;

    VocalyteEngine& m_engine;
    const PerformanceViewState& m_state;
    const AnimationClock& m_clock;
    FrameSubscription m_frames;
    double m_shownTime = 0.0;
    QRegion m_painted;
    QRectF m_block;
    qreal m_rowsWidth = 0.0;
    qreal m_fontSize = 34.0;
    std::vector<Row> m_rows;
    TextPicture m_instrumental;
};

} // namespace vocalyte::performance
