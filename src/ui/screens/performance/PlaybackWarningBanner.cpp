/*
 * Draws the playback warning card and turns a click or key press on its round button into a call
 * to `onDismiss`. `contentSize` and `drawContents` share `textWidth` and `messageBounds`, so the
 * height measured for the message matches the one painted for a banner of that width. A press is
 * tracked by `m_pressed` from mouse-down to mouse-up. Events that miss the button are ignored so
 * they reach the widgets beneath.
 */
#include "ui/screens/performance/PlaybackWarningBanner.h"

#include "ui/kit/FocusRing.h"
#include "ui/kit/Fonts.h"
#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Symbols.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Passed to StagePiece.
constexpr int shadowMargin = 25;
constexpr qreal padding = 16.0;
constexpr qreal cornerRadius = 16.0;
constexpr qreal spacing = 12.0;
constexpr qreal textSpacing = 4.0;
constexpr qreal minimumGap = 8.0;
constexpr qreal dismissSide = 28.0;
constexpr qreal warningSymbolSize = 18.0;
constexpr qreal dismissSymbolSize = 12.0;

QFont titleFont() {
    return fonts::face(u"Poppins-Bold", 14);
}
QFont messageFont() {
    return fonts::face(u"Poppins-Medium", 12);
}

qreal symbolSide() {
    return symbols::sideFor(warningSymbolSize);
}

} // namespace

PlaybackWarningBanner::PlaybackWarningBanner(QString message, std::function<void()> onDismiss,
                                             RenderCache& cache, QWidget* parent)
    : StagePiece(shadowMargin, parent)
    , m_cache(cache)
    , m_message(std::move(message))
    , m_onDismiss(std::move(onDismiss)) {
    setFocusPolicy(Qt::TabFocus);
}

QString PlaybackWarningBanner::title() {
    return QStringLiteral("Can't play this song");
}

void PlaybackWarningBanner::setMessage(const QString& message) {
    if (message != m_message) {
        m_message = message;
        update();
    }
}

qreal PlaybackWarningBanner::textWidth(qreal bannerWidth) const {
    // The message column is what is left of the banner after both paddings, the warning symbol,
    // three spacings, the minimum gap and the dismiss button. With a symbol side of s, a 560-wide
    // banner leaves 560 − 32 − s − 36 − 8 − 28 = 456 − s. A narrow banner clamps the width to 0
    // rather than going negative.
    return std::max(0.0, bannerWidth - 2 * padding - symbolSide() - 3 * spacing - minimumGap - dismissSide);
}

QRectF PlaybackWarningBanner::messageBounds(qreal left, qreal top, qreal width) const {
    // The 10000-high box lets word wrapping use all the height it needs, so the bounding
    // rectangle's height is the wrapped message's real height.
    return QFontMetricsF(messageFont())
        .boundingRect(QRectF(left, top, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, m_message);
}

QSize PlaybackWarningBanner::contentSize(int availableWidth) const {
    const qreal width = std::min(maxWidth, availableWidth);
    const qreal text =
        QFontMetricsF(titleFont()).height() + textSpacing + messageBounds(0, 0, textWidth(width)).height();
    // The row is as high as its tallest column, whether the symbol, the title-and-message stack or
    // the 28-point button, plus padding above and below.
    const qreal height = 2 * padding + std::max({symbolSide(), text, dismissSide});
    // The height rounds up so the last wrapped line is never clipped.
    return {static_cast<int>(width), static_cast<int>(std::ceil(height))};
}

QRectF PlaybackWarningBanner::dismissRect() const {
    const QRectF content = contentRect();
    // The button sits in the top-right corner, inset by the padding from both the right edge and
    // the top.
    return {content.right() - padding - dismissSide, content.top() + padding, dismissSide, dismissSide};
}

void PlaybackWarningBanner::mousePressEvent(QMouseEvent* event) {
    // Only a left press on the button arms the click; any other press is ignored and passes on to
    // the parent.
    if (event->button() == Qt::LeftButton && dismissRect().contains(event->position())) {
        m_pressed = true;
        event->accept();
        return;
    }
    event->ignore();
}

void PlaybackWarningBanner::mouseReleaseEvent(QMouseEvent* event) {
    // A release with no armed press is not this banner's, so it is ignored.
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    event->accept();
    // The click counts only if the pointer is still over the button when released, so dragging off
    // the button cancels it.
    if (dismissRect().contains(event->position()) && m_onDismiss) {
        m_onDismiss();
    }
}

void PlaybackWarningBanner::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        // Other keys, such as Tab, go to the base class so focus navigation keeps working.
        StagePiece::keyPressEvent(event);
        return;
    }
    // A held key presses once: its repeats would reach the control that takes the focus next.
    if (!event->isAutoRepeat() && m_onDismiss) {
        m_onDismiss();
    }
    // Repeats are accepted even though they do nothing, so they do not propagate.
    event->accept();
}

void PlaybackWarningBanner::drawContents(QPainter& painter) {
    const QRectF banner = contentRect();
    const QPainterPath shape = shapes::continuousRoundedRect(banner, cornerRadius);
    // The card's shadow, dark fill and yellow outline all follow the same rounded shape.
    glow::drawShadow(painter, m_cache, shape, {Color::withOpacity(Qt::black, 0.4), 16.0, {}});
    painter.fillPath(shape, QColor::fromRgbF(0.16f, 0.1f, 0.1f, 0.96f));
    painter.setPen(QPen(Color::withOpacity(Color::yellow(), 0.5), 1.5));
    painter.drawPath(shape);

    const qreal top = banner.top() + padding;
    qreal left = banner.left() + padding;
    symbols::draw(painter, m_cache, u"exclamationmark.triangle.fill",
                  QRectF(left, top, symbolSide(), symbolSide()), Color::yellow());
    left += symbolSide() + spacing;
    const qreal width = textWidth(banner.width());
    const qreal titleHeight = QFontMetricsF(titleFont()).height();
    painter.setFont(titleFont());
    painter.setPen(Qt::white);
    // The title is one line, centred vertically in a line of the title font's height.
    painter.drawText(QRectF(left, top, width, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
    painter.setFont(messageFont());
    painter.setPen(Color::withOpacity(Qt::white, 0.75));
    // The message starts one text spacing below the title and wraps at the same width that
    // `contentSize` measured.
    painter.drawText(messageBounds(left, top + titleHeight + textSpacing, width),
                     Qt::TextWordWrap | Qt::AlignLeft, m_message);

    const QRectF dismiss = dismissRect();
    QPainterPath circle;
    circle.addEllipse(dismiss);
    painter.fillPath(circle, Color::withOpacity(Qt::white, 0.1));
    const qreal side = symbols::sideFor(dismissSymbolSize);
    QRectF mark(0, 0, side, side);
    // The cross is centred in the circle whatever size `symbols::sideFor` returns for it.
    mark.moveCenter(dismiss.center());
    symbols::draw(painter, m_cache, u"xmark", mark, Color::withOpacity(Qt::white, 0.7));
    // The focus ring is drawn around the dismiss button, the only part of the banner that keyboard
    // focus reaches.
    if (focusring::shows(*this)) {
        focusring::drawAroundCapsule(painter, dismiss);
    }
}

} // namespace vocalyte
