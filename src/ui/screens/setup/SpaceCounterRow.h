#pragma once

#include "ui/screens/setup/StepButton.h"

#include <QWidget>

#include <functional>

namespace vocalyte {

class RenderCache;

/// A two-way binding to an integer kept elsewhere: the row reads and writes the controller's counts
/// through it, copying nothing.
struct IntegerBinding {
    std::function<qint64()> get;
    std::function<void(qint64)> set;
};

/// A setup row: the title on the left, and on the right a stepper of a decrement arrow, the value
/// and an increment arrow. A step that would leave the range is disabled and dimmed. With the
/// keyboard, the arrow keys step too while one of the arrows has the focus, and the focus stays in
/// the row when an arrow reaches the end of the range.
class SpaceCounterRow : public QWidget {
    Q_OBJECT
public:
    SpaceCounterRow(QString title, IntegerBinding value, qint64 lower, qint64 upper, RenderCache& cache,
                    QWidget* parent = nullptr);

    QString title() const { return m_title; }
    qint64 value() const { return m_value.get(); }
    /// One down, only while above the lower bound.
    void decrement();
    /// One up, only while below the upper bound.
    void increment();
    /// Shows the bound value again and enables the steps that stay in range.
    void refresh();

    StepButton& decrementButton() const { return *m_decrement; }
    StepButton& incrementButton() const { return *m_increment; }
    /// The row's own box, without the room kept for the focus rings.
    QRectF box() const;
    /// Where the value is written.
    QRectF valueRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void drawContents(QPainter& painter) const;

    /// Room kept around the box for the arrows' focus rings.
    static constexpr int bleed = StepButton::bleed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString valueText() const;
    /// Moves the focus from `from` to `to` when `from` is about to be disabled and `to` enabled.
    static void handFocus(StepButton& from, bool stays, StepButton& to, bool opens);
    void placeSteps();
    qreal valueWidth() const;

    QString m_title;
    IntegerBinding m_value;
    qint64 m_lower;
    qint64 m_upper;
    StepButton* m_decrement;
    StepButton* m_increment;
    PictureCache m_picture;
};

} // namespace vocalyte
