#pragma once

#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"

#include <memory>

namespace vocalyte {
class PerformanceView;
class Song;
class VocalyteEngine;
namespace testsupport {
struct TestEngineServices;
}
} // namespace vocalyte

namespace vocalyte::stages {

/// Mia's turn on `song`, a bundled song unless given, on the test backends `services` hold as they are
/// set up when this is made, shown in the singing screen. The screen goes before the engine and the song
/// it draws from.
class SingingTurn {
public:
    SingingTurn(testsupport::TestEngineServices& services, const AnimationClock& clock, RenderCache& cache,
                std::unique_ptr<Song> song = nullptr);
    ~SingingTurn();

    PerformanceView& view() { return *m_view; }
    const VocalyteEngine& engine() const { return *m_engine; }

private:
    std::unique_ptr<VocalyteEngine> m_engine;
    std::unique_ptr<Song> m_song;
    std::unique_ptr<PerformanceView> m_view;
};

} // namespace vocalyte::stages
