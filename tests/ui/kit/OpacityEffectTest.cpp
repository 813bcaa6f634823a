#include "ui/kit/OpacityEffect.h"

#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

/// A widget filled with one colour, painting every pixel it covers, as a backdrop does.
class Backdrop : public QWidget {
public:
    Backdrop(QColor colour, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

/// A red window with a card over it: a blue backdrop under a layer of text, faded through the effect.
struct OpacityEffectTest : ::testing::Test {
    QWidget window;
    Backdrop* beneath = new Backdrop(Qt::red, &window);
    QWidget* card = new QWidget(&window);
    Backdrop* backdrop = new Backdrop(Qt::blue, card);
    QWidget* text = new QWidget(card);
    OpacityEffect fade{*card};

    void SetUp() override {
        window.resize(96, 96);
        for (QWidget* layer : {static_cast<QWidget*>(beneath), card, static_cast<QWidget*>(backdrop), text}) {
            layer->setGeometry(0, 0, 96, 96);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    /// What the window holds after the pending repaints, against a whole repaint of it: in the corner that
    /// the backdrop repaints, and in the middle.
    void expectTheWindowHoldsAWholeRepaint() {
        QCoreApplication::processEvents();
        const QImage held = window.screen()->grabWindow(window.winId()).toImage();
        const QImage whole = window.grab().toImage();
        for (const QPoint at : {QPoint(8, 8), QPoint(48, 48)}) {
            EXPECT_EQ(held.pixelColor(at).name(), whole.pixelColor(at).name()) << at.x() << "," << at.y();
        }
    }
};

TEST_F(OpacityEffectTest, TheFadingCardRepaintsOverWhatLiesBeneath) {
    fade.setOpacity(0.75);
    expectTheWindowHoldsAWholeRepaint();
    fade.setOpacity(0.25);
    expectTheWindowHoldsAWholeRepaint();
    // A change of the backdrop alone shows through the effect too, not over it.
    backdrop->update(QRect(0, 0, 16, 16));
    expectTheWindowHoldsAWholeRepaint();
}

TEST_F(OpacityEffectTest, AtFullOpacityTheCardIsDrawnDirectlyAndItsBackdropIsOpaqueAgain) {
    fade.setOpacity(0.5);
    EXPECT_NE(card->graphicsEffect(), nullptr);
    EXPECT_FALSE(backdrop->testAttribute(Qt::WA_OpaquePaintEvent));
    fade.setOpacity(1.0);
    EXPECT_EQ(card->graphicsEffect(), nullptr);
    EXPECT_TRUE(backdrop->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_FALSE(text->testAttribute(Qt::WA_OpaquePaintEvent));
}

} // namespace
} // namespace vocalyte
