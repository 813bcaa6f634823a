#include "ui/kit/AnimationClock.h"

#include <chrono>

namespace vocalyte {

namespace {

class SteadyAnimationClock : public AnimationClock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

const AnimationClock& AnimationClock::steady() {
    static const SteadyAnimationClock clock;
    return clock;
}

} // namespace vocalyte
