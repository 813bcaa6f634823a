#pragma once

#include "platform/files/Resources.h"
#include "vision/EmotionAnalyzing.h"

#include <memory>

namespace vocalyte {

/// The analyzer the turn engine uses: `given` when there is one, else the model-based analyzer over
/// `resources`'s model, else (model missing or unloadable, silently) the placeholder heuristic.
std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(std::shared_ptr<EmotionAnalyzing> given = nullptr,
                                                        const files::Resources& resources = files::Resources::main());

} // namespace vocalyte
