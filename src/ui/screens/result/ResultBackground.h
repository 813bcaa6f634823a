#pragma once

#include "ui/kit/AnimatedSurface.h"

namespace vocalyte {

/// The turn result's own backdrop: the space gradient, the turning stars, the moon along the bottom
/// edge, a small planet near the top-trailing corner and a spotlight saucer hanging from the top-leading
/// corner. Decoration only: it takes no clicks.
class ResultBackground : public AnimatedSurface {
    Q_OBJECT
public:
    explicit ResultBackground(QWidget* parent = nullptr,
                              const AnimationClock& clock = AnimationClock::steady());
};

} // namespace vocalyte
