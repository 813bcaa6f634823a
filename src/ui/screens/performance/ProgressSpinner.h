#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"

#include <QColor>
#include <QWidget>

namespace vocalyte::performance {

/// An indeterminate progress indicator: twelve spokes around a circle, the brightest one stepping round
/// once a second, tinted in one colour.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 32;
    static constexpr int spokes = 12;

    ProgressSpinner(QColor tint, const AnimationClock& clock, QWidget* parent = nullptr);

    /// Which spoke is the brightest at this moment.
    int leadingSpoke() const;
    void drawContents(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_tint;
    const AnimationClock& m_clock;
    FrameSubscription m_frames;
    int m_shownSpoke = -1;
};

} // namespace vocalyte::performance
