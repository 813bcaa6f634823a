#include "platform/audio/AudioEngine.h"

#include "platform/audio/InputPath.h"
#include "platform/audio/MainMixer.h"
#include "platform/audio/PlayerNode.h"
#include "platform/audio/PlayerRenderer.h"
#include "platform/audio/QtAudioDevice.h"

#include <algorithm>

namespace vocalyte::audio {

AudioEngine::AudioEngine(std::shared_ptr<AudioDevice> device)
    : m_device(std::move(device))
    , m_mixer(std::make_unique<MainMixer>())
    , m_input(std::make_unique<InputPath>(tapBufferFrames)) {}

std::shared_ptr<AudioEngine> AudioEngine::createDefault() {
    return std::make_shared<AudioEngine>(std::make_shared<QtAudioDevice>());
}

AudioEngine::~AudioEngine() {
    stop();
    for (PlayerNode* node : m_attached) {
        m_mixer->detach(node->m_renderer.get());
        node->m_engine = nullptr;
    }
}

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

bool AudioEngine::start() {
    prepare();
    m_outputOpen = m_outputFormat.isValid() && m_device->startOutput(*this, m_outputFormat);
    bool inputReady = true;
    if (m_input->tap().isInstalled()) {
        inputReady = openInput();
    }
    m_running = inputReady;
    return inputReady;
}

bool AudioEngine::openInput() {
    m_inputOpen = m_inputFormat.isValid() && m_device->startInput(*this, m_inputFormat);
    return m_inputOpen;
}

void AudioEngine::pause() {
    if (m_outputOpen || m_inputOpen) {
        m_device->suspend();
    }
    m_running = false;
}

void AudioEngine::stop() {
    m_device->stop();
    m_outputOpen = false;
    m_inputOpen = false;
    m_running = false;
}

bool AudioEngine::isRunning() const {
    return m_running;
}

RecordPermission AudioEngine::recordPermission() const {
    return m_device->inputFormat().isValid() ? RecordPermission::granted : RecordPermission::denied;
}

double AudioEngine::inputSampleRate() const {
    return m_configured ? m_inputFormat.sampleRate : m_device->inputFormat().sampleRate;
}

AudioFormat AudioEngine::outputFormat() const {
    return m_configured ? m_outputFormat : m_device->outputFormat();
}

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

void AudioEngine::installInputTap(InputTapBlock block) {
    m_input->tap().install(std::move(block));
    if (m_running && !m_inputOpen) {
        openInput();
    }
}

void AudioEngine::removeInputTap() {
    if (m_inputOpen) {
        m_device->stopInput();
        m_inputOpen = false;
    }
    m_input->tap().remove();
}

void AudioEngine::attach(PlayerNode& node) {
    if (node.m_engine == this) {
        return;
    }
    if (node.m_engine != nullptr) {
        node.m_engine->detach(node);
    }
    if (m_mixer->attach(node.m_renderer)) {
        node.m_engine = this;
        m_attached.push_back(&node);
    }
}

void AudioEngine::detach(PlayerNode& node) {
    if (node.m_engine != this) {
        return;
    }
    m_mixer->detach(node.m_renderer.get());
    std::erase(m_attached, &node);
    node.m_engine = nullptr;
}

bool AudioEngine::isAttached(const PlayerNode& node) const {
    return node.m_engine == this;
}

void AudioEngine::renderOutput(float* interleaved, std::uint32_t frames) {
    m_mixer->render(interleaved, frames);
    m_input->playedOut(interleaved, frames);
}

void AudioEngine::captureInput(const float* interleaved, std::uint32_t frames) {
    m_input->capture(interleaved, frames);
}

void AudioEngine::afterDeviceCallback() {
    m_mixer->dispatchCompletions();
}

} // namespace vocalyte::audio
