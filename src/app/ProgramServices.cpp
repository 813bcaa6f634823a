/*
 * Makes the program-wide services once and hands out bundles for each window. The initialiser list
 * runs in declaration order, so resources and the HTTP session exist before the worker pool, the
 * effects sound manager and the preview player that use them; the expression model is chosen last,
 * in the body. Each engineServices call makes a new audio engine and face detector but shares the
 * cameras, workers, preview player, HTTP session and expression model. songPickServices hands out
 * searchers that all share one catalogue consent.
 */
#include "app/ProgramServices.h"

#include "app/CatalogueConsentDialog.h"
#include "audio/CataloguePlaybackSource.h"
#include "audio/CenterChannelSuppressor.h"
#include "audio/LocalTrackSource.h"
#include "audio/SoundManager.h"
#include "library/LyricsService.h"
#include "platform/audio/AudioEngine.h"
#include "platform/camera/VideoCaptureDevice.h"
#include "platform/music/Catalogue.h"
#include "platform/music/CatalogueConsent.h"
#include "platform/music/PreviewPlayer.h"
#include "platform/vision/CascadeFaceDetector.h"
#include "ui/screens/songpick/FilePicker.h"
#include "vision/EmotionAnalyzerChoice.h"

#include <QSettings>

#include <chrono>
#include <opencv2/core/utility.hpp>

namespace vocalyte {

namespace {

/// A track decodes while another one's centre is cancelled.
constexpr int workerThreads = 2;

// Returns seconds since the steady clock's own epoch, so only the difference between two calls
// means anything; it is handed to the camera controller as its clock.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

ProgramServices::Cameras ProgramServices::Cameras::system() {
    return Cameras{std::make_shared<camera::DeviceCameraAccess>(),
                   &camera::VideoCaptureDevice::defaultCamera};
}

ProgramServices::ProgramServices(Cameras cameras)
    : m_resources(files::Resources::programRoots())
    , m_cameras(std::move(cameras))
    , m_workers("background", workerThreads)
    , m_sounds(std::make_unique<SoundManager>(
          audio::AudioEngine::createDefault(QStringLiteral("audio.effects")), m_resources))
    , m_previewPlayer(std::make_unique<music::PreviewPlayer>(
          audio::AudioEngine::createDefault(QStringLiteral("audio.preview")), m_http, m_workers))
    , m_catalogueConsent(std::make_shared<music::CatalogueConsent>(std::make_shared<QSettings>(),
                                                                   &askCatalogueConsentInDialog))
    , m_filePicker(std::make_shared<DesktopFilePicker>()) {
    cv::setNumThreads(1);
    // Only now: loading the network with OpenCV's default would start a pool of unnamed threads.
    m_emotionAnalyzer = chooseEmotionAnalyzer(m_resources);
}

ProgramServices::~ProgramServices() = default;

VocalyteEngine::Services ProgramServices::engineServices() {
    VocalyteEngine::Services services;
    // A fresh audio engine per call, so every window sings on an engine of its own, unlike the
    // effects and preview engines made once in the constructor.
    services.audioEngine = audio::AudioEngine::createDefault(QStringLiteral("audio.singing"));
    services.camera = CameraController::Platform{
        m_cameras.access,
        m_cameras.findCamera,
        std::make_unique<vision::CascadeFaceDetector>(m_resources),
        &steadySeconds,
    };
    // The factory keeps this window's audio engine by shared copy, so every local track source it
    // makes plays there. Resources and workers are held by reference and stay valid only while
    // this object lives.
    services.makeLocalSource = [engine = services.audioEngine, &resources = m_resources,
                                &workers = m_workers] {
        return std::make_shared<LocalTrackSource>(engine, std::make_unique<CenterChannelSuppressor>(),
                                                  resources, workers);
    };
    // Each catalogue source gets a new Catalogue client on the shared HTTP session, but all of
    // them play through the one shared preview player.
    services.makeCatalogueSource = [this] {
        return std::make_shared<CataloguePlaybackSource>(
            *m_previewPlayer, music::Catalogue(m_http, music::Catalogue::defaultBaseUrl()));
    };
    // The configured online services are looked up again on every fetch, always over the shared
    // HTTP session.
    services.fetchOnlineLyrics = [this](const Song& song) {
        return LyricsService::fetchOnlineLyrics(song, LyricsService::OnlineServices::configured(m_http));
    };
    services.resources = &m_resources;
    services.emotionAnalyzer = m_emotionAnalyzer;
    return services;
}

SongPickServices ProgramServices::songPickServices() {
    // Each searcher gets its own Catalogue client but the shared consent, so one answer covers
    // every window's picker.
    return {.makeSearcher =
                [this] {
                    return std::make_unique<CatalogueSearcher>(
                        music::Catalogue(m_http, music::Catalogue::defaultBaseUrl()), m_catalogueConsent);
                },
            .filePicker = m_filePicker,
            .http = &m_http};
}

} // namespace vocalyte
