#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace vocalyte {

class AnimationClock;
class RenderCache;
class SongStore;
class StoreNoticeWindow;

/// Opens the song store at start-up, in attempts that never wait for the file's write lock: while
/// another program keeps the library busy, the main thread goes on painting and answering between
/// attempts, and after a moment a `StoreNoticeWindow` says that the program waits. When the wait has
/// lasted `Timing::patience`, the window says what to do and offers to try again; when the store
/// cannot be created at all, it says why. Main thread only.
class StoreOpening : public QObject {
    Q_OBJECT
public:
    struct Timing {
        /// How long a busy library keeps the program waiting before the window shows.
        std::chrono::milliseconds noticeAfter{500};
        /// How long the program waits before it stops and says what to do.
        std::chrono::milliseconds patience{15000};
        std::chrono::milliseconds retryInterval{200};
    };

    /// The window draws on `clock` and `cache`, which must outlive this.
    StoreOpening(QString path, Timing timing, const AnimationClock& clock, RenderCache& cache,
                 QObject* parent = nullptr);
    ~StoreOpening() override;

    /// Makes the first attempt now.
    void start();
    /// The open store, once `opened` has been emitted and until it is taken.
    std::unique_ptr<SongStore> takeStore();
    /// Why the store is not open: "Could not create ModelContainer: " and the last attempt's error.
    QString fatalMessage() const;
    /// The window, while one is needed.
    StoreNoticeWindow* notice() const { return m_notice.get(); }

Q_SIGNALS:
    /// The store is open; the window closes once the receivers have run.
    void opened();
    /// The store cannot be created; the window says why until the player quits.
    void failed();
    /// The player quit, or closed the window, without a store.
    void quitRequested();

private:
    void attempt();
    void tryAgain();
    void quit();
    StoreNoticeWindow& noticeWindow();

    QString m_path;
    Timing m_timing;
    const AnimationClock& m_clock;
    RenderCache& m_cache;
    QElapsedTimer m_waited;
    QTimer m_retry;
    QString m_error;
    std::unique_ptr<SongStore> m_store;
    std::unique_ptr<StoreNoticeWindow> m_notice;
};

} // namespace vocalyte
