#pragma once

#include "ui/kit/ClickableWidget.h"

#include <QColor>
#include <QString>

namespace vocalyte {
class RenderCache;
}

namespace vocalyte::performance {

/// A silent plain button of the control bar: one symbol in a 40 × 40 square that reacts to clicks
/// anywhere in it, and wears the focus ring just inside the square. Only Tab gives it the keyboard focus,
/// so after a click Space stays with the screen.
class SymbolButton : public ClickableWidget {
    Q_OBJECT
public:
    static constexpr int side = 40;

    SymbolButton(QString symbol, qreal symbolSize, std::function<void()> action, RenderCache& cache,
                 QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QColor color() const { return m_color; }
    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    QSize sizeHint() const override { return {side, side}; }
    void drawContents(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    QString m_symbol;
    qreal m_symbolSize;
    QColor m_color = Qt::white;
};

} // namespace vocalyte::performance
