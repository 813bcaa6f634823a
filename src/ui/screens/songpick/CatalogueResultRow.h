#pragma once

#include "platform/music/CatalogueTrack.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/FocusRing.h"

namespace vocalyte {

class ArtworkImages;
class RenderCache;

/// The row of one catalogue track found by the search: its artwork (or a note on a light accent
/// square), title and artist, and the add mark, a plus or, once the track is in the library, a
/// green check. A click anywhere adds the track, unless it is already added. Highlights under the
/// pointer. The widget keeps `bleed` of room around the row for the focus ring; add it to layouts
/// through `OverhangItem`.
class CatalogueResultRow : public ClickableWidget {
    Q_OBJECT
public:
    CatalogueResultRow(music::CatalogueTrack track, bool alreadyAdded, std::function<void()> onAdd,
                       ArtworkImages& artwork, RenderCache& cache, QWidget* parent = nullptr);

    const music::CatalogueTrack& track() const { return m_track; }
    bool alreadyAdded() const { return m_alreadyAdded; }
    void setAlreadyAdded(bool added);
    bool isHovered() const { return m_hovered; }
    /// The add mark's symbol: "checkmark.circle.fill" once added, else "plus.circle".
    QString markSymbol() const;
    /// What assistive technology reads: title and artist, and whether the track is in the library.
    QString accessibleText() const;
    /// What a click runs: the add action, or nothing once the track is added.
    void addAction();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    /// The row within the widget.
    QRectF rowRect() const;

    static constexpr int bleed = static_cast<int>(focusring::reach);

protected:
    bool hits(const QPointF& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void paintArtwork(QPainter& painter, const QRectF& frame);

    RenderCache& m_cache;
    music::CatalogueTrack m_track;
    bool m_alreadyAdded;
    std::function<void()> m_onAdd;
    ArtworkImages& m_artwork;
    bool m_hovered = false;
};

} // namespace vocalyte
