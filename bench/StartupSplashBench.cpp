// The start-up splash fed the lines of a long reopen list, one "Opening" line per file, as the
// start-up adds them. Each line should cost the same however many came before: ten times the
// lines take about ten times as long, and showing a line costs the same after 1,000 lines as
// after 10,000.
#include "mainwindow/StartupSplash.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QThread>

namespace {

QStringList openingLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString("<b>Opening </b>source%1.bas").arg(i);
    return lines;
}

// Lines coming back to back, as from files that open at once: those that come within one frame
// are shown together.
void BM_SplashLines(benchmark::State &state)
{
    const QStringList lines = openingLines(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto *splash = new StartupSplash;
        splash->show();
        state.ResumeTiming();
        for (const QString &line : lines)
            splash->AddLine(line);
        benchmark::DoNotOptimize(splash->ShownLines().size());
        state.PauseTiming();
        delete splash;
        state.ResumeTiming();
    }
    state.counters["lines"] = double(lines.size());
    state.counters["per line"] = benchmark::Counter(double(lines.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_SplashLines)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One line that comes a frame after the one before, as from a file that took a while to open,
// so it is drawn at once: after 1,000 or 10,000 lines.
void BM_SplashLineShownAfter(benchmark::State &state)
{
    StartupSplash splash;
    splash.show();
    for (const QString &line : openingLines(int(state.range(0))))
        splash.AddLine(line);
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QThread::msleep(16);
        state.ResumeTiming();
        splash.AddLine(QString("<b>Opening </b>late%1.bas").arg(next++));
    }
    state.counters["lines before"] = double(state.range(0));
}
BENCHMARK(BM_SplashLineShownAfter)->Arg(1'000)->Arg(10'000)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
