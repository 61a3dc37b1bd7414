// Building the project manager's tree for large projects (sources, libraries, data and user
// files spread over many folders), through the real form: opening the project and removing one
// file, which rebuilds the tree. Twice the entries should cost about twice the time.
#include "project/ProjectManager.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>

namespace {

// The main source and then the entries spread over the four sections, written straight into
// the lines (adding them one by one would search the file for each).
ProjectDocument project(int entries)
{
    ProjectDocument file = ProjectDocument::Create("Big", "18F452", "18", "20");
    file.SetValue("Main", "/home/u/src/main.bas");
    const tFileCategory categories[] = {fcSources, fcLibraries, fcData, fcUser};
    const char *extensions[] = {".bas", ".inc", ".dat", ".txt"};
    QStringList sections[4] = {{"/home/u/src/main.bas"}};
    for (int i = 1; i < entries; ++i)
        sections[i % 4] << QString("/home/u/src/part%1/file%2%3").arg(i % 50).arg(i).arg(extensions[i % 4]);
    for (int kind = 0; kind < 4; ++kind) {
        const qsizetype start = file.Lines.indexOf(CatDelimiters(categories[kind]).CStr);
        for (qsizetype i = 0; i < sections[kind].size(); ++i)
            file.Lines.insert(start + 1 + i, sections[kind][i]);
    }
    return file;
}

void BM_ProjectTreeOpen(benchmark::State &state)
{
    const ProjectDocument file = project(int(state.range(0)));
    ProjectManager manager;
    for (auto _ : state) {
        manager.AssignProject("/home/u/src/Big.xvproj", file);
        benchmark::DoNotOptimize(manager.tvProjects->topLevelItemCount());
    }
    state.counters["entries"] = double(state.range(0));
}
BENCHMARK(BM_ProjectTreeOpen)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectTreeRemoveFile(benchmark::State &state)
{
    const ProjectDocument file = project(int(state.range(0)));
    const QString removed = file.Entries(fcLibraries).constFirst().Path;
    ProjectManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        manager.AssignProject("/home/u/src/Big.xvproj", file);
        state.ResumeTiming();
        manager.RemoveFile(removed);
        benchmark::DoNotOptimize(manager.tvProjects->topLevelItemCount());
    }
    state.counters["entries"] = double(state.range(0));
}
BENCHMARK(BM_ProjectTreeRemoveFile)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
