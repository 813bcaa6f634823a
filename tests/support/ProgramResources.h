#pragma once

#include "platform/files/Resources.h"

namespace vocalyte::testsupport {

/// The program's own resources (songs, lyrics, sounds, models) where the build and the source tree keep them.
inline const files::Resources& programResources() {
    static const files::Resources resources(files::Resources::programRoots());
    return resources;
}

} // namespace vocalyte::testsupport
