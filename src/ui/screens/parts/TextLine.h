#pragma once

#include "ui/kit/PictureCache.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>
#include <vector>

namespace vocalyte {

class RenderCache;

/// One line of text in a face and colour, with optional glows of one colour and an optional plate behind
/// it (the screens' titles, banners and hints). The widget keeps `bleed()` of room around the text for the
/// glows and the plate.
class TextLine : public QWidget {
    Q_OBJECT
public:
    /// A dark translucent capsule behind the text and its glows, so that the text reads over any picture.
    struct Plate {
        QColor color;
        qreal horizontalPadding = 0.0;
        qreal verticalPadding = 0.0;
    };

    struct Style {
        QFont font;
        QColor color;
        /// Extra space after every character, in points.
        qreal tracking = 0.0;
        QColor glowColor;
        /// One glow per radius, drawn in this order behind the text.
        std::vector<qreal> glowRadii;
        std::optional<Plate> plate{};
    };

    TextLine(QString text, Style style, RenderCache& cache, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    const Style& style() const { return m_style; }
    /// Room kept around the text on every side for the glows.
    int bleed() const;
    /// The text's own box within the widget.
    QRectF textRect() const;
    /// The plate's box within the widget; empty without a plate.
    QRectF plateRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    /// The glowing titles of the game-flow screens: white, two accent-blue glows of radius 4 and 8.
    static Style title(const QFont& font);
    /// Accent-blue text with the same two glows.
    static Style accent(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont trackedFont() const;

    RenderCache& m_cache;
    QString m_text;
    Style m_style;
    /// The line drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
