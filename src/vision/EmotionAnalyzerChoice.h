#pragma once

#include "vision/EmotionAnalyzing.h"

#include <memory>

namespace vocalyte {

namespace files {
class Resources;
}

/// The analyzer the turn engine uses: `given` when there is one, else the model-based analyzer over
/// `resources`'s model, else (model missing or unloadable, silently) the placeholder heuristic.
std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(std::shared_ptr<EmotionAnalyzing> given,
                                                        const files::Resources& resources);

} // namespace vocalyte
