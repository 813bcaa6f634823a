// The song picker with a library of 10,000 songs, at 1280 × 800 off screen: opening it up to its first
// painted frame, one frame while the Discover pane scrolls, one frame at rest as a window paints it, and
// one keystroke in the search field up to the repainted list.

#include "game/BattleController.h"
#include "library/CatalogueSearcher.h"
#include "library/SongList.h"
#include "platform/net/HttpSession.h"
#include "ui/kit/AnimationClock.h"
#include "ui/kit/FrameTicker.h"
#include "ui/kit/RenderCache.h"
#include "ui/screens/songpick/SearchField.h"
#include "ui/screens/songpick/SearchPane.h"
#include "ui/screens/songpick/SongPickContent.h"
#include "ui/screens/songpick/SongPickFixtures.h"
#include "ui/screens/songpick/SongPickView.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace vocalyte;
using namespace vocalyte::songpick_fixtures;

namespace {

constexpr int librarySize = 10'000;

// One library and everything a picker needs, made once for all benchmarks.
struct PickerBench {
    PickerBench() {
        fillLibrary(store, librarySize);
        battle.setPlayerCount(2);
        battle.preparePlayers();
        battle.setName(QStringLiteral("Ava"), 0);
        battle.setScreen(BattleController::Screen::songPick);
        // Without catalogue access the search never goes to the network.
        settings->setValue(QStringLiteral("music/authorization"), QStringLiteral("denied"));
        consent = std::make_shared<music::CatalogueConsent>(settings,
                                                            []() -> QCoro::Task<bool> { co_return false; });
    }

    std::unique_ptr<SongPickView> open(std::unique_ptr<SongList> songs) {
        auto view = std::make_unique<SongPickView>(
            battle, store.songStore(), std::move(songs),
            [this] {
                return std::make_unique<CatalogueSearcher>(
                    music::Catalogue(http, QUrl(QStringLiteral("http://127.0.0.1:9"))), consent);
            },
            files, http, clock, cache);
        view->resize(1280, 800);
        view->show();
        return view;
    }

    TemporaryStore store;
    BattleController battle;
    ManualAnimationClock clock{10.0};
    RenderCache cache;
    ScriptedFilePicker files;
    net::HttpSession http;
    QTemporaryDir settingsFolder;
    std::shared_ptr<QSettings> settings = std::make_shared<QSettings>(
        settingsFolder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    std::shared_ptr<music::CatalogueConsent> consent;
};

PickerBench& bench() {
    static PickerBench shared;
    return shared;
}

void paintFrame(QWidget& view, QImage& frame) {
    QPainter painter(&frame);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
}

// The root view makes the live query when it builds the screen, so both count.
void openWithLiveQuery(benchmark::State& state) {
    PickerBench& rig = bench();
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto view = rig.open(std::make_unique<SongList>(rig.store.songStore()));
        paintFrame(*view, frame);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

// The screen alone, its live query already made.
void openScreenOnly(benchmark::State& state) {
    PickerBench& rig = bench();
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto songs = std::make_unique<SongList>(rig.store.songStore());
        state.ResumeTiming();
        auto view = rig.open(std::move(songs));
        paintFrame(*view, frame);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

// A steady scroll of 8 points a frame (480 a second) down the library while the backdrop moves on.
void scrollDiscoverFrame(benchmark::State& state) {
    PickerBench& rig = bench();
    auto view = rig.open(std::make_unique<SongList>(rig.store.songStore()));
    QScrollBar& scroll = *view->scrollArea().verticalScrollBar();
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    paintFrame(*view, frame);
    for (auto _ : state) {
        rig.clock.advance(1.0 / 60.0);
        scroll.setValue(scroll.value() + 8 < scroll.maximum() ? scroll.value() + 8 : 0);
        paintFrame(*view, frame);
    }
}

// The Discover pane at rest while the backdrop moves on by one 60 Hz frame: the window's ticker runs the
// frame and the window repaints only where something changed, the panes over the stars that moved
// included. CPU time of the process.
void restingFrame(benchmark::State& state) {
    PickerBench& rig = bench();
    auto view = rig.open(std::make_unique<SongList>(rig.store.songStore()));
    // The first paint starts the backdrop; the first frames fill the picture caches.
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
        rig.clock.advance(1.0 / 60.0);
        FrameTicker::of(view.get()).tick();
        QCoreApplication::sendPostedEvents();
    }
    for (auto _ : state) {
        rig.clock.advance(1.0 / 60.0);
        FrameTicker::of(view.get()).tick();
        QCoreApplication::sendPostedEvents();
    }
}

// Typing "e" after "N" (a fifth of the library matches) and taking it back again, each keystroke followed by
// the repainted screen.
void typeOneCharacter(benchmark::State& state) {
    PickerBench& rig = bench();
    auto view = rig.open(std::make_unique<SongList>(rig.store.songStore()));
    view->model().selectTab(SongPickTab::search);
    QLineEdit& field = view->content().paneAs<SearchPane>()->searchField().lineEdit();
    QTest::keyClicks(&field, QStringLiteral("N"));
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    paintFrame(*view, frame);
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            QTest::keyClick(&field, Qt::Key_Backspace);
        } else {
            QTest::keyClick(&field, Qt::Key_E);
        }
        typed = !typed;
        paintFrame(*view, frame);
    }
    state.counters["matches"] = static_cast<double>(view->model().localSearchResults().size());
}

} // namespace

BENCHMARK(openWithLiveQuery)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(openScreenOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(scrollDiscoverFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(restingFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(typeOneCharacter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
