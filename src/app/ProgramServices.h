#pragma once

#include "engine/VocalyteEngine.h"
#include "platform/audio/WorkerPool.h"
#include "platform/camera/CameraAccess.h"
#include "platform/camera/CaptureDevice.h"
#include "platform/files/Resources.h"
#include "platform/net/HttpSession.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/songpick/SongPickServices.h"

#include <memory>

namespace vocalyte {

class SoundManager;
namespace music {
class CatalogueConsent;
class PreviewPlayer;
} // namespace music

/// What the whole program shares, made once when it starts and handed down from here: its
/// resources, the network session, the sound effects, the catalogue preview player, all on the
/// system's devices, the expression model, and the animation clock and render cache of every window.
/// Each game window's engine gets its own audio engine and camera. Long jobs (decoding tracks, cancelling
/// their centre) share one small pool of worker threads, and OpenCV works on the calling thread only: the
/// camera's one analysis thread looks at eight frames a second and needs no pool of its own.
///
/// Destroyed before the application object, so every audio, camera and worker thread has ended by then.
class ProgramServices {
public:
    /// Where the windows' cameras come from and who may use them.
    struct Cameras {
        std::shared_ptr<camera::CameraAccess> access;
        camera::CaptureDeviceProvider findCamera;

        /// The system's video devices, the first one as every window's camera.
        static Cameras system();
    };

    explicit ProgramServices(Cameras cameras);
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    const files::Resources& resources() const { return m_resources; }
    net::HttpSession& http() { return m_http; }
    SoundManager& sounds() { return *m_sounds; }
    /// The clock every window animates on.
    const AnimationClock& clock() const { return m_clock; }
    /// The pictures every window draws from.
    RenderCache& renderCache() { return m_renderCache; }

    /// Services for one more game window's engine: the default audio devices, a camera of `cameras`, the
    /// shared preview player for catalogue songs, the real online lyrics services and the shared
    /// expression model.
    VocalyteEngine::Services engineServices();

    /// What every song picker searches the catalogue and imports files through: the catalogue at its
    /// build-time address under the one remembered consent (asked in a dialog the first time), and the
    /// desktop's own file dialog.
    SongPickServices songPickServices();

private:
    files::Resources m_resources;
    SteadyAnimationClock m_clock;
    RenderCache m_renderCache;
    Cameras m_cameras;
    net::HttpSession m_http;
    /// Ends after everything that starts jobs on it.
    audio::WorkerPool m_workers;
    std::unique_ptr<SoundManager> m_sounds;
    std::unique_ptr<music::PreviewPlayer> m_previewPlayer;
    std::shared_ptr<music::CatalogueConsent> m_catalogueConsent;
    std::shared_ptr<EmotionAnalyzing> m_emotionAnalyzer;
    std::shared_ptr<FilePicker> m_filePicker;
};

} // namespace vocalyte
