// A reopen list of 500 and of 5,000 real files, opened by the start of the running main window,
// then all closed by Close All. Each page should cost the same however many are open: the time per
// page opened and per page closed at 5,000 pages stays within 1.5 times that at 500 (the label of
// the larger count gives the ratios). The opening time is that of the start less the start of
// the same program with an empty list. Beside the time on the clock, the processor time: closing
// writes each page's metadata file, and a busy disk shows on the clock only.
#include "RegistryStore.h"
#include "mainwindow/MainWindow.h"
#include "settings/Settings.h"
#include "support/LargeSource.h"
#include "support/RunningProgram.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <map>

namespace {

constexpr int SourceLines = 40;
constexpr double RatioGoal = 1.5;

// Seconds on the clock and of the processor since made.
struct Stopwatch {
    QElapsedTimer clock;
    double processorStart = processorSeconds();
    Stopwatch() { clock.start(); }
    static double processorSeconds()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    struct Times {
        double wall, processor;
        Times operator-(const Times &other) const { return {wall - other.wall, processor - other.processor}; }
    };
    Times elapsed() const { return {double(clock.nsecsElapsed()) / 1e9, processorSeconds() - processorStart}; }
};

struct Program : RunningProgram {
    QStringList files;

    explicit Program(int count)
    {
        QDir().mkpath(path("sources"));
        for (int i = 0; i < count; ++i) {
            files << path(QString("sources/page%1.bas").arg(i));
            writeLargeSource(files.last(), SourceLines);
        }
        main()->close();  // the settings of a returning user, saved at shutdown
        settle();
    }

    // Starts the program again with `reopen` as its reopen list, as the last run left it;
    // the time until the window has settled.
    Stopwatch::Times start(const QStringList &reopen)
    {
        forms.reset();
        RegistryStore &store = RegistryStore::instance();
        const QString key = Settings::OwnTree + "\\FileItems";
        store.createKey(key);
        store.clearValues(key);
        for (int i = 0; i < reopen.size(); ++i)
            store.writeString(key, "F" + QString::number(i), reopen[i]);
        store.flush();
        RegistryStore::resetInstance();
        const Stopwatch watch;
        forms = std::make_unique<ApplicationForms>();
        main()->show();
        settle();
        return watch.elapsed();
    }

    Stopwatch::Times closeAll()
    {
        const Stopwatch watch;
        main()->ActCloseAll->trigger();
        settle();
        return watch.elapsed();
    }
};

struct PerPage {
    Stopwatch::Times open{}, close{};  // milliseconds
};
std::map<int, PerPage> perPageByCount;  // to compare the larger counts with the smallest

void BM_ReopenAndCloseAll(benchmark::State &state)
{
    const int count = int(state.range(0));
    Program program(count);
    PerPage perPage;
    for (auto _ : state) {
        const Stopwatch::Times empty = program.start({});
        const Stopwatch::Times opening = program.start(program.files) - empty;
        if (program.main()->PageCount() < count)
            state.SkipWithError("the reopen list did not open every file");
        const Stopwatch::Times closing = program.closeAll();
        if (program.main()->PageCount() != 0)
            state.SkipWithError("Close All left pages open");
        state.SetIterationTime(opening.wall + closing.wall);
        const auto perPageMs = [count](Stopwatch::Times t) {
            return Stopwatch::Times{t.wall * 1000 / count, t.processor * 1000 / count};
        };
        perPage = {perPageMs(opening), perPageMs(closing)};
    }
    state.counters["open ms/page"] = perPage.open.wall;
    state.counters["close ms/page"] = perPage.close.wall;
    state.counters["open cpu ms/page"] = perPage.open.processor;
    state.counters["close cpu ms/page"] = perPage.close.processor;
    perPageByCount[count] = perPage;
    const auto &[fewest, few] = *perPageByCount.begin();
    if (fewest < count) {
        const double ratios[] = {perPage.open.wall / few.open.wall, perPage.close.wall / few.close.wall,
                                 perPage.open.processor / few.open.processor,
                                 perPage.close.processor / few.close.processor};
        const bool within = std::all_of(std::begin(ratios), std::end(ratios), [](double r) { return r <= RatioGoal; });
        state.SetLabel(QString("per page x%1 opening, x%2 closing the cost at %3 pages (processor x%4, x%5): %6")
                           .arg(ratios[0], 0, 'f', 2)
                           .arg(ratios[1], 0, 'f', 2)
                           .arg(fewest)
                           .arg(ratios[2], 0, 'f', 2)
                           .arg(ratios[3], 0, 'f', 2)
                           .arg(within ? "within the goal of x1.5" : "OVER the goal of x1.5")
                           .toStdString());
    }
}
BENCHMARK(BM_ReopenAndCloseAll)->Arg(500)->Arg(5'000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
