#pragma once

#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"
#include "ui/kit/PictureCache.h"

#include <QString>

namespace vocalyte {

class RenderCache;

/// One pane of the sidebar's navigation: its symbol in a 20-point column and its title, on a faint
/// rounded highlight while selected. Silent. The widget keeps `bleed` of room around the item for the
/// focus ring; add it to layouts through `OverhangItem`.
class SidebarTabButton : public ClickableWidget {
    Q_OBJECT
public:
    SidebarTabButton(QString symbol, QString title, std::function<void()> action, RenderCache& cache,
                     QWidget* parent = nullptr);

    QString title() const { return m_title; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    /// The item within the widget.
    QRectF itemRect() const;

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawContents(QPainter& painter) const;

    RenderCache& m_cache;
    QString m_symbol;
    QString m_title;
    bool m_selected = false;
    /// The tab drawn once per look and blitted whenever the backdrop behind it moves.
    PictureCache m_picture;
};

} // namespace vocalyte
