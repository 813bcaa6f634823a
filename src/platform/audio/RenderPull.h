#pragma once

#include "platform/audio/AudioDevice.h"

#include <QIODevice>

#include <cstdint>
#include <vector>

class QAudioSink;

namespace vocalyte::audio {

/// What a QAudioSink pulls from: each read renders the client's mix straight into the sink's buffer,
/// telling the client how much of what it rendered before the sink and the sound server still hold.
/// Lives on the audio thread; unbuffered, so the sink asks for one period at a time.
class RenderPull final : public QIODevice {
public:
    RenderPull(AudioDeviceClient& client, AudioFormat format);

    /// The sink that pulls, whose processed time says what has been heard. Audio thread.
    void setSink(const QAudioSink* sink) { m_sink = sink; }
    /// While inactive (suspended) reads give silence without rendering. Audio thread.
    void setActive(bool active) { m_active = active; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    /// Runs on the audio thread; must not block.
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::int64_t pendingFrames() const;

    AudioDeviceClient& m_client;
    AudioFormat m_format;
    const QAudioSink* m_sink = nullptr;
    bool m_active = true;
    std::int64_t m_framesWritten = 0;
    std::vector<float> m_block;
};

} // namespace vocalyte::audio
