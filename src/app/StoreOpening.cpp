/*
 * Opens the store through a retry loop on the main thread. start resets the elapsed-time clock and
 * makes the first attempt. Each attempt that finds the library busy schedules the next one through
 * the single-shot timer. The notice window is made on first need and released once the store
 * opens.
 */
#include "app/StoreOpening.h"

#include "app/StoreNoticeWindow.h"
#include "library/SongStore.h"
#include "platform/store/SongDatabase.h"

namespace vocalyte {

StoreOpening::StoreOpening(QString path, Timing timing, const AnimationClock& clock, RenderCache& cache,
                           QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_timing(timing)
    , m_clock(clock)
    , m_cache(cache) {
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &StoreOpening::attempt);
}

StoreOpening::~StoreOpening() = default;

void StoreOpening::start() {
    m_waited.start();
    attempt();
}

std::unique_ptr<SongStore> StoreOpening::takeStore() {
    return std::move(m_store);
}

QString StoreOpening::fatalMessage() const {
    return QStringLiteral("Could not create ModelContainer: ") + m_error;
}

void StoreOpening::attempt() {
    store::SongDatabase::OpenAttempt opening = store::SongDatabase::attemptOpen(m_path);
    if (opening.database) {
        m_store = std::make_unique<SongStore>(std::move(opening.database));
        Q_EMIT opened();
        m_notice.reset();
        return;
    }
    m_error = opening.error;
    // Any error other than busy is final: no retry is scheduled, and the window keeps the reason.
    if (!opening.busy) {
        noticeWindow().showCannotStart(fatalMessage());
        Q_EMIT failed();
        return;
    }
    const std::chrono::milliseconds waited(m_waited.elapsed());
    // Patience is checked before the notice delay. Once 15 s have passed with the defaults,
    // retries stop until Try Again.
    if (waited >= m_timing.patience) {
        noticeWindow().showStillBusy();
        return;
    }
    // With 200 ms retries, attempts come near 0, 200, 400 and 600 ms, and only the fourth is past
    // 500 ms and shows the waiting notice. A notice already visible is left as it is.
    if (waited >= m_timing.noticeAfter && (!m_notice || m_notice->isHidden())) {
        noticeWindow().showWaiting();
    }
    m_retry.start(m_timing.retryInterval);
}

void StoreOpening::tryAgain() {
    m_notice->showWaiting();
    // Restarting the clock gives the player a full patience period again before the still-busy
    // message can return.
    m_waited.start();
    // An attempt that opens the store deletes the window whose button runs this; it comes once the
    // click is over.
    m_retry.start(0);
}

void StoreOpening::quit() {
    m_retry.stop();
    Q_EMIT quitRequested();
}

StoreNoticeWindow& StoreOpening::noticeWindow() {
    if (!m_notice) {
        m_notice =
            std::make_unique<StoreNoticeWindow>([this] { tryAgain(); }, [this] { quit(); }, m_clock, m_cache);
    }
    return *m_notice;
}

} // namespace vocalyte
