#include "vision/EmotionAnalyzerChoice.h"

#include "vision/ExpressionNetworkAnalyzer.h"
#include "vision/LandmarkEmotionAnalyzer.h"

namespace vocalyte {

std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(const files::Resources& resources) {
    try {
        return std::make_shared<ExpressionNetworkAnalyzer>(resources);
    } catch (const std::exception&) {
        // A missing or broken model is not the singer's concern: the heuristic stands in.
        return std::make_shared<LandmarkEmotionAnalyzer>();
    }
}

} // namespace vocalyte
