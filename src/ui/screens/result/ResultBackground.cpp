/*
 * Stacks the result screen's backdrop as five layers in the order added: the gradient, the moving
 * stars, the moon, the planet and the saucer. Every picture layer reads its images through the
 * shared cache.
 */
#include "ui/screens/result/ResultBackground.h"

#include "ui/kit/BackdropLayers.h"
#include "ui/kit/Images.h"
#include "ui/kit/MovingStarsLayer.h"

namespace vocalyte {

namespace {

// A picture fitted to `width`: as high as its own proportions make it.
QSizeF fittedToWidth(RenderCache& cache, QStringView name, qreal width) {
    // A picture with no known size falls back to a square. Otherwise the height keeps its
    // proportions: a natural size of 200 × 100 at a width of 130 gives 130 × 65.
    const QSizeF natural = images::naturalSize(cache, name);
    return natural.isEmpty() ? QSizeF(width, width)
                             : QSizeF(width, width * natural.height() / natural.width());
}

} // namespace

ResultBackground::ResultBackground(const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : AnimatedSurface(clock, parent) {
    // Clicks pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The gradient paints every pixel, so Qt need not clear what lies behind first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    addLayer(std::make_unique<BackdropGradientLayer>());
    addLayer(std::make_unique<MovingStarsLayer>(cache));
    addLayer(
        std::make_unique<PictureLayer>(QStringLiteral("moon"), PictureLayer::Scaling::fill,
                                       Placement{Qt::AlignHCenter | Qt::AlignBottom, QSizeF(0, 260), {}, 0.0},
                                       cache, PictureLayer::Overflow::clipped));
    addLayer(std::make_unique<PictureLayer>(
        QStringLiteral("planet"), PictureLayer::Scaling::fit,
        Placement{Qt::AlignRight | Qt::AlignTop, fittedToWidth(cache, u"planet", 130), QPointF(-90, 40), 0.0},
        cache));
    addLayer(std::make_unique<PictureLayer>(QStringLiteral("ufo-spotlight"), PictureLayer::Scaling::fit,
                                            Placement{Qt::AlignLeft | Qt::AlignTop,
                                                      fittedToWidth(cache, u"ufo-spotlight", 720),
                                                      QPointF(-70, -30), 0.0},
                                            cache));
}

} // namespace vocalyte
