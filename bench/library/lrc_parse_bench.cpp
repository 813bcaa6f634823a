#include "library/LyricsService.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// A long LRC text in the shapes real files have: metadata, an offset, one or two time tags per line.
QString longLyrics(int lineCount) {
    QString text = QStringLiteral("\uFEFF[ar:Someone]\n[ti:A very long song]\n[offset:+120]\n");
    for (int i = 0; i < lineCount; ++i) {
        const double seconds = i * 0.75;
        const int minutes = static_cast<int>(seconds / 60);
        const QString tag = QString::asprintf("[%02d:%05.2f]", minutes, seconds - minutes * 60);
        text += tag;
        if (i % 10 == 0) {
            text += tag;
        }
        text += QStringLiteral(" The words of line %1 go here, la la la\r\n").arg(i);
    }
    return text;
}

void BM_ParseLRC10000Lines(benchmark::State& state) {
    const QString text = longLyrics(10'000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vocalyte::LyricsService::parseLRC(text));
    }
}

} // namespace

BENCHMARK(BM_ParseLRC10000Lines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
