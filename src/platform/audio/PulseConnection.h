#pragma once

#include "platform/audio/PulseTimer.h"

#include <QByteArray>

#include <functional>

struct pa_context;
struct pa_mainloop_api;

namespace vocalyte::audio {

/// A device's link to the sound server: a client context that connects without waiting, tries again a
/// moment later while there is no server, and connects afresh as soon as a connection it had is lost (the
/// server restarted or went away). Made, used and destroyed on the device's loop thread.
class PulseConnection {
public:
    /// `onReady` runs each time a connection is ready, `onLost` each time the ready one is lost; the client
    /// is named `clientName` on the server.
    PulseConnection(pa_mainloop_api& api, QByteArray clientName, std::function<void()> onReady,
                    std::function<void()> onLost);
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    /// Starts connecting.
    void connect();
    /// The ready context; null while there is none.
    pa_context* context() const { return m_ready ? m_context : nullptr; }

private:
    void stateChanged();
    /// Lets go of the context and tries again shortly.
    void retry();
    void release();

    pa_mainloop_api& m_api;
    QByteArray m_clientName;
    std::function<void()> m_onReady;
    std::function<void()> m_onLost;
    pa_context* m_context = nullptr;
    bool m_ready = false;
    PulseTimer m_retry;
};

} // namespace vocalyte::audio
