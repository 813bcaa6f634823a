#pragma once

#include "vision/EmotionAnalyzing.h"

#include <memory>

namespace vocalyte {

namespace files {
class Resources;
}

/// The analyzer the turn engines use: the model-based analyzer over `resources`'s model, else (model
/// missing or unloadable, silently) the placeholder heuristic. Loads the model; the program does this once.
std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(const files::Resources& resources);

} // namespace vocalyte
