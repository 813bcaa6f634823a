#pragma once

#include "ui/kit/PictureCache.h"

#include <QWidget>

namespace vocalyte {

class RenderCache;

/// The glowing capsule that names who is choosing: "• " + subject + " SELECTING". The widget keeps a
/// margin around the capsule for its glow.
class SelectingChip : public QWidget {
    Q_OBJECT
public:
    explicit SelectingChip(QString subject, RenderCache& cache, QWidget* parent = nullptr);

    /// The chip's text for `subject`.
    static QString textFor(const QString& subject);
    QString text() const { return textFor(m_subject); }
    /// The capsule within the widget.
    QRectF chipRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    static constexpr int margin = 14;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RenderCache& m_cache;
    QString m_subject;
    PictureCache m_picture;
};

} // namespace vocalyte
