// Opening and closing a 20,000-line source 30 times in the running main window: the resident size
// after each close against the size after the first. A closed page must leave nothing behind (its
// text, controls and timers), so the size stays where the first cycle left it.
#include "CodeEditor.h"
#include "editor/EditorPage.h"
#include "mainwindow/MainWindow.h"
#include "support/LargeSource.h"
#include "support/RunningProgram.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>

namespace {

constexpr int SourceLines = 20000;
constexpr int Cycles = 30;
constexpr double GrowthGoalMB = 10;

struct Program : RunningProgram {
    QString source = path("big.bas");

    Program() { writeLargeSource(source, SourceLines); }
    // Open the source, type into it (its change timer starts), close it without saving.
    void cycle()
    {
        MainWindow *w = main();
        w->OpenPage(source, false, hlTavrin, true);
        settle();
        w->ActiveEditor->AdvMemo->insert("' edited\r\n");
        settle();
        w->actClose->trigger();
        settle();
    }
};

void BM_OpenAndCloseLargePage(benchmark::State &state)
{
    Program program;
    measureGrowthOverRounds(state, Cycles, GrowthGoalMB, [&program] { program.cycle(); });
}
BENCHMARK(BM_OpenAndCloseLargePage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
