#pragma once

#include "library/SongKinds.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/ClickableWidget.h"
#include "ui/kit/HoverScale.h"

namespace vocalyte {

class RenderCache;

/// A tile of the genre grid: the genre's artwork at 170 points over its name in capitals, growing
/// by 3 % under the pointer. A click opens the genre. The widget keeps `margin` around the tile for
/// the growth and the focus ring.
class GenreTile : public ClickableWidget {
    Q_OBJECT
public:
    GenreTile(DisplayGenre genre, std::function<void()> onOpen, const AnimationClock& clock,
              RenderCache& cache, QWidget* parent = nullptr);

    DisplayGenre genre() const { return m_genre; }
    /// The genre's display name in capitals, as the tile shows it.
    QString title() const;
    const HoverScale& hoverScale() const { return m_hoverScale; }
    HoverScale& hoverScale() { return m_hoverScale; }

    /// The widget's size, growth margin included.
    static QSize preferredSize();
    QSize sizeHint() const override { return preferredSize(); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int margin = 10;
    static constexpr qreal side = 170.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    DisplayGenre m_genre;
    HoverScale m_hoverScale;
};

} // namespace vocalyte
