#pragma once

#include "platform/audio/AudioFormat.h"
#include "platform/audio/PulseTimer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <pulse/def.h>

struct pa_stream;

namespace vocalyte::audio {

class PulseConnection;

/// One direction of a device on the sound server, kept open while it is wanted: the stream is made as
/// soon as the connection is ready, and made again when the server ends it (it was killed, its device was
/// removed) or when its owner finds it stuck. Holding it (corked) keeps it open. Made, used and destroyed
/// on the device's loop thread; the concrete direction says how data flows.
class PulseStream {
public:
    virtual ~PulseStream();
    PulseStream(const PulseStream&) = delete;
    PulseStream& operator=(const PulseStream&) = delete;

    void connectionReady() { create(); }
    /// The connection is gone, and the stream with it; it is made again once the connection is back.
    void connectionLost();

protected:
    /// A buffering attribute left to the server.
    static constexpr std::uint32_t serverChooses = UINT32_MAX;

    /// A stream on `deviceName` (the server's default device when empty), named `streamName`.
    PulseStream(pa_mainloop_api& api, const PulseConnection& connection, QByteArray deviceName,
                const char* streamName);

    /// Wants the stream open in `format`, flowing or held; a stream open in another format is closed first.
    void open(AudioFormat format, bool held);
    /// Holds (corks) the stream or lets it flow again.
    void hold(bool held);
    void close();
    /// Closes the stream the server no longer serves and makes another.
    void reopen();

    bool isFlowing() const { return m_open && !m_held; }
    /// The stream once it is ready; null before and while there is none.
    pa_stream* readyStream() const;
    AudioFormat format() const { return m_format; }
    std::size_t frameBytes() const { return static_cast<std::size_t>(m_format.channelCount) * sizeof(float); }
    std::size_t bytesFor(double seconds) const;
    /// The stream's delay on the server, as the server's timing says, in frames; none before it has said.
    std::int64_t latencyFrames() const;

    /// Sets the direction's callbacks on a new stream and connects it to `device` (null: the default)
    /// with `flags`. False when the server's library refuses at once.
    virtual bool connect(pa_stream& stream, const char* device, pa_stream_flags_t flags) = 0;
    /// The stream has become ready.
    virtual void ready() = 0;

private:
    void create();
    void stateChanged();
    /// Lets go of the stream and makes another after a pause that grows while it keeps failing.
    void retry();
    void release();

    const PulseConnection& m_connection;
    QByteArray m_deviceName;
    const char* m_streamName;
    AudioFormat m_format;
    bool m_open = false;
    bool m_held = false;
    pa_stream* m_stream = nullptr;
    /// Whether the current stream is held on the server, as last asked.
    bool m_streamHeld = false;
    int m_failures = 0;
    PulseTimer m_retry;
};

} // namespace vocalyte::audio
