/*
 * Drives StoreOpening against a store file in a temporary folder and checks what the player sees
 * while another program holds the store's write lock. Each test builds a StoreOpening through open
 * or openAt, which attaches spies for opened, failed and quitRequested before start runs, so
 * signals sent from inside start are counted too. The Timing value sets when the notice window
 * appears, how long attempts go on before it turns to stillBusy, and how far apart the attempts
 * are. The tests then run the event loop and read the window's state, heading, message and
 * buttons.
 */
#include "app/StoreOpening.h"

#include "app/StoreNoticeWindow.h"
#include "library/SongStore.h"
#include "support/EventLoopWaits.h"
#include "support/HeldWriteLock.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/VocalyteGlassButton.h"
#include "ui/kit/VocalytePrimaryButton.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace vocalyte;

namespace {

/// The notice shows at the first busy attempt; attempts follow each other quickly.
constexpr StoreOpening::Timing noticeAtOnce{.noticeAfter = 0ms, .patience = 10s, .retryInterval = 20ms};

class StoreOpeningTest : public ::testing::Test {
protected:
    // The file sits in a fresh temporary folder, so each fixture starts with no store and the
    // folder is removed with the fixture.
    QString storePath() const { return m_folder.filePath(QStringLiteral("songs.sqlite")); }

    void open(StoreOpening::Timing timing) { openAt(storePath(), timing); }

    // The spies must exist before start(), because a free store opens inside start itself (the
    // first test counts one opened signal with no event loop run). Calling this again replaces the
    // previous StoreOpening and its spies.
    void openAt(const QString& path, StoreOpening::Timing timing) {
        m_opening = std::make_unique<StoreOpening>(path, timing, m_clock, m_cache);
        m_opened = std::make_unique<QSignalSpy>(m_opening.get(), &StoreOpening::opened);
        m_failed = std::make_unique<QSignalSpy>(m_opening.get(), &StoreOpening::failed);
        m_quit = std::make_unique<QSignalSpy>(m_opening.get(), &StoreOpening::quitRequested);
        m_opening->start();
    }

    // Null while no window is shown, and again once the store has opened.
    StoreNoticeWindow* notice() const { return m_opening->notice(); }

    // Returns false if the helper stops waiting before the window exists in that state.
    bool waitForState(StoreNoticeWindow::State state) {
        return test::runEventLoopUntil([&] { return notice() && notice()->state() == state; });
    }

    // Quit is expected in every state shown; Try again is expected only in stillBusy.
    void expectShown(StoreNoticeWindow::State state, const QString& heading) {
        ASSERT_TRUE(notice());
        EXPECT_EQ(notice()->state(), state);
        EXPECT_EQ(notice()->heading(), heading);
        EXPECT_TRUE(notice()->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(notice()));
        EXPECT_TRUE(notice()->quitButton()->isVisible());
        EXPECT_EQ(notice()->tryAgainButton()->isVisible(), state == StoreNoticeWindow::State::stillBusy);
    }

    // The store opened: it can be read, and the window is gone.
    void expectOpened() {
        // The store may open on a later retry, so the loop runs until exactly one opened signal
        // has arrived.
        ASSERT_TRUE(test::runEventLoopUntil([&] { return m_opened->count() == 1; }));
        // takeStore hands over ownership; reading every song shows the store is usable, not merely
        // created.
        const std::unique_ptr<SongStore> store = m_opening->takeStore();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->fetchAll().has_value());
        EXPECT_EQ(notice(), nullptr);
        EXPECT_EQ(m_failed->count(), 0);
        EXPECT_EQ(m_quit->count(), 0);
    }

    QTemporaryDir m_folder;
    SteadyAnimationClock m_clock;
    RenderCache m_cache;
    std::unique_ptr<StoreOpening> m_opening;
    std::unique_ptr<QSignalSpy> m_opened;
    std::unique_ptr<QSignalSpy> m_failed;
    std::unique_ptr<QSignalSpy> m_quit;
};

} // namespace

// With no lock the store opens inside start: the count is already 1 before any event loop runs.
TEST_F(StoreOpeningTest, AFreeStoreOpensAtOnceWithoutAWindow) {
    open(noticeAtOnce);
    EXPECT_EQ(m_opened->count(), 1);
    expectOpened();
}

TEST_F(StoreOpeningTest, ALockShorterThanThePatienceShowsThatTheLibraryIsBusyThenOpens) {
    // Takes the store's write lock as another program would, until release() or destruction.
    HeldWriteLock otherProgram(storePath());
    ASSERT_TRUE(otherProgram.isHeld());
    // noticeAfter of 0ms shows the waiting window at the first busy attempt; patience of 10s keeps
    // it from turning to stillBusy during this test.
    open(noticeAtOnce);
    expectShown(StoreNoticeWindow::State::waiting, QStringLiteral("Your song library is busy"));
    EXPECT_EQ(notice()->message(), QStringLiteral("Another program is using it right now. Vocalyte starts as "
                                                  "soon as it is free."));
    // The main loop runs between attempts: the window keeps its state, and nothing opened or failed.
    test::runEventLoopFor(100ms);
    EXPECT_EQ(notice()->state(), StoreNoticeWindow::State::waiting);
    EXPECT_EQ(m_opened->count(), 0);

    // The next retry, at most 20ms later, finds the store free.
    otherProgram.release();
    expectOpened();
}

