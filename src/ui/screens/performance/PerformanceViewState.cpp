/*
 * Each setter stores the new value and emits its signal only when the value differs. Listeners
 * therefore get one signal per real change and none when the same value is set again.
 */
#include "ui/screens/performance/PerformanceViewState.h"

namespace vocalyte {

void PerformanceViewState::setShowRomanized(bool show) {
    if (show != m_showRomanized) {
        m_showRomanized = show;
        Q_EMIT showRomanizedChanged();
    }
}

void PerformanceViewState::setShowVolumePanel(bool show) {
    if (show != m_showVolumePanel) {
        m_showVolumePanel = show;
        Q_EMIT showVolumePanelChanged();
    }
}

void PerformanceViewState::setDismissedWarning(bool dismissed) {
    if (dismissed != m_dismissedWarning) {
        m_dismissedWarning = dismissed;
        Q_EMIT dismissedWarningChanged();
    }
}

// An empty progress and a set one compare unequal, so starting or ending a drag always notifies;
// setting the same position twice does not.
void PerformanceViewState::setScrubProgress(std::optional<double> progress) {
    if (progress != m_scrubProgress) {
        m_scrubProgress = progress;
        Q_EMIT scrubProgressChanged();
    }
}

} // namespace vocalyte
