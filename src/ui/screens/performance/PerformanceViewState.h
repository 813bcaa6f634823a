#pragma once

#include <QObject>

#include <optional>

namespace vocalyte {

/// What the singing screen keeps of its own while it lives: whether the lyrics show in Latin letters,
/// whether the vocal-level panel is open, whether the singer closed the playback warning, and where the
/// progress bar is being dragged. Starts afresh with every screen. Setters notify only on a change.
class PerformanceViewState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool showRomanized() const { return m_showRomanized; }
    bool showVolumePanel() const { return m_showVolumePanel; }
    bool dismissedWarning() const { return m_dismissedWarning; }
    /// The position under the pointer while the progress bar is dragged, 0 to 1; none otherwise.
    std::optional<double> scrubProgress() const { return m_scrubProgress; }

    void setShowRomanized(bool show);
    void setShowVolumePanel(bool show);
    void setDismissedWarning(bool dismissed);
    void setScrubProgress(std::optional<double> progress);

Q_SIGNALS:
    void showRomanizedChanged();
    void showVolumePanelChanged();
    void dismissedWarningChanged();
    void scrubProgressChanged();

private:
    bool m_showRomanized = false;
    bool m_showVolumePanel = false;
    bool m_dismissedWarning = false;
    std::optional<double> m_scrubProgress;
};

} // namespace vocalyte
