#pragma once

#include "engine/VocalyteEngine.h"
#include "ui/screens/songpick/SongPickServices.h"

#include <QMainWindow>

#include <functional>

namespace vocalyte {

class AnimationClock;
class RenderCache;
class ContentView;
class SongStore;
class SoundManager;
namespace net {
class HttpSession;
}
namespace updates {
class Updater;
}

/// One game window: a root view of its own over the shared store and sounds, and the
/// application menu with "Check for Updates…" right after the About item.
class GameWindow : public QMainWindow {
    Q_OBJECT
public:
    GameWindow(SongStore& songs, SoundManager& sounds, net::HttpSession& http, const AnimationClock& clock,
               RenderCache& cache, updates::Updater& updater, VocalyteEngine::Services engineServices,
               SongPickServices songPickServices, std::function<void()> openNewWindow);

    ContentView& contentView() const { return *m_contentView; }

private:
    void buildMenu(updates::Updater& updater, std::function<void()> openNewWindow);

    ContentView* m_contentView = nullptr;
};

} // namespace vocalyte
