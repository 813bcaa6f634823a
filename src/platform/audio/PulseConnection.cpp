#include "platform/audio/PulseConnection.h"

#include <chrono>
#include <pulse/context.h>

namespace vocalyte::audio {

namespace {

/// How long to wait between attempts while there is no server: a server that comes back is heard again
/// well within a second, and a missing one costs a refused connection five times a second.
constexpr std::chrono::microseconds connectionRetryDelay = std::chrono::milliseconds(200);

} // namespace

PulseConnection::PulseConnection(pa_mainloop_api& api, QByteArray clientName, std::function<void()> onReady,
                                 std::function<void()> onLost)
    : m_api(api)
    , m_clientName(std::move(clientName))
    , m_onReady(std::move(onReady))
    , m_onLost(std::move(onLost))
    , m_retry(api, [this] { connect(); }) {}

PulseConnection::~PulseConnection() {
    release();
}

void PulseConnection::connect() {
    release();
    m_context = pa_context_new(&m_api, m_clientName.constData());
    if (m_context == nullptr) {
        m_retry.start(connectionRetryDelay);
        return;
    }
    pa_context_set_state_callback(
        m_context, [](pa_context*, void* self) { static_cast<PulseConnection*>(self)->stateChanged(); },
        this);
    // Never spawns a server: that would wait for it to start. The desktop starts its own.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        retry();
    }
}

void PulseConnection::stateChanged() {
    switch (pa_context_get_state(m_context)) {
    case PA_CONTEXT_READY:
        m_ready = true;
        m_onReady();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The streams let go of theirs while the context is still whole.
        if (m_ready) {
            m_ready = false;
            m_onLost();
        }
        retry();
        break;
    default:
        break;
    }
}

void PulseConnection::retry() {
    release();
    m_retry.start(connectionRetryDelay);
}

void PulseConnection::release() {
    m_ready = false;
    if (m_context == nullptr) {
        return;
    }
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

} // namespace vocalyte::audio
