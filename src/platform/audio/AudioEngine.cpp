/*
 * Runs the audio graph on a device backend and hands ownership of the mixer, node cores and input
 * path back and forth between the main thread and the audio thread. Every change from the main
 * thread goes through submit. While the main thread owns the graph, submit applies the change at
 * once; otherwise it queues it in the command ring, and enterCallback applies it at the start of
 * the next callback. Each command carries a sequence number. Objects the audio thread may still
 * read are retired with that number and freed by freeRetired once the applied sequence shows they
 * are settled. Finished segments come back through the played-back ring and the doorbell to
 * deliverPlayedBack.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/InputPath.h"
#include "platform/audio/MainMixer.h"
#include "platform/audio/PlayerNode.h"
#include "platform/audio/PulseAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace vocalyte::audio {

namespace {

/// How long the main thread waits for a full command ring to drain before it takes the device for
/// stuck and closes it.
constexpr auto stuckDeviceTimeout = std::chrono::milliseconds(200);

} // namespace

// The rings are allocated here, on the main thread. The doorbell's handler is deliverPlayedBack,
// and renderOutput rings it after pushing reports.
AudioEngine::AudioEngine(std::shared_ptr<AudioDevice> device)
    : m_device(std::move(device))
    , m_mixer(std::make_unique<MainMixer>())
    , m_input(std::make_unique<InputPath>(tapBufferFrames))
    , m_commands(std::make_unique<SpscRing<Command, 1024>>())
    , m_playedBack(std::make_unique<SpscRing<PlayedBack, 256>>())
    , m_doorbell([this] { deliverPlayedBack(); }) {}

AudioEngine::Command AudioEngine::nodeCommand(Command::Kind kind, PlayerCore& node) {
    Command command;
    command.kind = kind;
    command.node = &node;
    return command;
}

// A null tap removes the installed one; removeInputTap sends it that way.
AudioEngine::Command AudioEngine::tapCommand(const InputTapBlock* tap) {
    Command command;
    command.kind = Command::Kind::installTap;
    command.tap = tap;
    return command;
}

std::shared_ptr<AudioEngine> AudioEngine::createDefault(const QString& threadName) {
    return std::make_shared<AudioEngine>(std::make_shared<PulseAudioDevice>(threadName));
}

AudioEngine::~AudioEngine() {
    stop();
    // The graph is the main thread's now: the nodes take their cores back as they are.
    for (PlayerNode* node : m_attached) {
        // Only the back pointer is cleared: unlike detach, no command is sent and replaceCore is
        // not called.
        node->m_engine = nullptr;
    }
}

// After this, m_configured makes inputSampleRate and outputFormat return these cached formats
// instead of asking the device.
void AudioEngine::configure() {
    m_outputFormat = m_device->outputFormat();
    m_inputFormat = m_device->inputFormat();
    m_mixer->setOutputFormat(m_outputFormat);
    m_input->configure(m_inputFormat, m_outputFormat);
    m_configured = true;
}

void AudioEngine::prepare() {
    // Formats are taken afresh only while nothing is open, so the audio thread never sees them change.
    if (!m_outputOpen && !m_inputOpen) {
        configure();
    }
}

// The graph is handed over before startOutput, so a callback that arrives at once already finds
// the device owning it. If neither direction opened, the graph is taken back. The result reflects
// only the input: with no tap, a failed output still returns true and marks the engine running.
bool AudioEngine::start() {
    prepare();
    handGraphToDevice();
    m_outputOpen = m_outputFormat.isValid() && m_device->startOutput(*this, m_outputFormat);
    bool inputReady = true;
    if (m_tap) {
        inputReady = openInput();
    }
    if (!m_outputOpen && !m_inputOpen) {
        takeGraphBack();
    }
    m_running = inputReady;
    return inputReady;
}

bool AudioEngine::openInput() {
    handGraphToDevice();
    m_inputOpen = m_inputFormat.isValid() && m_device->startInput(*this, m_inputFormat);
    if (!m_outputOpen && !m_inputOpen) {
        takeGraphBack();
    }
    return m_inputOpen;
}

// The clock freezes at the frame heard now, because a suspended output keeps its buffered sound.
// stop instead freezes at every rendered frame.
void AudioEngine::pause() {
    if (m_outputOpen || m_inputOpen) {
        m_device->suspend();
    }
    freezeClock(false);
    takeGraphBack();
    m_running = false;
}

void AudioEngine::stop() {
    m_device->stop();
    m_outputOpen = false;
    m_inputOpen = false;
    m_running = false;
    // What was still buffered is gone with the output.
    freezeClock(true);
    takeGraphBack();
}

// Nothing is frozen before the first render. The frozen value is tied to the render count, so it
// stands only until a new render arrives. For example, a stop that froze 4096 rendered frames,
// followed by a pause before any new render, keeps 4096 even if heardFrameAt gives less.
void AudioEngine::freezeClock(bool everythingHeard) {
    const auto reading = m_outputClock.latest();
    if (!reading) {
        return;
    }
    double heard = everythingHeard ? static_cast<double>(reading->renderedFrames)
                                   : OutputClock::heardFrameAt(*reading, clockSeconds());
    if (m_frozenHeardFrame && m_frozenAtRender == reading->renders) {
        // Already frozen since that render (a pause before a stop): never step back.
        heard = std::max(heard, *m_frozenHeardFrame);
    }
    m_frozenHeardFrame = heard;
    m_frozenAtRender = reading->renders;
}

// While frozen for the latest render, this returns the frozen frame whatever `clockSeconds` is.
std::optional<double> AudioEngine::heardOutputFrame(double clockSeconds) const {
    const auto reading = m_outputClock.latest();
    if (!reading) {
        return std::nullopt;
    }
    if (m_frozenHeardFrame && m_frozenAtRender == reading->renders) {
        return m_frozenHeardFrame;
    }
    return OutputClock::heardFrameAt(*reading, clockSeconds);
}

// Permission is judged only by whether the device offers an input format.
RecordPermission AudioEngine::recordPermission() const {
    return m_device->inputFormat().isValid() ? RecordPermission::granted : RecordPermission::denied;
}

double AudioEngine::inputSampleRate() const {
    return m_configured ? m_inputFormat.sampleRate : m_device->inputFormat().sampleRate;
}

AudioFormat AudioEngine::outputFormat() const {
    return m_configured ? m_outputFormat : m_device->outputFormat();
}

// Switching off is always accepted. Switching on needs an input sample rate above 0.
bool AudioEngine::setVoiceProcessingEnabled(bool enabled) {
    if (enabled && inputSampleRate() <= 0) {
        return false;
    }
    m_input->setVoiceProcessingEnabled(enabled);
    return true;
}

bool AudioEngine::isVoiceProcessingEnabled() const {
    return m_input->isVoiceProcessingEnabled();
}

// The block lives in its own heap object, so the command can carry a stable pointer. The old block
// is retired after submit, so its sequence covers the command that replaces it.
void AudioEngine::installInputTap(InputTapBlock block) {
    auto installed = std::make_unique<InputTapBlock>(std::move(block));
    submit(tapCommand(installed.get()));
    if (m_tap) {
        retire(std::shared_ptr<const InputTapBlock>(std::move(m_tap)));
    }
    m_tap = std::move(installed);
    // While the engine runs with no open input (no tap at start, or a failure), the input opens
    // now. A failure here is not reported.
    if (m_running && !m_inputOpen) {
        openInput();
    }
}

void AudioEngine::removeInputTap() {
    if (m_inputOpen) {
        m_device->stopInput();
        m_inputOpen = false;
        // Orders the last capture before whatever the caller frees next.
        m_handover.fetch_add(1, std::memory_order_acq_rel);
        // With the output closed as well, nothing can call back, so the graph returns to the main
        // thread.
        if (!m_outputOpen) {
            takeGraphBack();
        }
    }
    if (m_tap) {
        submit(tapCommand(nullptr));
        retire(std::shared_ptr<const InputTapBlock>(std::move(m_tap)));
    }
}

// A node on another engine is detached from it first. So an attach refused because the mixer is
// full leaves the node attached to neither engine.
void AudioEngine::attach(PlayerNode& node) {
    if (node.m_engine == this) {
        return;
    }
    if (node.m_engine != nullptr) {
        node.m_engine->detach(node);
    }
    if (m_attached.size() >= MainMixer::maximumNodes) {
        return;
    }
    submit(nodeCommand(Command::Kind::attach, *node.m_core));
    node.m_engine = this;
    m_attached.push_back(&node);
}

void AudioEngine::detach(PlayerNode& node) {
    if (node.m_engine != this) {
        return;
    }
    submit(nodeCommand(Command::Kind::detach, *node.m_core));
    std::erase(m_attached, &node);
    node.m_engine = nullptr;
    node.replaceCore(*this);
}

bool AudioEngine::isAttached(const PlayerNode& node) const {
    return node.m_engine == this;
}

void AudioEngine::send(PlayerCore& node, const PlayerCore::Command& command) {
    Command carried = nodeCommand(Command::Kind::player, node);
    carried.player = command;
    submit(carried);
}

// Every command gets the next sequence number, even when applied directly, so that retired objects
// can be compared with m_appliedSequence. Commands still queued from device ownership are applied
// first, which keeps them in order.
void AudioEngine::submit(Command command) {
    command.sequence = ++m_sequence;
    if (!m_deviceOwnsGraph) {
        applyQueuedCommands();
        apply(command);
        m_appliedSequence.store(command.sequence, std::memory_order_release);
        freeRetired();
        return;
    }
    // A full ring means the audio thread has not drained it. waitForRoom retries for up to
    // stuckDeviceTimeout.
    if (!m_commands->tryPush(command)) {
        waitForRoom(command);
    }
    freeRetired();
}

// Polls every millisecond. If the ring never drains, the device is closed as stop does. The queued
// commands are applied as the graph is taken back, then this command, so none is lost or
// reordered.
void AudioEngine::waitForRoom(const Command& command) {
    const auto deadline = std::chrono::steady_clock::now() + stuckDeviceTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (m_commands->tryPush(command)) {
            return;
        }
    }
    // The device has stopped calling back without saying so: close it and take the graph back.
    m_device->stop();
    m_outputOpen = false;
    m_inputOpen = false;
    m_running = false;
    freezeClock(true);
    takeGraphBack();
    apply(command);
    m_appliedSequence.store(command.sequence, std::memory_order_release);
}

// Runs on whichever thread owns the graph: the audio thread inside a callback, or the main thread.
void AudioEngine::apply(const Command& command) {
    switch (command.kind) {
    case Command::Kind::attach:
        m_mixer->add(command.node);
        break;
    case Command::Kind::detach:
        m_mixer->remove(command.node);
        break;
    case Command::Kind::player:
        command.node->apply(command.player);
        break;
    case Command::Kind::installTap:
        m_input->tap().install(command.tap);
        break;
    }
}

// The ring pops in push order, so the last sequence popped is the highest. With an empty ring,
// m_appliedSequence stays unchanged.
void AudioEngine::applyQueuedCommands() {
    std::uint64_t applied = 0;
    while (const auto command = m_commands->tryPop()) {
        apply(*command);
        applied = command->sequence;
    }
    if (applied != 0) {
        m_appliedSequence.store(applied, std::memory_order_release);
    }
}

void AudioEngine::retire(std::shared_ptr<const void> object) {
    m_retired.push_back(Retired{m_sequence, std::move(object)});
}

void AudioEngine::freeRetired() {
    const std::uint64_t applied = m_appliedSequence.load(std::memory_order_acquire);
    // A played-back report still waiting may name a core retired up to `applied`; with none waiting,
    // everything the audio thread let go of by then can go.
    if (m_playedBack->empty()) {
        m_settledSequence = applied;
    }
    // For example, with applied at 12 and the ring empty, everything retired at sequence 12 or
    // lower is freed. With reports waiting, the sequence settled at the last empty check is used
    // instead.
    std::erase_if(m_retired,
                  [this](const Retired& retired) { return retired.sequence <= m_settledSequence; });
}

void AudioEngine::deliverPlayedBack() {
    // The applied sequence is read before draining. Any report pushed after this read comes from a
    // callback that had already applied those commands, so it cannot name a core retired up to
    // `applied`.
    const std::uint64_t applied = m_appliedSequence.load(std::memory_order_acquire);
    while (const auto report = m_playedBack->tryPop()) {
        // A core with no owner has its reports dropped.
        if (PlayerNode* const node = report->node->owner) {
            node->segmentPlayedBack(report->segmentId);
        }
    }
    m_settledSequence = std::max(m_settledSequence, applied);
    freeRetired();
}

void AudioEngine::enterCallback() {
    m_handover.fetch_add(1, std::memory_order_acq_rel);
    applyQueuedCommands();
}

void AudioEngine::handGraphToDevice() {
    if (!m_deviceOwnsGraph) {
        m_handover.fetch_add(1, std::memory_order_acq_rel);
        m_deviceOwnsGraph = true;
    }
}

void AudioEngine::takeGraphBack() {
    if (m_deviceOwnsGraph) {
        m_handover.fetch_add(1, std::memory_order_acq_rel);
        m_deviceOwnsGraph = false;
    }
    applyQueuedCommands();
    freeRetired();
}

// The render is begun first, so `heard` is the frame heard at this callback. The input path is
// given the played block, which echo cancellation works against.
void AudioEngine::renderOutput(float* interleaved, std::uint32_t frames, const DeviceTiming& timing) {
    enterCallback();
    const double heard = m_outputClock.beginRender(timing, m_outputFormat.sampleRate);
    m_mixer->render(interleaved, frames, m_outputClock.renderedFrames());
    m_input->playedOut(interleaved, frames);
    // Reported once heard, or about to be within this block: the next render may come a block later.
    bool reported = false;
    // For example, with heard at 10000.4 and 512 frames, segments ending by frame 10512 are
    // reported. The lambda tells the mixer whether each push fit in the ring.
    m_mixer->reportPlayedBack(std::round(heard) + frames, [&](PlayerCore* node, std::uint64_t id) {
        const bool taken = m_playedBack->tryPush(PlayedBack{node, id});
        reported = reported || taken;
        return taken;
    });
    m_outputClock.endRender(frames);
    // Rung at most once per block, and only when a report was pushed.
    if (reported) {
        m_doorbell.ring();
    }
    leaveCallback();
}

void AudioEngine::captureInput(const float* interleaved, std::uint32_t frames, const DeviceTiming& timing) {
    enterCallback();
    m_input->capture(interleaved, frames, timing);
    leaveCallback();
}

} // namespace vocalyte::audio
