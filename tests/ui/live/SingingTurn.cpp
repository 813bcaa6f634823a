#include "SingingTurn.h"

#include "engine/VocalyteEngine.h"
#include "game/Avatar.h"
#include "library/SongCatalog.h"
#include "support/TestEngineServices.h"
#include "ui/screens/performance/PerformanceView.h"

namespace vocalyte::stages {

SingingTurn::SingingTurn(testsupport::TestEngineServices& services, const AnimationClock& clock,
                         RenderCache& cache)
    : m_engine(std::make_unique<VocalyteEngine>(services.make())) {
    for (auto& song : SongCatalog::bundledSongs()) {
        if (song->audioFileName() == u"StarlightParade") {
            m_song = std::move(song);
        }
    }
    m_view =
        std::make_unique<PerformanceView>([] {}, services.http, *m_engine, *m_song, QStringLiteral("Mia"),
                                          Avatar::all()[4], [] {}, [](TurnResult) {}, clock, cache);
}

SingingTurn::~SingingTurn() = default;

} // namespace vocalyte::stages
