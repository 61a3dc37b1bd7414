// Building the library explorer's lists from a large generated library folder: the time the
// explorer takes on each showing and after Apply in its search paths dialog.
#include "language/CodeAnalyser.h"
#include "explorers/LibraryDatabase.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// `files` libraries of `lines` lines each, one procedure declaration in every twelfth line.
QString generatedFolder(QTemporaryDir &dir, int files, int lines)
{
    for (int f = 0; f < files; ++f) {
        QByteArray text = "' Library " + QByteArray::number(f) + "\r\n";
        for (int l = 0; l < lines; ++l) {
            if (l % 12 == 0)
                text += "Proc Routine" + QByteArray::number(l) + "(pA As Byte, pB As Word), Byte\r\n";
            else if (l % 12 == 11)
                text += "EndProc\r\n";
            else
                text += "    bIndex = bIndex + 1 ' step through the buffer\r\n";
        }
        QFile file(dir.path() + QString("/lib%1.inc").arg(f, 5, 10, QChar('0')));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    return dir.path();
}

void BM_BuildDatabase(benchmark::State &state)
{
    BuildCompiledExpressions();
    QTemporaryDir dir;
    const QString folder = generatedFolder(dir, int(state.range(0)), 300);
    LibraryDatabase db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.BuildDatabase({folder}));
    state.counters["procedures"] = double(db.LibProcData().size());
}
BENCHMARK(BM_BuildDatabase)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
