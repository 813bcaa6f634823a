#pragma once

#include "ui/kit/PictureCache.h"

#include <QWidget>

namespace vocalyte {

/// A custom-painted piece of a screen whose look changes seldom (a card, a heading, a panel): painted
/// once into a cached picture at the device pixel ratio and blitted on every repaint, which an animated
/// backdrop behind it asks for often. A subclass draws in `drawContents` and calls `refresh` when its
/// look changes. It takes no clicks: they fall through to what lies behind.
class PaintedPiece : public QWidget {
    Q_OBJECT
public:
    explicit PaintedPiece(QWidget* parent = nullptr);

    /// Draws the piece afresh into `painter`, at the widget's size.
    virtual void drawContents(QPainter& painter) const = 0;
    /// The look changed: paint the picture again.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureCache m_picture;
};

} // namespace vocalyte
