#include "library/LyricsService.h"
#include "platform/net/HttpSession.h"
#include "support/LocalHttpServer.h"

#include <QCoroTask>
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

// An LRCLIB answer of 3.3 MB whose synced lyrics put 100,000 time tags before 2.3 MB of words on
// one line, fetched from a local server and refused; the second service is not asked.
void BM_LrclibAnswerWith100000TagsOnOneLine(benchmark::State& state) {
    vocalyte::testing::LocalHttpServer server;
    std::string answer = R"([{"instrumental": false, "syncedLyrics": ")";
    for (int i = 0; i < 100'000; ++i) {
        answer += "[00:01.00]";
    }
    answer.append(2300 * 1024, 'w');
    answer += R"("}])";
    server.routes().Get("/lrclib/api/search",
                        [&answer](const httplib::Request&, httplib::Response& response) {
                            response.set_content(answer, "application/json");
                        });
    vocalyte::net::HttpSession http;
    const vocalyte::LyricsService::OnlineServices services(http, server.url(QStringLiteral("/lrclib")),
                                                           QUrl());
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(vocalyte::LyricsService::fetch(
            QStringLiteral("Title"), QStringLiteral("Artist"), std::nullopt, services)));
    }
}

} // namespace

BENCHMARK(BM_LrclibAnswerWith100000TagsOnOneLine)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseLRC10000Lines)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
