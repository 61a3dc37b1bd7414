// Reading a settings file whose keys crowd under one parent, as a Wine prefix's user.reg can:
// the time must grow with the number of keys, not with its square.
#include "RegistryFile.h"

#include <benchmark/benchmark.h>

namespace {

// Keys "Software\\Wide\\Key<n>", each with a text and a number, in Wine's syntax.
QByteArray wideRegistry(int keys)
{
    QByteArray text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-1000\n";
    for (int n = 0; n < keys; ++n) {
        const QByteArray number = QByteArray::number(n);
        text += "\n[Software\\\\Wide\\\\Key" + number + "] 1700000000\n#time=1da0a0b0c0d0e11\n";
        text += "\"Name\"=\"Value " + number + "\"\n\"Count\"=dword:" + QByteArray::number(n, 16).rightJustified(8, '0') + "\n";
    }
    return text;
}

void BM_ReadKeysUnderOneParent(benchmark::State &state)
{
    const QByteArray bytes = wideRegistry(int(state.range(0)));
    for (auto _ : state) {
        RegistryFile::Tree tree;
        QString error;
        if (!RegistryFile::parse(bytes, tree, &error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(tree);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadKeysUnderOneParent)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
