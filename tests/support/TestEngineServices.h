#pragma once

#include "audio/CataloguePlaybackSource.h"
#include "audio/CenterChannelSuppressor.h"
#include "audio/LocalTrackSource.h"
#include "engine/VocalyteEngine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/WorkerPool.h"
#include "platform/files/Resources.h"
#include "platform/music/PreviewPlayer.h"
#include "platform/net/HttpSession.h"
#include "platform/vision/CascadeFaceDetector.h"
#include "support/CameraTestPlatform.h"
#include "support/ProgramResources.h"
#include "support/SimulatedAudioDevice.h"
#include "vision/EmotionAnalyzerChoice.h"

#include <QCoroTimer>
#include <QStringList>

#include <memory>

namespace vocalyte::testsupport {

/// What a turn engine under test runs on: a simulated audio device (its output rendered into
/// memory, its microphone fed by the test), image files as the camera, a music player on the same
/// simulated output, and online lyrics that the test answers. Header only, like the other
/// platform test helpers; include it only from tests that link the engine.
struct TestEngineServices {
    /// Ends last: jobs started by the sources and the music player finish or are dropped first.
    audio::WorkerPool workers{"background", 2};
    std::shared_ptr<audio::SimulatedAudioDevice> device = std::make_shared<audio::SimulatedAudioDevice>();
    std::shared_ptr<audio::AudioEngine> audioEngine = std::make_shared<audio::AudioEngine>(device);
    /// Reaches only the local addresses below.
    net::HttpSession http;
    music::PreviewPlayer musicPlayer{audioEngine, http, workers};
    CameraTestPlatform camera;
    /// Where catalogue songs are looked up; unreachable unless the test serves it.
    QUrl catalogueBaseUrl{QStringLiteral("http://127.0.0.1:9")};
    /// What the online lyrics services answer, for every song.
    std::shared_ptr<LyricLines> onlineLyrics = std::make_shared<LyricLines>();
    /// How long the online lyrics services take to answer.
    std::chrono::milliseconds onlineLyricsDelay{0};
    /// Reads the expressions; the program's own (its model, loaded on the first `make`) unless the test
    /// puts another one in.
    std::shared_ptr<EmotionAnalyzing> emotionAnalyzer;

    /// The online lyrics after `delay`. Its own coroutine with its own copies, not a coroutine lambda: the
    /// answer may come after the engine, and the lambda's captures with it, has gone.
    static QCoro::Task<LyricLines> answerLater(std::shared_ptr<LyricLines> lines,
                                               std::chrono::milliseconds delay) {
        co_await QCoro::sleepFor(delay);
        // A copy: QCoro moves from an lvalue given to co_return.
        LyricLines answer = *lines;
        co_return answer;
    }

    /// Services for one engine, finding faces as the program does.
    VocalyteEngine::Services make() {
        VocalyteEngine::Services services;
        services.audioEngine = audioEngine;
        services.camera =
            camera.make(std::make_unique<vision::CascadeFaceDetector>(programResources()), &steadySeconds);
        services.makeLocalSource = [this] {
            return std::make_shared<LocalTrackSource>(
                audioEngine, std::make_unique<CenterChannelSuppressor>(), programResources(), workers);
        };
        services.makeCatalogueSource = [this] {
            return std::make_shared<CataloguePlaybackSource>(musicPlayer,
                                                             music::Catalogue(http, catalogueBaseUrl));
        };
        services.fetchOnlineLyrics = [lines = onlineLyrics, delay = onlineLyricsDelay](const Song&) {
            return answerLater(lines, delay);
        };
        services.microphoneClock = [d = device.get()] { return d->currentTime(); };
        services.resources = &programResources();
        if (!emotionAnalyzer) {
            emotionAnalyzer = chooseEmotionAnalyzer(programResources());
        }
        services.emotionAnalyzer = emotionAnalyzer;
        return services;
    }
};

} // namespace vocalyte::testsupport
