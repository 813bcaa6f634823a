#include "ui/kit/BandedDrawing.h"

#include "support/ImageDifference.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

namespace vocalyte {
namespace {

/// A translucent picture whose every row and column differs, so that a band drawn twice or not at all,
/// or a row out of place, shows.
QImage translucentPicture(qreal ratio) {
    QImage picture(QSize(150, 210) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 150, 210);
    gradient.setColorAt(0.0, QColor(255, 40, 90, 60));
    gradient.setColorAt(1.0, QColor(30, 200, 255, 230));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(3.5, 2.5, 140, 200));
    return picture;
}

/// Draws its picture at half opacity, in one call or in bands; only the `parts` of it (in its pixels)
/// where there are any.
struct PictureWidget : QWidget {
    QImage picture;
    QPointF at;
    bool banded = false;
    QRegion parts;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(0.5);
        if (banded) {
            banded::drawImage(painter, at, picture, parts);
            return;
        }
        if (!parts.isEmpty()) {
            const qreal ratio = picture.devicePixelRatio();
            QRegion shown;
            for (const QRect& part : parts) {
                shown += QRectF(at + QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio).toRect();
            }
            painter.setClipRegion(shown);
        }
        painter.drawImage(at, picture);
    }
};

/// What `widget` paints within `region` (many tiles, as the backdrop's stars leave), at `ratio`.
QImage repaintedWithin(QWidget& widget, const QRegion& region, qreal ratio) {
    QImage shown(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(ratio);
    shown.fill(QColor(10, 20, 60));
    widget.render(&shown, QPoint(), region, QWidget::RenderFlags());
    return shown;
}

QRegion tiles() {
    QRegion region(QRect(0, 150, 240, 90));
    for (int y = 0; y < 150; y += 16) {
        for (int x = (y / 16) % 2 * 16; x < 240; x += 32) {
            region += QRect(x, y, 16, 16);
        }
    }
    return region;
}

TEST(BandedDrawingTest, ABandedDrawShowsWhatOneDrawShows) {
    struct Case {
        qreal ratio;
        QPointF at;
    };
    for (const Case& drawn : {Case{1.0, {20, 10}}, Case{2.0, {20, 10}}, Case{1.0, {20.3, 10.6}},
                              Case{2.0, {20.25, 10.5}}, Case{1.5, {20, 10}}}) {
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << drawn.ratio << " at " << drawn.at.x() << ", " << drawn.at.y());
        PictureWidget plain;
        PictureWidget banded;
        for (PictureWidget* widget : {&plain, &banded}) {
            widget->resize(240, 240);
            widget->picture = translucentPicture(drawn.ratio);
            widget->at = drawn.at;
        }
        banded.banded = true;
        EXPECT_EQ(testsupport::largestChannelDifference(repaintedWithin(banded, tiles(), drawn.ratio),
                                                        repaintedWithin(plain, tiles(), drawn.ratio)),
                  0);
    }
}

TEST(BandedDrawingTest, DrawingPartsShowsThePictureThereOnly) {
    // Two blocks of a picture laid on whole pixels, such as the tiles of the cockpit that are not empty.
    const QRegion parts = QRegion(0, 0, 60, 40) + QRegion(80, 100, 60, 100);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
        PictureWidget plain;
        PictureWidget banded;
        for (PictureWidget* widget : {&plain, &banded}) {
            widget->resize(240, 240);
            widget->picture = translucentPicture(ratio);
            widget->at = QPointF(20, 10);
            for (const QRect& part : parts) {
                widget->parts += QRect(part.topLeft() * ratio, part.size() * ratio);
            }
        }
        banded.banded = true;
        EXPECT_EQ(testsupport::largestChannelDifference(repaintedWithin(banded, tiles(), ratio),
                                                        repaintedWithin(plain, tiles(), ratio)),
                  0);
    }
}

TEST(BandedDrawingTest, PaintingIntoBandsGivesThePictureOnePainterGives) {
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
        const auto paint = [](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(75, 105);
            painter.rotate(17);
            painter.drawImage(QPointF(-75, -105), translucentPicture(1.0));
            painter.fillRect(QRectF(-30.5, -60.25, 61, 120.5), QColor(255, 255, 255, 90));
        };
        QImage whole(QSize(150, 210) * ratio, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(ratio);
        whole.fill(Qt::transparent);
        QImage inBands = whole;
        {
            QPainter painter(&whole);
            paint(painter);
        }
        banded::paintInto(inBands, paint);
        // A turned picture is resampled along spans that start at each band's edge: a level of rounding.
        EXPECT_LE(testsupport::largestChannelDifference(inBands, whole), 1);
    }
}

} // namespace
} // namespace vocalyte
