#pragma once

#include "ui/screens/performance/StagePiece.h"

#include <functional>

namespace vocalyte {

class RenderCache;

/// Says why the backing track cannot be played, with a round button that dismisses it. It keeps no
/// state: the dismiss button only calls `onDismiss`; the singing screen removes the banner. Tab reaches
/// the dismiss button, and Space, Return or Enter presses it.
class PlaybackWarningBanner : public performance::StagePiece {
    Q_OBJECT
public:
    static constexpr int maxWidth = 560;

    PlaybackWarningBanner(QString message, std::function<void()> onDismiss, RenderCache& cache,
                          QWidget* parent = nullptr);

    QString message() const { return m_message; }
    void setMessage(const QString& message);

    /// The banner's size when at most `availableWidth` points wide: as wide as it may be, up to 560,
    /// and as high as the wrapped message needs.
    QSize contentSize(int availableWidth) const;
    /// The dismiss button within the widget.
    QRectF dismissRect() const;

    void drawContents(QPainter& painter) override;

    static QString title();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF messageBounds(qreal left, qreal top, qreal width) const;
    qreal textWidth(qreal bannerWidth) const;

    RenderCache& m_cache;
    QString m_message;
    std::function<void()> m_onDismiss;
    bool m_pressed = false;
};

} // namespace vocalyte
