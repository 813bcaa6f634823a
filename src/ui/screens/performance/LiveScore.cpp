/*
 * Shows the score the turn would get now, computed from the engine's face and voice matrices. A
 * change signal triggers a repaint only when the number differs from the one shown. contentSize
 * reserves room for three digits, and paintScore draws the plate, the star and the glowing number.
 */
#include "ui/screens/performance/LiveScore.h"

#include "engine/VocalyteEngine.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vocalyte::performance {

namespace {

constexpr int liveScoreGlowMargin = 13;
constexpr qreal symbolSize = 15.0;
constexpr qreal spacing = 6.0;
constexpr qreal horizontalPadding = 4.0;
constexpr qreal plateSidePadding = 6.0;
constexpr qreal plateEndPadding = 5.0;

QFont numberFont() {
    return fonts::face(u"Orbitron-Bold", 20);
}

QString numberText(qint64 score) {
    return QString::asprintf("%lld", static_cast<long long>(score));
}

} // namespace

// The score is computed in the initializer so the first paint already shows the engine's current
// value.
LiveScore::LiveScore(VocalyteEngine& engine, RenderCache& cache, QWidget* parent)
    : StagePiece(liveScoreGlowMargin, parent)
    , m_cache(cache)
    , m_engine(engine)
    , m_score(liveScore(engine.score(), engine.voiceScore())) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_engine, &VocalyteEngine::scoreChanged, this, &LiveScore::takeScores);
    connect(&m_engine, &VocalyteEngine::voiceScoreChanged, this, &LiveScore::takeScores);
}

qint64 LiveScore::liveScore(const ScoringMatrix& face, const VoiceScoringMatrix& voice) {
    // The face matrix's score is handed to the voice matrix, which produces the combined overall
    // number.
    return voice.overall(face.faceScore());
}

QSize LiveScore::contentSize() const {
    // Wide enough for three digits, so the corner piece keeps its place while the number grows.
    const QFontMetricsF metrics(numberFont());
    const qreal width = 2 * horizontalPadding + symbols::sideFor(symbolSize) + spacing +
                        metrics.horizontalAdvance(QStringLiteral("100"));
    // Both sides are rounded up, so the fractional font metrics never yield a content size that
    // clips the number.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

QRectF LiveScore::plateRect() const {
    // The plate reaches 6 past the content on each side and 5 above and below, drawing into the
    // glow margin of 13.
    return contentRect().adjusted(-plateSidePadding, -plateEndPadding, plateSidePadding, plateEndPadding);
}

QColor LiveScore::plateColor() {
    return Color::withOpacity(Color::spaceNavy(), 0.65);
}

void LiveScore::takeScores() {
    const qint64 score = liveScore(m_engine.score(), m_engine.voiceScore());
    // Both signals land here; an unchanged result skips the invalidation and the repaint.
    if (score == m_score) {
        return;
    }
    m_score = score;
    m_picture.invalidate();
    update();
}

void LiveScore::drawContents(QPainter& painter) {
    m_picture.draw(
        painter, size(), 0, [this](QPainter& content) { paintScore(content); }, rect());
}

void LiveScore::paintScore(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shapes::capsule(plateRect()), plateColor());
    const QRectF content = contentRect();
    const qreal symbol = symbols::sideFor(symbolSize);
    const qreal left = content.left() + horizontalPadding;
    symbols::draw(painter, m_cache, u"star.fill",
                  QRectF(left, content.center().y() - symbol / 2.0, symbol, symbol), Color::yellow());
    const QFont font = numberFont();
    const QString text = numberText(m_score);
    const QRectF number(left + symbol + spacing, content.top(),
                        QFontMetricsF(font).horizontalAdvance(text) + 1, content.height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Two glow passes, of radius 4 and then 8, are drawn before the white number, so the text sits
    // on top of both halos.
    glow::drawTextGlow(painter, m_cache, number, flags, text, font, {Color::accentBlue(), 4.0, {}});
    glow::drawTextGlow(painter, m_cache, number, flags, text, font, {Color::accentBlue(), 8.0, {}});
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(number, flags, text);
}

} // namespace vocalyte::performance
