#pragma once

#include "ui/kit/AnimatedSurface.h"

namespace vocalyte {

class CometLayer;
class MovingStarsLayer;
class RenderCache;

/// Which pair of flying saucers the backdrop shows.
enum class UFOStyle { purpleRed, greenYellow, none };

/// The animated deep-space background of the screens: the palette gradient, two turning star fields,
/// the comet, and as chosen a floating planet, a moon horizon, a saucer pair and the cockpit with its
/// console. Decoration only: it takes no input. Each screen makes one with constant options.
class SpaceBackgroundView : public AnimatedSurface {
    Q_OBJECT
public:
    struct Options {
        bool showPlanet = false;
        bool showMoon = false;
        bool showCockpit = false;
        UFOStyle ufoStyle = UFOStyle::purpleRed;
    };

    explicit SpaceBackgroundView(Options options, const AnimationClock& clock, RenderCache& cache,
                                 QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    CometLayer& comet() const { return *m_comet; }
    MovingStarsLayer& stars() const { return *m_stars; }

private:
    Options m_options;
    MovingStarsLayer* m_stars;
    CometLayer* m_comet;
};

} // namespace vocalyte
