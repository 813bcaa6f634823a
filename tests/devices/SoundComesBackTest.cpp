#include "audio/SoundManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/PcmBuffer.h"
#include "platform/audio/PulseAudioDevice.h"
#include "platform/audio/SteadyClock.h"
#include "support/EventLoopWaits.h"
#include "support/MonitorRecorder.h"
#include "support/PipeMicrophone.h"
#include "support/PrivatePulseServer.h"
#include "support/ProgramResources.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>

using namespace vocalyte;

namespace {

/// The longest a sound may stay away once a server is there to take it.
constexpr double backWithinSeconds = 2.0;

/// What happens to the server while the program plays, and the steady-clock time from which the
/// program's sound should come back; none when it could not be done.
struct Disruption {
    const char* name;
    std::function<std::optional<double>(testsupport::PrivatePulseServer&)> apply;
};

void PrintTo(const Disruption& disruption, std::ostream* out) {
    *out << disruption.name;
}

const Disruption disruptions[] = {
    {"ServerRestarts",
     [](testsupport::PrivatePulseServer& server) { return server.restart(std::chrono::milliseconds(300)); }},
    {"ServerKillsTheStreams",
     [](testsupport::PrivatePulseServer& server) -> std::optional<double> {
         const auto killed = server.killStreamsOfThisProcess();
         if (killed.playback == 0 || killed.recording == 0) {
             return std::nullopt;
         }
         return audio::steadyClockSeconds();
     }},
};

/// When the monitor first heard sound, on the steady clock.
std::optional<double> firstHeard(const testsupport::MonitorRecorder& monitor) {
    const std::vector<float> samples = monitor.samples();
    const auto loud =
        std::find_if(samples.begin(), samples.end(), [](float x) { return std::abs(x) > 0.01F; });
    if (loud == samples.end()) {
        return std::nullopt;
    }
    return monitor.heardAt(loud - samples.begin());
}

/// When a tap buffer captured after a moment first reached the tap, on the steady clock.
class MicrophoneHearing {
public:
    /// Looks only at buffers captured from `seconds` on.
    void listenFrom(double seconds) {
        m_heardAt = 0;
        m_from = seconds;
    }
    /// Runs on the audio thread.
    void take(const audio::PcmBuffer& buffer, double capturedAt) {
        const float* const samples = buffer.channel(0);
        const bool loud =
            std::any_of(samples, samples + buffer.frameLength(), [](float x) { return std::abs(x) > 0.1F; });
        if (loud && capturedAt >= m_from && m_heardAt == 0) {
            m_heardAt = audio::steadyClockSeconds();
        }
    }
    std::optional<double> heardAt() const {
        const double at = m_heardAt;
        return at > 0 ? std::optional(at) : std::nullopt;
    }

private:
    std::atomic<double> m_from{0};
    std::atomic<double> m_heardAt{0};
};

std::unique_ptr<testsupport::PipeMicrophone> singInto(const testsupport::PrivatePulseServer& server) {
    return std::make_unique<testsupport::PipeMicrophone>(
        server.microphonePipe(),
        [](std::int64_t index) {
            return static_cast<float>(0.5 *
                                      std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(index) /
                                               testsupport::PipeMicrophone::sampleRate));
        },
        testsupport::PipeMicrophone::WhenFull::drop);
}

class SoundComesBackTest : public ::testing::TestWithParam<Disruption> {};

} // namespace

// While the background music plays and a microphone is captured, the server restarts on the same socket,
// or kills the program's streams: the music is heard again, and the microphone reaches its tap again,
// within two seconds of a server being there.
TEST_P(SoundComesBackTest, MusicAndMicrophoneComeBack) {
    testsupport::PrivatePulseServer server;
    if (!server.start()) {
        GTEST_SKIP() << "no pulseaudio to start a server of the test's own";
    }
    auto effects = std::make_shared<audio::AudioEngine>(
        std::make_shared<audio::PulseAudioDevice>(QStringLiteral("audio.effects")));
    SoundManager sounds(effects, testsupport::programResources());
    auto singing = std::make_shared<audio::AudioEngine>(
        std::make_shared<audio::PulseAudioDevice>(QStringLiteral("audio.singing")));
    MicrophoneHearing microphone;
    singing->installInputTap([&microphone](const audio::PcmBuffer& buffer, double capturedAt) {
        microphone.take(buffer, capturedAt);
    });
    ASSERT_TRUE(singing->start());

    auto singer = singInto(server);
    auto monitor = std::make_unique<testsupport::MonitorRecorder>(server.speakerMonitor());
    sounds.playBGM(0.45F);
    ASSERT_TRUE(test::runEventLoopUntil([&] { return firstHeard(*monitor) && microphone.heardAt(); }))
        << "the music and the microphone are there before";

    singer.reset();
    monitor.reset();
    const std::optional<double> back = GetParam().apply(server);
    ASSERT_TRUE(back.has_value());
    microphone.listenFrom(*back);
    singer = singInto(server);
    monitor = std::make_unique<testsupport::MonitorRecorder>(server.speakerMonitor());

    ASSERT_TRUE(test::runEventLoopUntil([&] { return firstHeard(*monitor).has_value(); }))
        << "the music never came back";
    ASSERT_TRUE(test::runEventLoopUntil([&] { return microphone.heardAt().has_value(); }))
        << "the microphone never came back";
    const double musicAway = *firstHeard(*monitor) - *back;
    const double microphoneAway = *microphone.heardAt() - *back;
    std::printf("music heard again %.0f ms, microphone %.0f ms after the server was there\n",
                musicAway * 1000.0, microphoneAway * 1000.0);
    EXPECT_LE(musicAway, backWithinSeconds);
    EXPECT_LE(microphoneAway, backWithinSeconds);
    singing->removeInputTap();
}

INSTANTIATE_TEST_SUITE_P(Disruptions, SoundComesBackTest, ::testing::ValuesIn(disruptions),
                         [](const ::testing::TestParamInfo<Disruption>& param) { return param.param.name; });
