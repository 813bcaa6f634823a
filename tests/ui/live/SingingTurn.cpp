/*
 * Builds one singing turn: an engine made from the test services and a performance view for a
 * single singer. The view sings the song passed in, or the bundled StarlightParade when none is
 * passed, and every callback given to it does nothing.
 */
#include "SingingTurn.h"

#include "engine/VocalyteEngine.h"
#include "game/Avatar.h"
#include "library/SongCatalog.h"
#include "support/TestEngineServices.h"
#include "ui/screens/performance/PerformanceView.h"

namespace vocalyte::stages {

SingingTurn::SingingTurn(testsupport::TestEngineServices& services, const AnimationClock& clock,
                         RenderCache& cache, std::unique_ptr<Song> song)
    : m_engine(std::make_unique<VocalyteEngine>(services.make()))
    , m_song(std::move(song)) {
    // A passed song takes precedence: the loop takes a bundled song only while m_song is still
    // empty.
    for (auto& bundled : SongCatalog::bundledSongs()) {
        if (!m_song && bundled->audioFileName() == u"StarlightParade") {
            m_song = std::move(bundled);
        }
    }
    m_view =
        std::make_unique<PerformanceView>([] {}, services.http, *m_engine, *m_song, QStringLiteral("Mia"),
                                          Avatar::all()[4], [] {}, [](TurnResult) {}, clock, cache);
}

SingingTurn::~SingingTurn() = default;

} // namespace vocalyte::stages
