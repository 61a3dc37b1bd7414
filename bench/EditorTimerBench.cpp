// One change-timer event of an editor page whose device comes from the last of a chain of include
// files, beside reading that include tree once. The timer keeps the include result until a file
// changes, so an event should cost about the page's own keyword feed, not the tree.
#include "CodeEditor.h"
#include "language/CodeAnalyser.h"
#include "editor/EditorPage.h"
#include "mainwindow/IDEPageServices.h"
#include "settings/Settings.h"
#include "language/IncludeFiles.h"
#include "RegistryStore.h"
#include "TextFile.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int SourceLines = 5000;
constexpr int IncludeDepth = 30;
constexpr int IncludeLines = 300;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<RegistryStore> store;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<IDEPageServices> services;
    QString source;

    Fixture()
    {
        for (int i = 0; i < IncludeDepth; ++i) {
            QByteArray text = i + 1 < IncludeDepth ? "Include \"inc" + QByteArray::number(i + 1) + ".inc\"\r\n"
                                                   : QByteArray("Device = 18F452\r\n");
            for (int line = 0; line < IncludeLines; ++line)
                text += "Dim v" + QByteArray::number(i) + "_" + QByteArray::number(line) + " As Byte\r\n";
            writeFile(dir.path() + "/inc" + QByteArray::number(i) + ".inc", text);
        }
        QByteArray text = "Include \"inc0.inc\"\r\n";
        for (int line = 1; line < SourceLines; ++line)
            text += "Proc Work" + QByteArray::number(line) + "(pA As Byte)\r\n";
        source = dir.path() + "/main.bas";
        writeFile(source, text);

        store = std::make_unique<RegistryStore>(dir.path() + "/user.reg");
        store->createKey(Settings::OwnTree);  // not a first start: no installation question
        settings = std::make_unique<Settings>(*store, ScreenMetrics{});
        AppPreferences prefs = settings->Preferences();
        prefs.UserLibPath = dir.path();
        prefs.CompilerPath = QString::fromUtf8(TAVRIN_FIXTURES) + "/compiler";
        settings->SetPreferences(prefs);
        IDESettings = settings.get();
        BuildCompiledExpressions();
        services = std::make_unique<IDEPageServices>(nullptr, nullptr);
        EditorPageServices::setInstance(services.get());
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_TimerEventWithCachedIncludes(benchmark::State &state)
{
    Fixture &f = fixture();
    EditorPage page;
    page.LoadFile(f.source);
    if (page.GetPageInfo().Device != "18F452")
        state.SkipWithError("the include chain did not give the device");
    for (auto _ : state)
        page.Timer1Timer();
    state.counters["includes"] = IncludeDepth;
}
BENCHMARK(BM_TimerEventWithCachedIncludes)->Unit(benchmark::kMillisecond)->UseRealTime();

// What every timer event would cost without the cache: the tree listed and read again.
void BM_IncludeTreeRead(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        QString device;
        for (const QString &include : f.services->GetIncludeFiles(f.source)) {
            device = f.services->GetDeviceItems(TextFile::loadLines(include));
            if (!device.isEmpty())
                break;
        }
        benchmark::DoNotOptimize(device);
    }
    state.counters["includes"] = IncludeDepth;
}
BENCHMARK(BM_IncludeTreeRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, {}, [] {
        EditorPageServices::setInstance(nullptr);
        IDESettings = nullptr;
    });
}
