/*
 * Reports catalogue content as always playable, without any lookup.
 */
#include "platform/music/MusicSubscription.h"

namespace vocalyte::music {

QCoro::Task<std::optional<MusicSubscription>> MusicSubscription::current() {
    co_return MusicSubscription{true};
}

} // namespace vocalyte::music
