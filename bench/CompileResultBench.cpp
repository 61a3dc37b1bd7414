// Reading a large failure result and the message lines a double-click reads: both stay linear
// in the size of what the compiler wrote.
#include "build/CompileResult.h"

#include <benchmark/benchmark.h>

namespace {

QStringList failureResult(int messages)
{
    QStringList lines{"ERRORS: " + QString::number(messages)};
    for (int i = 0; i < messages; ++i)
        lines << QString("Error Line [%1] Undefined symbol 'x%1'\tin file [/home/u/QMX/User/project/main.bas]").arg(i + 1);
    return lines;
}

void ReadFailureResult(benchmark::State &state)
{
    const QStringList lines = failureResult(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CompileResult::readLines(lines));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadFailureResult)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

void ParseLongMessageLine(benchmark::State &state)
{
    const QString line = "Error Line [" + QString(int(state.range(0)), '[') + "12]\t" + QString(int(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMessageLink(line));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseLongMessageLine)->RangeMultiplier(10)->Range(10, 1000000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
