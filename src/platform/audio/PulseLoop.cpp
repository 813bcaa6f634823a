/*
 * Runs a PulseAudio main loop on its own real-time thread and lets other threads run work on it,
 * waiting until it finishes. A caller publishes a pointer to its function, rings an eventfd the
 * loop watches, and waits on an atomic flag that the loop thread sets once the function has run.
 * If the main loop or the eventfd cannot be made, no thread starts and run does nothing.
 */
#include "platform/audio/PulseLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <pthread.h>
#include <pulse/mainloop.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vocalyte::audio {

namespace {

/// Asks for real-time scheduling for the calling thread, as audio programs do, so that a busy machine does
/// not starve the output; without the privilege the thread keeps its priority. Runs on the loop's thread.
void raiseToRealTimePriority() {
    sched_param parameters{};
    // The priority is 10, or the scheduler's minimum if that is higher; a failed call is ignored.
    parameters.sched_priority = std::max(sched_get_priority_min(SCHED_FIFO), 10);
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

} // namespace

PulseLoop::PulseLoop(const QString& threadName)
    : m_mainloop(pa_mainloop_new())
    , m_wakeUp(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_mainloop == nullptr || m_wakeUp < 0) {
        return;
    }
    pa_mainloop_api* const loopApi = api();
    m_wakeUpEvent = loopApi->io_new(
        loopApi, m_wakeUp, PA_IO_EVENT_INPUT,
        [](pa_mainloop_api*, pa_io_event*, int descriptor, pa_io_event_flags_t, void* self) {
            // The descriptor is non-blocking, so this loop drains the counter and stops once it is
            // empty.
            std::uint64_t rings = 0;
            while (::read(descriptor, &rings, sizeof(rings)) > 0) {
            }
            static_cast<PulseLoop*>(self)->serveRequest();
        },
        this);
    m_thread = std::thread([this, threadName] { loop(threadName); });
}

PulseLoop::~PulseLoop() {
    if (m_thread.joinable()) {
        // The event is freed and the loop told to quit on the loop thread itself, before the
        // thread is joined and the descriptor and main loop are freed.
        run([this] {
            api()->io_free(m_wakeUpEvent);
            pa_mainloop_quit(m_mainloop, 0);
        });
        m_thread.join();
    }
    if (m_wakeUp >= 0) {
        ::close(m_wakeUp);
    }
    if (m_mainloop != nullptr) {
        pa_mainloop_free(m_mainloop);
    }
}

pa_mainloop_api* PulseLoop::api() const {
    return m_mainloop != nullptr ? pa_mainloop_get_api(m_mainloop) : nullptr;
}

void PulseLoop::run(const std::function<void()>& work) {
    if (!m_thread.joinable()) {
        return;
    }
    // On the loop thread the work runs directly, because waiting there for its own reply would
    // never end.
    if (std::this_thread::get_id() == m_thread.get_id()) {
        work();
        return;
    }
    // work lives in the caller's frame, which stays valid because the caller waits below until the
    // work has run.
    m_request.store(&work, std::memory_order_release);
    const std::uint64_t ring = 1;
    while (::write(m_wakeUp, &ring, sizeof(ring)) < 0 && errno == EINTR) {
    }
    m_requestDone.wait(false, std::memory_order_acquire);
    m_requestDone.store(false, std::memory_order_relaxed);
}

void PulseLoop::serveRequest() {
    const std::function<void()>* const work = m_request.exchange(nullptr, std::memory_order_acq_rel);
    if (work == nullptr) {
        return;
    }
    (*work)();
    m_requestDone.store(true, std::memory_order_release);
    m_requestDone.notify_one();
}

void PulseLoop::loop(const QString& threadName) {
    pthread_setname_np(pthread_self(), threadName.left(15).toUtf8().constData());
    raiseToRealTimePriority();
    pa_mainloop_run(m_mainloop, nullptr);
}

} // namespace vocalyte::audio
