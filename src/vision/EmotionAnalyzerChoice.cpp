#include "vision/EmotionAnalyzerChoice.h"

#include "vision/ExpressionNetworkAnalyzer.h"
#include "vision/LandmarkEmotionAnalyzer.h"

namespace vocalyte {

std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(std::shared_ptr<EmotionAnalyzing> given,
                                                        const files::Resources& resources) {
    if (given) {
        return given;
    }
    try {
        return std::make_shared<ExpressionNetworkAnalyzer>(resources);
    } catch (const std::exception&) {
        // A missing or broken model is not the singer's concern: the heuristic stands in.
        return std::make_shared<LandmarkEmotionAnalyzer>();
    }
}

} // namespace vocalyte
