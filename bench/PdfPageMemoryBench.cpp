// Opening a 1,200-page manual in the running main window, searching all of it in the PDF
// explorer and closing its page, ten times: the resident size after each round against the size
// after the first. A closed PDF page gives back its document, its rendered pages and the hits of
// its search, so the size stays where the first round left it.
#include "LongManual.h"
#include "mainwindow/MainWindow.h"
#include "pages/PdfExplorer.h"
#include "pages/PdfTextSearch.h"
#include "support/RunningProgram.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QEventLoop>

namespace {

constexpr int Pages = 1200;
constexpr int LinesPerPage = 30;
constexpr int Rounds = 10;
constexpr double GrowthGoalMB = 5;

struct Program : RunningProgram {
    QString manual = path("long manual.pdf");

    Program() { writeLongManual(manual, Pages, LinesPerPage); }
    // Open the manual, search it whole for a word on every line, close its page.
    int round()
    {
        MainWindow *w = main();
        w->OpenPage(manual, false, hlTavrin, true);
        settle();
        QEventLoop loop;
        QObject::connect(fmPDFExplorer->SearchResults, &PdfTextSearch::Finished, &loop, &QEventLoop::quit);
        fmPDFExplorer->Search("register");
        loop.exec();
        const int hits = fmPDFExplorer->SearchResults->rowCount();
        w->actClose->trigger();
        settle();
        return hits;
    }
};

void BM_OpenSearchAndCloseLargePdf(benchmark::State &state)
{
    Program program;
    int hits = 0;
    measureGrowthOverRounds(state, Rounds, GrowthGoalMB, [&] { hits = program.round(); });
    state.counters["pages"] = Pages;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_OpenSearchAndCloseLargePdf)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
