/*
 * Checks that each kind of surface layer paints only inside the bounds it reports, since a surface
 * skips layers whose bounds miss the area being repainted. Each layer is placed, made to appear,
 * then advanced and shown at a series of times. At each time it is drawn alone into a transparent
 * image, and every pixel with any alpha is checked against paintedBounds for the same rectangle
 * and time.
 */
#include "ui/kit/BackdropLayers.h"
#include "ui/kit/CometLayer.h"
#include "ui/kit/FloatingPlanetLayer.h"
#include "ui/kit/FloatingUfoLayer.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SpaceBoardLayer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vocalyte {
namespace {

// How many pixels `layer`, drawn alone at `now`, paints outside the bounds it reports.
int pixelsOutsideBounds(const SurfaceLayer& layer, QSize size, double now) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        layer.draw(painter, QRectF(QPointF(0, 0), size), now);
    }
    // Bounds are asked for with the same rectangle and time as the draw, since a moving layer's
    // bounds change with time.
    const QRectF bounds = layer.paintedBounds(QRectF(QPointF(0, 0), size), now);
    int outside = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // A pixel counts only if it has some alpha and its whole 1 × 1 square misses the
            // bounds, so antialiased edges that touch the bounds still pass.
            if (qAlpha(image.pixel(x, y)) != 0 && !bounds.intersects(QRectF(x, y, 1, 1))) {
                ++outside;
            }
        }
    }
    return outside;
}

// A surface repainting a place draws only the layers whose bounds reach it, so a layer must never paint
// beyond them.
TEST(SurfaceLayers, NothingIsPaintedOutsideTheBoundsALayerReports) {
    RenderCache cache;
    const QSize size(640, 400);
    // Each layer is paired with a name so SCOPED_TRACE can say which one failed.
    std::vector<std::pair<const char*, std::unique_ptr<SurfaceLayer>>> layers;
    auto planet = std::make_unique<FloatingPlanetLayer>(cache);
    // The placements mix alignments with offsets that push layers towards the edges, and the
    // saucer has a non-zero last field, so the bounds must follow each of these.
    planet->setPlacement({Qt::AlignLeft | Qt::AlignBottom, QSizeF(220, 220), QPointF(40, -100), 0.0});
    layers.emplace_back("planet", std::move(planet));
    auto ufo = std::make_unique<FloatingUfoLayer>(QStringLiteral("ufo-green"), 220, cache);
    ufo->setPlacement({Qt::AlignLeft | Qt::AlignBottom, {}, QPointF(100, -60), 15.0});
    layers.emplace_back("turned saucer", std::move(ufo));
    auto console = std::make_unique<SpaceBoardLayer>(cache);
    console->setPlacement({Qt::AlignHCenter | Qt::AlignBottom, SpaceBoardLayer::frameSize, {0, 10}, 0.0});
    layers.emplace_back("console", std::move(console));
    layers.emplace_back("comet", std::make_unique<CometLayer>(cache));
    layers.emplace_back("cockpit", std::make_unique<PictureLayer>(
                                       QStringLiteral("space-deck"), PictureLayer::Scaling::stretch,
                                       Placement{Qt::AlignCenter, {}, {}, 0.0}, cache));
    // Fill scaling with clipped overflow, and fit scaling in a fixed square, cover the picture
    // layer's other modes.
    layers.emplace_back(
        "clipped moon",
        std::make_unique<PictureLayer>(QStringLiteral("moon"), PictureLayer::Scaling::fill,
                                       Placement{Qt::AlignHCenter | Qt::AlignBottom, QSizeF(0, 260), {}, 0.0},
                                       cache, PictureLayer::Overflow::clipped));
    layers.emplace_back("fitted planet",
                        std::make_unique<PictureLayer>(
                            QStringLiteral("planet"), PictureLayer::Scaling::fit,
                            Placement{Qt::AlignRight | Qt::AlignTop, QSizeF(130, 130), QPointF(-90, 40), 0.0},
                            cache));
    for (auto& [name, layer] : layers) {
        SCOPED_TRACE(name);
        // Each layer appears at time 0 over the whole canvas, before any of the sampled times.
        layer->appear(0.0, QSizeF(size));
        // Still, floating and turning, and during the comet's first flight.
        for (double now : {0.0, 1.3, 4.7, 14.2, 15.5, 16.9}) {
            // advance and then showAt bring the layer's state up to now before it is drawn and
            // measured.
            layer->advance(now);
            layer->showAt(now);
            EXPECT_EQ(pixelsOutsideBounds(*layer, size, now), 0) << now;
        }
    }
}

} // namespace
} // namespace vocalyte
