#pragma once

#include "ui/kit/AnimatedSurface.h"

namespace vocalyte {

class RenderCache;

/// The turn result's own backdrop: the space gradient, the turning stars, the moon along the bottom
/// edge, a small planet near the top-trailing corner and a spotlight saucer hanging from the top-leading
/// corner. Decoration only: it takes no clicks.
class ResultBackground : public AnimatedSurface {
    Q_OBJECT
public:
    explicit ResultBackground(const AnimationClock& clock, RenderCache& cache, QWidget* parent = nullptr);

private:
};

} // namespace vocalyte
