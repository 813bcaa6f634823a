#pragma once

#include "platform/audio/AudioDevice.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <vector>

class QAudioSink;
class QIODevice;

namespace vocalyte::audio {

/// Feeds a QAudioSink in push mode: every few milliseconds it renders as much of the client's mix as the
/// sink has room for and writes it, so the sink's buffer stays full and a late wake-up of this thread
/// eats into that buffer instead of into the sound. Each render is told how much of what was written
/// before the sink and the sound server still hold. Lives on the audio thread; all its members run there.
class RenderPush final : public QObject {
public:
    RenderPush(AudioDeviceClient& client, AudioFormat format, QAudioSink& sink, QIODevice& output);

    /// Starts or resumes feeding.
    void start();
    /// Stops feeding; what was rendered but not yet written is kept for the next start.
    void stop();

private:
    void feed();
    std::int64_t pendingFrames() const;
    /// Writes the rendered frames not yet taken; true when all were.
    bool writeLeftover();

    AudioDeviceClient& m_client;
    AudioFormat m_format;
    QAudioSink& m_sink;
    QIODevice& m_output;
    QTimer m_timer;
    std::vector<float> m_block;
    /// Frames of m_block rendered and not yet taken by the sink, from m_leftoverStart.
    std::size_t m_leftoverStart = 0;
    std::size_t m_leftoverFrames = 0;
    std::int64_t m_framesWritten = 0;
};

} // namespace vocalyte::audio