// noticeAfter of 10s is far beyond the 50ms the loop runs, so the lock is gone before any window
// would show.
TEST_F(StoreOpeningTest, ABriefLockShowsNoWindow) {
    auto otherProgram = std::make_unique<HeldWriteLock>(storePath());
    ASSERT_TRUE(otherProgram->isHeld());
    open({.noticeAfter = 10s, .patience = 20s, .retryInterval = 20ms});
    test::runEventLoopFor(50ms);
    EXPECT_EQ(notice(), nullptr);
    otherProgram.reset();
    expectOpened();
}

TEST_F(StoreOpeningTest, ALockLongerThanThePatienceSaysWhatToDoAndTriesAgainWhenAsked) {
    HeldWriteLock otherProgram(storePath());
    ASSERT_TRUE(otherProgram.isHeld());
    // After about 200ms of attempts the window turns to stillBusy, and Try again takes the focus.
    open({.noticeAfter = 0ms, .patience = 200ms, .retryInterval = 20ms});
    ASSERT_TRUE(waitForState(StoreNoticeWindow::State::stillBusy));
    expectShown(StoreNoticeWindow::State::stillBusy, QStringLiteral("Your song library is still busy"));
    EXPECT_TRUE(
        notice()->message().contains(QStringLiteral("Close that program or let it finish, then try again")))
        << notice()->message().toStdString();
    EXPECT_TRUE(notice()->tryAgainButton()->hasFocus());
    EXPECT_EQ(m_opened->count(), 0);
    EXPECT_EQ(m_failed->count(), 0);
    // The fatal message is already filled in though failed was never sent: a busy store does not
    // count as a failure.
    EXPECT_TRUE(m_opening->fatalMessage().startsWith(QStringLiteral("Could not create ModelContainer: ")));

    // Still locked: trying again waits again.
    notice()->tryAgainButton()->performAction();
    EXPECT_EQ(notice()->state(), StoreNoticeWindow::State::waiting);
    ASSERT_TRUE(waitForState(StoreNoticeWindow::State::stillBusy));

    otherProgram.release();
    VocalytePrimaryButton* tryAgain = notice()->tryAgainButton();
    // A real mouse click at the centre of the drawn button must reach the same action as
    // performAction.
    QTest::mouseClick(tryAgain, Qt::LeftButton, {}, tryAgain->buttonRect().center().toPoint());
    expectOpened();
}

TEST_F(StoreOpeningTest, QuittingWhileTheLibraryIsBusyEndsTheWait) {
    const struct {
        const char* name;
        StoreOpening::Timing timing;
        StoreNoticeWindow::State state;
        bool byClosingTheWindow;
    } cases[] = {
        {"quit while waiting", noticeAtOnce, StoreNoticeWindow::State::waiting, false},
        {"close the window while waiting", noticeAtOnce, StoreNoticeWindow::State::waiting, true},
        {"quit once the wait is over", {0ms, 100ms, 20ms}, StoreNoticeWindow::State::stillBusy, false},
    };
    // Each case takes a new lock and builds a new StoreOpening; the lock is released at the end of
    // the iteration, before the next case takes it again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldWriteLock otherProgram(storePath());
        ASSERT_TRUE(otherProgram.isHeld());
        open(c.timing);
        ASSERT_TRUE(waitForState(c.state));
        if (c.byClosingTheWindow) {
            // Closing the window must count as quitting, just as the Quit button does.
            notice()->close();
        } else {
            QTest::mouseClick(notice()->quitButton(), Qt::LeftButton);
        }
        EXPECT_EQ(m_quit->count(), 1);
        // No attempt follows: the store stays unopened even once it is free.
        otherProgram.release();
        // Three 20ms retry intervals, enough for a retry to have opened the store had the wait not
        // ended.
        test::runEventLoopFor(60ms);
        EXPECT_EQ(m_opened->count(), 0);
    }
}

// A plain file stands where the store's folder should be, so the folder cannot be made: a failure,
// not a busy store.
TEST_F(StoreOpeningTest, AStoreThatCannotBeCreatedShowsTheFatalMessageUntilThePlayerQuits) {
    QFile blocker(m_folder.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    openAt(blocker.fileName() + QStringLiteral("/songs.sqlite"), noticeAtOnce);

    // failed is sent from inside start, with no event loop run.
    EXPECT_EQ(m_failed->count(), 1);
    expectShown(StoreNoticeWindow::State::cannotStart, QStringLiteral("Vocalyte cannot start"));
    EXPECT_EQ(notice()->message(), m_opening->fatalMessage());
    EXPECT_TRUE(
        notice()->message().startsWith(QStringLiteral("Could not create ModelContainer: The folder ")))
        << notice()->message().toStdString();
    EXPECT_EQ(m_quit->count(), 0);
    // Quit is the only way out of cannotStart; one click gives one quitRequested.
    QTest::mouseClick(notice()->quitButton(), Qt::LeftButton);
    EXPECT_EQ(m_quit->count(), 1);
}
