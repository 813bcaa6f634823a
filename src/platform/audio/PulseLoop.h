#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

struct pa_io_event;
struct pa_mainloop;
struct pa_mainloop_api;

namespace vocalyte::audio {

/// The audio thread of one device: a thread of its own running a PulseAudio main loop, on which
/// everything that talks to the sound server runs, renders and captures included. No other thread ever
/// calls into the sound server's library, so none takes a lock that the audio thread needs, and the audio
/// thread never waits for another thread; other threads hand it work through run().
class PulseLoop {
public:
    /// Starts the thread, named `threadName` (at most 15 characters are kept). Main thread.
    explicit PulseLoop(const QString& threadName);
    /// Ends the thread. Whatever run() made on it must be gone by then. Main thread.
    ~PulseLoop();
    PulseLoop(const PulseLoop&) = delete;
    PulseLoop& operator=(const PulseLoop&) = delete;

    /// The main loop's interface, for what lives on the loop's thread; null when there is no loop.
    pa_mainloop_api* api() const;

    /// Runs `work` on the loop's thread and returns once it has run. The work must not wait for the sound
    /// server, so the caller never does either. Main thread.
    void run(const std::function<void()>& work);

private:
    /// Runs on the loop's thread.
    void loop(const QString& threadName);
    /// Runs the request that run() left, on the loop's thread.
    void serveRequest();

    pa_mainloop* m_mainloop = nullptr;
    /// Rung by run() to wake the loop; it stays readable until the loop reads it, so no ring is lost.
    int m_wakeUp = -1;
    pa_io_event* m_wakeUpEvent = nullptr;
    std::atomic<const std::function<void()>*> m_request{nullptr};
    std::atomic<bool> m_requestDone{false};
    std::thread m_thread;
};

} // namespace vocalyte::audio
