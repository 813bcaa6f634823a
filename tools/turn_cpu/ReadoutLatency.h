#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

namespace vocalyte {
class VocalyteEngine;
}

namespace vocalyte::performance {
class VoiceReadout;
}

namespace vocalyte::tools {

/// Measures how long after a sung note begins the singing screen's readout is repainted showing a note:
/// for each onset, the first paint with a note after it, provided the readout was seen silent in between.
/// It measures the same for the engine's reading on the main thread, the step before the repaint.
class ReadoutLatency : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    ReadoutLatency(VocalyteEngine& engine, performance::VoiceReadout& readout,
                   const std::vector<Clock::time_point>& onsets);
    ~ReadoutLatency() override;

    /// Milliseconds from each measured onset to its readout, in the order sung.
    const std::vector<double>& latencies() const { return m_painted.latencies; }
    /// Milliseconds from each measured onset to the engine's first reading of the note.
    const std::vector<double>& readingLatencies() const { return m_read.latencies; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Pairs each onset with the first sight of a note after it, when silence was seen in between.
    struct OnsetMatch {
        std::vector<Clock::time_point> onsets;
        std::size_t next = 0;
        bool sawSilence = false;
        std::vector<double> latencies;

        void saw(bool silent, Clock::time_point now);
    };

    QPointer<performance::VoiceReadout> m_readout;
    OnsetMatch m_painted;
    OnsetMatch m_read;
};

} // namespace vocalyte::tools
