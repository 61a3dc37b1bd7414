// GetItems for every category over a generated 100,000-line source, with the JIT (as the program
// runs) and without it (the same patterns through the interpreter), in the same run.
#include "language/CodeAnalyser.h"
#include "editor/SourceItemCache.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <random>

namespace {

// A source that looks like real programs: mostly statements and comments, with declarations,
// procedures and labels spread through it.
QStringList generatedSource(int lineCount)
{
    static const QStringList statements = {
        "    bIndex = bIndex + 1", "    HRSOut \"Value: \", Dec wCount, 13", "    If bIndex > 10 Then GoTo Loop1",
        "    DelayMS 100", "' ---- comment about the next block ----", "    Toggle LED", "EndProc", "    Next",
        "    For bIndex = 0 To 15", "    abBuffer[bIndex] = ADIn 0", "", "    Select wCount", "    EndSelect",
        "    Case 1 : High PORTB.1", "    wCount = ReadSensor(0, 4) ' read it",
    };
    static const QStringList declarations = {
        "Dim bVar%1 As Byte", "Dim wVar%1 As Word", "Dim abArr%1[16] As Byte", "Dim Pin%1 As PORTB.%2",
        "Dim tTable%1 As Code", "Symbol cConst%1 = %2", "Proc Proc%1(pA As Byte, pB As Word), Byte", "Label%1:",
        "Sub Sub%1", "$define FLAG%1", "Include \"lib%1.inc\"", "Declare Option%1 = %2", "Dim sText%1 As String * 20",
    };
    std::mt19937 random(1);
    QStringList lines{"Device = 18F452", "Declare Xtal = 20"};
    while (lines.size() < lineCount) {
        const uint32_t r = random() % 100;
        if (r < 12)
            lines << declarations[int(random() % declarations.size())].arg(lines.size()).arg(r % 8);
        else
            lines << statements[int(random() % statements.size())];
    }
    return lines;
}

const QStringList &source()
{
    static const QStringList lines = generatedSource(100'000);
    return lines;
}

void allCategories(benchmark::State &state, CompiledExpression::Jit jit)
{
    const ItemExpressions expressions(jit);
    const QStringList &lines = source();
    qsizetype found = 0;
    for (auto _ : state) {
        // A list of its own each time, as after an edit: the text is joined and converted again.
        state.PauseTiming();
        const QStringList edited(lines.begin(), lines.end());
        state.ResumeTiming();
        for (int cat = 0; cat < ItemExpressions::kCount; ++cat)
            found += expressions.items(edited, TItemCategory(cat)).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = double(lines.size());
    state.counters["jit"] = expressions.expression(caDevice).usesJit() ? 1 : 0;
}

void BM_GetItemsAllCategoriesJit(benchmark::State &state) { allCategories(state, CompiledExpression::Jit::On); }
void BM_GetItemsAllCategoriesNoJit(benchmark::State &state) { allCategories(state, CompiledExpression::Jit::Off); }

BENCHMARK(BM_GetItemsAllCategoriesJit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetItemsAllCategoriesNoJit)->Unit(benchmark::kMillisecond);

// What a page load asks: its device and the ten categories of its keyword feed, in one pass.
void BM_ScanItemsPageLoadCategories(benchmark::State &state)
{
    BuildCompiledExpressions();
    const QStringList &lines = source();
    qsizetype found = 0;
    for (auto _ : state) {
        const TItemLists items = ScanItems(lines, {caDevice, caXtal, caDeclares, caVariables, caVarArry, caAliases,
                                                   caLabels, caSubs, caProcedures, caPreprocessor, caConstants});
        for (const QStringList &list : items)
            found += list.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ScanItemsPageLoadCategories)->Unit(benchmark::kMillisecond);

// What a page load now asks: every line's declarations, kept line by line for the page's feed
// and the code explorer, so that edits match only the lines they touch.
void BM_SourceItemsReset(benchmark::State &state)
{
    BuildCompiledExpressions();
    const QStringList &lines = source();
    for (auto _ : state) {
        SourceItemCache items;
        items.Reset(lines);
        benchmark::DoNotOptimize(items.LineCount());
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_SourceItemsReset)->Unit(benchmark::kMillisecond);

// The code explorer's way: the one-string form on every line, for its eleven categories.
void BM_GetItemsLineByLineElevenCategories(benchmark::State &state)
{
    BuildCompiledExpressions();
    const QStringList &lines = source();
    qsizetype found = 0;
    for (auto _ : state) {
        for (int cat = caIncludes; cat <= caData; ++cat)
            for (const QString &line : lines) {
                QString item;
                found += GetItems(line, TItemCategory(cat), item);
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_GetItemsLineByLineElevenCategories)->Unit(benchmark::kMillisecond);

}  // namespace


BENCHMARK_MAIN();
