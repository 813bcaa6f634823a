/*
 * Feeds two OnsetMatch trackers the same onset times: one on each paint of the readout, from the
 * note it shows, the other on the engine's currentVoiceChanged signal, from its current voice.
 * Either counts as silent when its label equals the label of an empty note.
 */
#include "ReadoutLatency.h"

#include "engine/VocalyteEngine.h"
#include "ui/screens/performance/VoiceReadout.h"

#include <QEvent>

namespace vocalyte::tools {

ReadoutLatency::ReadoutLatency(VocalyteEngine& engine, performance::VoiceReadout& readout,
                               const std::vector<Clock::time_point>& onsets)
    : m_readout(&readout)
    , m_painted{onsets, 0, false, {}}
    , m_read{onsets, 0, false, {}} {
    readout.installEventFilter(this);
    connect(&engine, &VocalyteEngine::currentVoiceChanged, this, [this, &engine] {
        const QString silence = performance::VoiceReadout::noteLabel({});
        m_read.saw(performance::VoiceReadout::noteLabel(engine.currentVoice()) == silence, Clock::now());
    });
}

ReadoutLatency::~ReadoutLatency() {
    // QPointer turns null if the readout is destroyed first, so the filter is only removed from a
    // live widget.
    if (m_readout) {
        m_readout->removeEventFilter(this);
    }
}

bool ReadoutLatency::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_readout && event->type() == QEvent::Paint) {
        m_painted.saw(m_readout->shownNote() == performance::VoiceReadout::noteLabel({}), Clock::now());
    }
    return QObject::eventFilter(watched, event);
}

void ReadoutLatency::OnsetMatch::saw(bool silent, Clock::time_point now) {
    // The latest onset already sung; a note seen before it belongs to the note before.
    std::size_t sung = next;
    while (sung < onsets.size() && onsets[sung] <= now) {
        ++sung;
    }
    if (silent) {
        sawSilence = true;
        return;
    }
    if (sung == next) {
        return;
    }
    // Onsets at 1.0 s and 2.6 s, silence seen at 0.8 s: a note at 1.05 s records 50 ms; a first
    // note seen at 3.0 s passes both onsets and records nothing.
    if (sawSilence && sung == next + 1) {
        latencies.push_back(std::chrono::duration<double, std::milli>(now - onsets[next]).count());
    }
    next = sung;
    sawSilence = false;
}

} // namespace vocalyte::tools
