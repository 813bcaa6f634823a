#pragma once

#include "ui/kit/AnimatedSurface.h"

namespace vocalyte {

class RenderCache;

/// The winners screen's own backdrop: the space gradient, the turning stars, the side of a moon hugging
/// the left edge as tall as the window, and a large lime saucer floating at the top centre. Decoration
/// only: it takes no clicks.
class WinnersBackground : public AnimatedSurface {
    Q_OBJECT
public:
    explicit WinnersBackground(const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);

private:
};

} // namespace vocalyte
