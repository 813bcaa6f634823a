#include "vision/EmotionAnalyzerChoice.h"

#include "vision/CoreMLEmotionAnalyzer.h"
#include "vision/PlaceholderEmotionAnalyzer.h"

namespace vocalyte {

std::shared_ptr<EmotionAnalyzing> chooseEmotionAnalyzer(std::shared_ptr<EmotionAnalyzing> given,
                                                        const files::Bundle& bundle) {
    if (given) {
        return given;
    }
    try {
        return std::make_shared<CoreMLEmotionAnalyzer>(bundle);
    } catch (const std::exception&) {
        // A missing or broken model is not the singer's concern: the heuristic stands in.
        return std::make_shared<PlaceholderEmotionAnalyzer>();
    }
}

} // namespace vocalyte
