#pragma once

#include "ui/screens/performance/StagePiece.h"

namespace vocalyte {

class RenderCache;
class VocalyteEngine;

/// The vocal-level panel: switches the backing track's lead vocal off and on through the engine, or
/// says that the track offers no such control. Its slider reads 0 while the vocal is suppressed and
/// 100 otherwise, so it works as a two-position switch: moving it across the middle switches at once.
/// Tab reaches the slider while it shows: an arrow moves it to the end it points to, and Space, Return
/// or Enter flips it.
class VolumePanel : public performance::StagePiece {
    Q_OBJECT
public:
    static constexpr int width = 300;

    explicit VolumePanel(VocalyteEngine& engine, RenderCache& cache, QWidget* parent = nullptr);

    /// The panel's size for what the engine's track offers.
    QSize contentSize() const;
    bool showsSlider() const;
    /// 0 while the lead vocal is suppressed, 100 otherwise.
    int sliderValue() const;
    /// "0%" or "100%".
    QString levelText() const;
    /// The slider within the widget.
    QRectF sliderRect() const;
    /// The slider's value at a horizontal position in the widget, 0 to 100.
    double sliderValueAt(qreal x) const;

    void drawContents(QPainter& painter) override;

    static QString unavailableText();

Q_SIGNALS:
    /// What the panel shows changed size (the track's suppression became available or not).
    void contentSizeChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void slideTo(qreal x);
    void showSliderOrNot();
    qreal titleHeight() const;

    RenderCache& m_cache;
    VocalyteEngine& m_engine;
    bool m_sliding = false;
};

} // namespace vocalyte
