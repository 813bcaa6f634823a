#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

namespace vocalyte::performance {
class VoiceReadout;
}

namespace vocalyte::tools {

/// Measures how long after a sung note begins the singing screen's readout is repainted showing a note:
/// for each onset, the first paint with a note after it, provided the readout was seen silent in between.
class ReadoutLatency : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    ReadoutLatency(performance::VoiceReadout& readout, std::vector<Clock::time_point> onsets);
    ~ReadoutLatency() override;

    /// Milliseconds from each measured onset to its readout, in the order sung.
    const std::vector<double>& latencies() const { return m_latencies; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void painted();

    QPointer<performance::VoiceReadout> m_readout;
    std::vector<Clock::time_point> m_onsets;
    std::size_t m_next = 0;
    bool m_sawSilence = false;
    std::vector<double> m_latencies;
};

} // namespace vocalyte::tools
