/*
 * Builds the winners backdrop as a stack of layers on a surface driven by the shared clock: a
 * gradient, moving stars, a moon picture fitted at the left edge and shifted 20 left, and a saucer
 * at the top centre offset 40 left and 20 down.
 */
#include "ui/screens/winners/WinnersBackground.h"

#include "ui/kit/BackdropLayers.h"
#include "ui/kit/FloatingUfoLayer.h"
#include "ui/kit/MovingStarsLayer.h"

namespace vocalyte {

WinnersBackground::WinnersBackground(const AnimationClock& clock, RenderCache& cache, QWidget* parent)
    : AnimatedSurface(clock, parent) {
    // Mouse events fall through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The gradient paints every pixel, so Qt need not clear what lies behind first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    addLayer(std::make_unique<BackdropGradientLayer>());
    addLayer(std::make_unique<MovingStarsLayer>(cache));
    addLayer(std::make_unique<PictureLayer>(
        QStringLiteral("moon-side"), PictureLayer::Scaling::fit,
        Placement{Qt::AlignLeft | Qt::AlignVCenter, {}, QPointF(-20, 0), 0.0}, cache));
    auto saucer = std::make_unique<FloatingUfoLayer>(QStringLiteral("ufo-lime-jumbo"), 460, cache);
    saucer->setPlacement({Qt::AlignHCenter | Qt::AlignTop, {}, QPointF(-40, 20), 0.0});
    addLayer(std::move(saucer));
}

} // namespace vocalyte
