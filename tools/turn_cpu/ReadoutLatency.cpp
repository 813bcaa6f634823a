#include "ReadoutLatency.h"

#include "ui/screens/performance/VoiceReadout.h"

#include <QEvent>

namespace vocalyte::tools {

ReadoutLatency::ReadoutLatency(performance::VoiceReadout& readout, std::vector<Clock::time_point> onsets)
    : m_readout(&readout)
    , m_onsets(std::move(onsets)) {
    readout.installEventFilter(this);
}

ReadoutLatency::~ReadoutLatency() {
    if (m_readout) {
        m_readout->removeEventFilter(this);
    }
}

bool ReadoutLatency::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_readout && event->type() == QEvent::Paint) {
        painted();
    }
    return QObject::eventFilter(watched, event);
}

void ReadoutLatency::painted() {
    const Clock::time_point now = Clock::now();
    const bool silent = m_readout->shownNote() == performance::VoiceReadout::noteLabel({});
    // The latest onset already sung; a note shown before it belongs to the note before.
    std::size_t sung = m_next;
    while (sung < m_onsets.size() && m_onsets[sung] <= now) {
        ++sung;
    }
    if (silent) {
        m_sawSilence = true;
        return;
    }
    if (sung == m_next) {
        return;
    }
    if (m_sawSilence && sung == m_next + 1) {
        m_latencies.push_back(std::chrono::duration<double, std::milli>(now - m_onsets[m_next]).count());
    }
    m_next = sung;
    m_sawSilence = false;
}

} // namespace vocalyte::tools
