// Frames of the home screen's backdrop (planet, cockpit with its console, the purple and red saucers)
// painted at 1280 × 800 off screen, the clock moving on by one 60 Hz frame each time: painted whole, and
// as a window paints them, only where something changed.

#include "ui/kit/AnimationClock.h"
#include "ui/kit/RenderCache.h"
#include "ui/kit/SpaceBackgroundView.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

void homeBackdropFrame(benchmark::State& state) {
    vocalyte::ManualAnimationClock clock;
    vocalyte::RenderCache cache;
    vocalyte::SpaceBackgroundView view({true, false, true, vocalyte::UFOStyle::purpleRed}, clock, cache);
    view.resize(1280, 800);
    view.appear();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // The first frame renders the pictures and glows into their caches.
        QPainter painter(&frame);
        view.drawContents(painter);
    }
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        QPainter painter(&frame);
        view.drawContents(painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void homeBackdropChangedFrame(benchmark::State& state) {
    vocalyte::ManualAnimationClock clock;
    vocalyte::RenderCache cache;
    vocalyte::SpaceBackgroundView view({true, false, true, vocalyte::UFOStyle::purpleRed}, clock, cache);
    view.resize(1280, 800);
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&frame);
    for (auto _ : state) {
        clock.advance(1.0 / 60.0);
        const QRegion changed = view.nextFrame();
        view.render(&frame, changed.boundingRect().topLeft(), changed);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace

BENCHMARK(homeBackdropChangedFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(homeBackdropFrame)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
