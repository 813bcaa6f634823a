#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/PictureCache.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace vocalyte {

class RenderCache;

/// A plain button of one colour: a symbol, optionally followed by a title, such as the sidebar's
/// "‹ LOBBY", the genre detail's "‹ GENRES" and the search field's clear mark. Without an action it is
/// a picture only and takes no focus. Silent. A button keeps `bleed()` of room around its symbol and
/// title for the focus ring; add it to layouts through `OverhangItem`.
class SymbolButton : public ClickableWidget {
    Q_OBJECT
public:
    struct Look {
        QString symbol;
        /// The size of the text the symbol stands beside.
        qreal symbolPoints = 12.0;
        QString title{};
        QFont font{};
        QColor color = Qt::white;
        qreal spacing = 6.0;
        /// Empty room before the symbol.
        qreal leadingInset = 0.0;
    };

    SymbolButton(Look look, std::function<void()> action, RenderCache& cache, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    bool isInteractive() const { return m_interactive; }
    /// The room kept on every side: the focus ring's reach for a button, none for a picture.
    int bleed() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawContents(QPainter& painter) const;

    RenderCache& m_cache;
    Look m_look;
    bool m_interactive;
    /// The button drawn once and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
