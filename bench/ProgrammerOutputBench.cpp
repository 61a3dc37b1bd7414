// A programmer tool that prints 100,000 lines, run by the Program command into the shown output
// list: from Program to "Ready" well under a second, however long the tool's output.
#include "build/BuildCommands.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"
#include "support/WidgetBenchmarks.h"
#include "TestBuildHost.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

void BM_ProgrammerOutput(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QTemporaryDir dir;
    auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.path() + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QString tool =
        write("printing-tool", "#!/bin/sh\nseq -f 'Programming row %.0f ... verified' 1 " + QByteArray::number(lines) + "\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
    write("p.hex", ":00000001FF\r\n");

    TestBuildHost host;
    host.addPage(dir.path() + "/p.bas", "Device 18F4550\r\n");
    MessagesPane messages;
    VersionPane version;
    BuildCommands build(host, messages, version);
    messages.resize(1000, 200);  // the bottom dock's size
    messages.show();

    ProgrammerTool programmer;
    programmer.DisplayName = "Printing";
    programmer.FileName = tool;
    programmer.ParamString = "$long-hex-filename$";
    for (auto _ : state) {
        messages.Clear();
        build.actProgramExecute(programmer);
    }
    // The "Programming" line, the tool's lines and "Ready".
    if (messages.lbMessages->count() != lines + 2)
        state.SkipWithError("the output list does not hold every line");
    state.counters["lines"] = messages.lbMessages->count();
}
BENCHMARK(BM_ProgrammerOutput)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
