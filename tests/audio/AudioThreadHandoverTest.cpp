#include "audio/MicController.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PlayerNode.h"
#include "support/GeneratedSignals.h"
#include "support/SimulatedAudioDevice.h"
#include "support/SimulatedMicrophone.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace vocalyte;

namespace {

std::shared_ptr<audio::PcmBuffer> stereoRamp(std::uint32_t frames) {
    auto buffer = audio::PcmBuffer::create({48000, 2}, frames);
    for (int channel = 0; channel < 2; ++channel) {
        for (std::uint32_t i = 0; i < frames; ++i) {
            buffer->channel(channel)[i] = static_cast<float>(i) / static_cast<float>(frames);
        }
    }
    buffer->setFrameLength(frames);
    return buffer;
}

} // namespace

// While a thread of its own renders and captures (the audio thread), the main thread attaches,
// schedules, swaps, stops, detaches and destroys player nodes and reads their positions, and takes the
// microphone's readings. Every hand-over goes through the rings and atomics, so this runs clean under
// ThreadSanitizer and AddressSanitizer, and the completions and readings all arrive.
TEST(AudioThreadHandoverTest, TheMainThreadChangesTheGraphWhileTheAudioThreadRenders) {
    auto device = std::make_shared<audio::SimulatedAudioDevice>(
        audio::SimulatedAudioDevice::Configuration{.outputBlockFrames = 256, .inputBlockFrames = 480});
    device->setInputSignal(test::monoBuffer(test::sine(330.0, 48000, 48000 * 60, 0.4), 48000));
    auto engine = std::make_shared<audio::AudioEngine>(device);
    MicController mic(engine, [&device] { return device->clockSeconds(); });
    int readings = 0;
    mic.setOnReading([&readings](const VoiceReading&, double) { ++readings; });
    mic.start(true);
    ASSERT_TRUE(mic.isRunning());

    std::atomic<bool> rendering{true};
    std::thread audioThread([&] {
        while (rendering.load()) {
            device->advance(0.002);
            std::this_thread::yield();
        }
    });

    const auto shortSegment = stereoRamp(480);
    const auto longSegment = stereoRamp(48000);
    const auto louder = stereoRamp(48000);
    int completions = 0;
    std::int64_t lastPosition = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int round = 0; elapsed.elapsed() < 1500; ++round) {
        std::vector<std::unique_ptr<audio::PlayerNode>> nodes;
        for (int i = 0; i < 4; ++i) {
            auto node = std::make_unique<audio::PlayerNode>();
            engine->attach(*node);
            node->scheduleBuffer(shortSegment, [&completions] { ++completions; });
            node->scheduleBuffer(i == 0 ? longSegment : shortSegment);
            node->setVolume(0.25F);
            node->play();
            nodes.push_back(std::move(node));
        }
        nodes[0]->replaceBuffer(longSegment, louder);
        // At least 10 ms, and until a short segment was heard, however slowly the audio thread runs.
        const int completionsBefore = completions;
        for (int wait = 0; wait < 5 || (completions == completionsBefore && wait < 500); ++wait) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (const auto time = nodes[0]->audibleTime()) {
                lastPosition = std::max(lastPosition, time->sampleTime);
            }
        }
        nodes[1]->pause();
        nodes[2]->stop();
        engine->detach(*nodes[3]);
        if (round % 2 == 0) {
            nodes.clear();
        }
    }
    rendering = false;
    audioThread.join();
    QCoreApplication::processEvents();
    mic.stop();

    EXPECT_GT(completions, 0);
    EXPECT_GT(lastPosition, 0);
    EXPECT_GT(readings, 0);
    EXPECT_EQ(mic.droppedReadings(), 0U);
}
