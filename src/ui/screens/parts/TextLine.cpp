/*
 * Draws one styled line of text. sizeHint and textRect both reserve bleed() on every side, the
 * largest reach of any glow or the plate's padding, so glows and plate stay inside the widget.
 * drawContents paints the plate capsule, then each glow in order, then the text, all with the same
 * tracked font and centred single-line flags. paintEvent routes this through a picture cache keyed
 * by the text's hash. setText relayouts and repaints only when the text differs.
 */
#include "ui/screens/parts/TextLine.h"

#include "ui/kit/Glow.h"
#include "ui/kit/Palette.h"
#include "ui/kit/Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vocalyte {

namespace {

// Shared by every glow and the text, so each glow lines up under the glyphs.
constexpr int textFlags = Qt::AlignCenter | Qt::TextSingleLine;

// A glow of blur radius r reaches about one and a half radii beyond the text.
int reachOf(qreal radius) {
    // E.g. radius 8 gives ceil(12) + 1 = 13 pixels; a radius of zero or less reaches nothing.
    return radius > 0.0 ? static_cast<int>(std::ceil(radius * 1.5)) + 1 : 0;
}

} // namespace

TextLine::TextLine(QString text, Style style, RenderCache& cache, QWidget* parent)
    : QWidget(parent)
    , m_cache(cache)
    , m_text(std::move(text))
    , m_style(std::move(style)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The line is decoration only: mouse events pass through to what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(m_text);
}

TextLine::Style TextLine::title(const QFont& font) {
    return {font, Color::textPrimary(), 0.0, Color::accentBlue(), {4.0, 8.0}};
}

TextLine::Style TextLine::accent(const QFont& font) {
    return {font, Color::accentBlue(), 0.0, Color::accentBlue(), {4.0, 8.0}};
}

void TextLine::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    setAccessibleName(m_text);
    // The width follows the text, so the layout must fetch a new size hint.
    updateGeometry();
    update();
}

int TextLine::bleed() const {
    int reach = 0;
    for (qreal radius : m_style.glowRadii) {
        reach = std::max(reach, reachOf(radius));
    }
    if (m_style.plate) {
        // The larger padding is reserved on every side; e.g. glow radius 8 (reach 13) and plate
        // paddings 16 and 6 give a bleed of 16.
        const qreal padding = std::max(m_style.plate->horizontalPadding, m_style.plate->verticalPadding);
        reach = std::max(reach, static_cast<int>(std::ceil(padding)));
    }
    return reach;
}

QFont TextLine::trackedFont() const {
    QFont font = m_style.font;
    // A tracking of zero leaves the font's own letter spacing as it is.
    if (m_style.tracking != 0.0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_style.tracking);
    }
    return font;
}

QRectF TextLine::textRect() const {
    return QRectF(rect()).adjusted(bleed(), bleed(), -bleed(), -bleed());
}

QRectF TextLine::plateRect() const {
    if (!m_style.plate) {
        return {};
    }
    const Plate& plate = *m_style.plate;
    // The plate grows out from the text box by its paddings, which bleed() has already reserved,
    // so it stays inside the widget.
    return textRect().adjusted(-plate.horizontalPadding, -plate.verticalPadding, plate.horizontalPadding,
                               plate.verticalPadding);
}

QSize TextLine::sizeHint() const {
    const QFontMetricsF metrics(trackedFont());
    // Measured with the tracked font and rounded up, so tracking widens the widget too.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))) + 2 * bleed(),
            static_cast<int>(std::ceil(metrics.height())) + 2 * bleed()};
}

void TextLine::drawContents(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QFont font = trackedFont();
    const QRectF box = textRect();
    // The plate comes first so that glows and text lie over it.
    if (m_style.plate) {
        painter.fillPath(shapes::capsule(plateRect()), m_style.plate->color);
    }
    for (qreal radius : m_style.glowRadii) {
        glow::drawTextGlow(painter, m_cache, box, textFlags, m_text, font, {m_style.glowColor, radius, {}});
    }
    painter.setFont(font);
    painter.setPen(m_style.color);
    painter.drawText(box, textFlags, m_text);
}

void TextLine::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The style never changes, so the text alone tells one picture from another.
    m_picture.draw(
        painter, size(), qHash(m_text), [this](QPainter& picture) { drawContents(picture); }, event->rect());
}

} // namespace vocalyte
