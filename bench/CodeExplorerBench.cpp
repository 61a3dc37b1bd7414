// Rebuilding the code explorer for a 100,000-line source: the lists alone (in source order and
// sorted), the whole rebuild of the form from an editor page (with every category collapsed and
// expanded), and, as the yardstick the one pass over the text replaces, the analyser asked line
// by line for each category.
#include "CodeEditor.h"
#include "language/CodeAnalyser.h"
#include "explorers/CodeExplorerDatabase.h"
#include "editor/EditorPage.h"
#include "explorers/CodeExplorer.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include <memory>
#include <random>

namespace {

constexpr int SourceLines = 100'000;

// Mostly statements and comments, with declarations of every kind spread through them.
const QStringList &source()
{
    static const QStringList lines = [] {
        const QStringList statements = {
            "    bIndex = bIndex + 1", "    HRSOut \"Value: \", Dec wCount, 13", "    If bIndex > 10 Then GoTo Loop1",
            "    DelayMS 100", "' ---- comment about the next block: caf\u00e9 ----", "    Toggle LED", "EndProc",
            "    Next", "    For bIndex = 0 To 15", "    abBuffer[bIndex] = ADIn 0", "", "    Select wCount",
            "    EndSelect", "    Case 1 : High PORTB.1", "    wCount = ReadSensor(0, 4) ' read it",
        };
        const QStringList declarations = {
            "Dim bVar%1 As Byte", "Dim wVar%1 As Word", "Dim abArr%1[16] As Byte", "Dim Pin%1 As PORTB.%2",
            "Dim tTable%1 As Code", "Symbol cConst%1 = %2", "Proc Proc%1(pA As Byte, pB As Word), Byte",
            "Label%1:", "Sub Sub%1", "$define FLAG%1", "Include \"lib%1.inc\"", "Declare Option%1 = %2",
        };
        std::mt19937 random(1);
        QStringList result{"Device = 18F452", "Declare Xtal = 20"};
        while (result.size() < SourceLines) {
            const uint32_t r = random() % 100;
            if (r < 12)
                result << declarations[int(random() % declarations.size())].arg(result.size()).arg(r % 8);
            else
                result << statements[int(random() % statements.size())];
        }
        return result;
    }();
    return lines;
}

const QStringList registers = {"PORTA", "PORTB", "TRISA", "TRISB", "ADCON0", "ADCON1", "INTCON", "STATUS"};

void BM_CodeExplorerBuildDatabase(benchmark::State &state)
{
    CodeExplorerDatabase db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.BuildDatabase("18F452", registers, source(), state.range(0) != 0));
    state.counters["items"] = double(db.L1CodeData().size());
    state.counters["lines"] = SourceLines;
}
BENCHMARK(BM_CodeExplorerBuildDatabase)
    ->ArgName("sorted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CodeExplorerUpdateExplorer(benchmark::State &state)
{
    EditorPage page;
    page.AdvMemo->LoadLines(source(), 4);
    CodeExplorer explorer;
    explorer.SetActiveEditorSource([&page] { return &page; });
    explorer.resize(300, 800);
    explorer.show();
    explorer.SetEnabledState(true);
    if (state.range(0))
        explorer.ExpandAll();
    for (auto _ : state) {
        explorer.UpdateExplorer();
        QApplication::processEvents();  // the tree lays out and paints the rows it shows
    }
    state.counters["lines"] = SourceLines;
}
BENCHMARK(BM_CodeExplorerUpdateExplorer)
    ->ArgName("expanded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyserLineByLine(benchmark::State &state)
{
    for (auto _ : state) {
        int found = 0;
        for (const QString &line : source()) {
            for (int c = caIncludes; c <= caData; ++c) {
                QString name;
                found += GetItems(line, TItemCategory(c), name) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = SourceLines;
}
BENCHMARK(BM_AnalyserLineByLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv, BuildCompiledExpressions); }
