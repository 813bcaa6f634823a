/*
 * Builds the animated space backdrop as a stack of layers on an animated surface, added in the
 * order of the calls below. The options are read once here to decide which optional layers exist:
 * planet, moon, saucer pair, and deck with console. Each layer is handed over as a unique_ptr. The
 * stars and comet are also kept as the raw pointers that addLayer returns, so the accessors can
 * reach them.
 */
#include "ui/kit/SpaceBackgroundView.h"

#include "ui/kit/BackdropLayers.h"
#include "ui/kit/CometLayer.h"
#include "ui/kit/FloatingPlanetLayer.h"
#include "ui/kit/FloatingUfoLayer.h"
#include "ui/kit/MovingStarsLayer.h"
#include "ui/kit/SpaceBoardLayer.h"

namespace vocalyte {

namespace {

// Makes a floating saucer from the named picture at the given size. It is placed against a corner,
// shifted by the offset, and turned by the rotation.
std::unique_ptr<FloatingUfoLayer> saucer(RenderCache& cache, const QString& name, qreal size,
                                         Qt::Alignment corner, qreal rotation, QPointF offset) {
    auto ufo = std::make_unique<FloatingUfoLayer>(name, size, cache);
    ufo->setPlacement({corner, {}, offset, rotation});
    return ufo;
}

} // namespace

SpaceBackgroundView::SpaceBackgroundView(Options options, const AnimationClock& clock, RenderCache& cache,
                                         QWidget* parent)
    : AnimatedSurface(clock, parent)
    , m_options(options) {
    // Mouse events pass through to the widgets beneath, since the backdrop takes no input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The gradient paints every pixel, so Qt need not clear what lies behind first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    addLayer(std::make_unique<BackdropGradientLayer>());
    m_stars = addLayer(std::make_unique<MovingStarsLayer>(cache));
    m_comet = addLayer(std::make_unique<CometLayer>(cache));
    if (options.showPlanet) {
        auto planet = std::make_unique<FloatingPlanetLayer>(cache);
        // The planet is 220 × 220, anchored bottom-left, 40 in from the left and 100 up from the
        // bottom.
        planet->setPlacement({Qt::AlignLeft | Qt::AlignBottom, QSizeF(220, 220), QPointF(40, -100), 0.0});
        addLayer(std::move(planet));
    }
    if (options.showMoon) {
        // The moon picture fills a band 180 high, centred along the bottom edge.
        addLayer(std::make_unique<PictureLayer>(
            QStringLiteral("moon"), PictureLayer::Scaling::fill,
            Placement{Qt::AlignHCenter | Qt::AlignBottom, QSizeF(0, 180), {}, 0.0}, cache));
    }
    switch (options.ufoStyle) {
    case UFOStyle::purpleRed:
        addLayer(saucer(cache, QStringLiteral("ufo-purple"), 160, Qt::AlignLeft | Qt::AlignTop, 0.0,
                        QPointF(50, 110)));
        addLayer(saucer(cache, QStringLiteral("ufo-red"), 220, Qt::AlignRight | Qt::AlignBottom, 0.0,
                        QPointF(-60, -120)));
        break;
    // The green and yellow saucers mirror each other: opposite offsets of 100 from their bottom
    // corners and opposite tilts of 15.
    case UFOStyle::greenYellow:
        addLayer(saucer(cache, QStringLiteral("ufo-green"), 220, Qt::AlignLeft | Qt::AlignBottom, 15.0,
                        QPointF(100, -60)));
        addLayer(saucer(cache, QStringLiteral("ufo-yellow"), 160, Qt::AlignRight | Qt::AlignBottom, -15.0,
                        QPointF(-100, -60)));
        break;
    case UFOStyle::none:
        break;
    }
    if (options.showCockpit) {
        // The deck picture is stretched over the whole view. The console board is placed at its
        // own frame size, centred at the bottom and shifted 10 down.
        addLayer(std::make_unique<PictureLayer>(QStringLiteral("space-deck"), PictureLayer::Scaling::stretch,
                                                Placement{Qt::AlignCenter, {}, {}, 0.0}, cache));
        auto board = std::make_unique<SpaceBoardLayer>(cache);
        board->setPlacement(
            {Qt::AlignHCenter | Qt::AlignBottom, SpaceBoardLayer::frameSize, QPointF(0, 10), 0.0});
        addLayer(std::move(board));
    }
}

} // namespace vocalyte
