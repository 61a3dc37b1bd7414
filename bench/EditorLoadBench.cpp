// Opening a 100,000-line source in an editor page, beside the cost of handing the same file's
// text to a bare QsciScintilla: the page's own work (decoding, line split, tab expansion, marks,
// reading the device and the words it colours) should stay a small multiple of what the control
// needs anyway.
#include "CodeEditor.h"
#include "editor/EditorPage.h"
#include "mainwindow/IDEPageServices.h"
#include "language/Styler.h"
#include "support/LargeSource.h"
#include "support/WidgetBenchmarks.h"

#include <Qsci/qsciscintilla.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

constexpr int SourceLines = 100000;

const QString &sourceFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + "/big.bas";
        writeLargeSource(file, SourceLines);
        return file;
    }();
    return path;
}

// The same source with ten bookmarks and twenty user folds kept beside it.
const QString &sourceFileWithMetaData()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + "/marked.bas";
        QFile::copy(sourceFile(), file);
        QFile meta(dir.path() + "/marked.mta");
        meta.open(QIODevice::WriteOnly);
        meta.write(";Meta Data File For - marked.bas\r\nActiveLine=50000\r\nMajor=1\r\nNotes=n\r\n[Bookmarks]\r\n");
        for (int i = 0; i < 10; ++i)
            meta.write(QByteArray::number(i * 9000 + 7) + "\r\n");
        meta.write("[CodeFolding]\r\n");
        for (int i = 0; i < 20; ++i)
            meta.write(QByteArray::number(i * 4000) + "\r\n" + QByteArray::number(i * 4000 + 3) + "\r\n");
        meta.write("[End]\r\n");
        return file;
    }();
    return path;
}

// As the program opens a page: with the shared styler, so that the page's lexer is attached and
// the words it found go into the styler's lists.
struct ColouringServices {
    ColouringServices()
        : styler(HighlightStyle{}, EditorPreferences{}, QStringLiteral(TAVRIN_FIXTURES) + "/database.mcd"),
          services(&styler, nullptr)
    {
        EditorPageServices::setInstance(&services);
    }
    ~ColouringServices() { EditorPageServices::setInstance(nullptr); }
    Styler styler;
    IDEPageServices services;
};

void BM_EditorPageLoadFile(benchmark::State &state)
{
    const QString file = state.range(0) ? sourceFileWithMetaData() : sourceFile();
    std::optional<ColouringServices> colouring;
    if (state.range(1))
        colouring.emplace();
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<EditorPage>();
        state.ResumeTiming();
        page->LoadFile(file);
        // What the page finishes right after the load (underlining web addresses) counts too.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(page->AdvMemo->LineCount());
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = SourceLines;
}
BENCHMARK(BM_EditorPageLoadFile)
    ->ArgNames({"withMetaData", "coloured"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_BareQsciScintillaSetText(benchmark::State &state)
{
    const QString file = sourceFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<QsciScintilla>();
        editor->setUtf8(true);
        state.ResumeTiming();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        editor->setText(QString::fromLatin1(f.readAll()));
        benchmark::DoNotOptimize(editor->lines());
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = SourceLines;
}
BENCHMARK(BM_BareQsciScintillaSetText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
