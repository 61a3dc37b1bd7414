// Find and replace on a large source, in a source editor as a BASIC page sets it up (colouring,
// folding, change marks): Replace All over 100,000 matches, its Undo and Redo, the Undo of a
// command that edits every line, and Find Next marking every match of a 100,000-line source. Each should take time in proportion to the text,
// well under a second.
#include "CodeEditor.h"
#include "editor/FindDialogs.h"
#include "language/BasicLexer.h"
#include "language/Styler.h"
#include "support/WidgetBenchmarks.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// One "count" on every line; some lines carry letters outside ASCII before and after it, so
// positions in the control (UTF-8 bytes) and in the text (characters) part ways.
QStringList generatedSource(int count)
{
    static const char16_t *const block[] = {
        u"Proc Tally(count As Byte)",
        u"    Dim bIndex As Byte ' Zähler für count",
        u"    For bIndex = 0 To count",
        u"        If PORTB.0 = 1 Then HSerOut [\"Grüße \", Dec count, 13]",
        u"    Next ' count done",
        u"EndProc ' count",
    };
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QString::fromUtf16(block[i % std::size(block)]);
    return lines;
}

struct Fixture {
    explicit Fixture(int lines)
        : styler(HighlightStyle{}, EditorPreferences{}, QStringLiteral(TAVRIN_FIXTURES) + "/database.mcd"),
          source(generatedSource(lines))
    {
        styler.SetWords(hiSFR, {"PORTB"});
        memo.AttachLexer(new BasicLexer(styler, &memo));
        memo.SetCodeFolding(true);
        memo.SetShowModifications(true);
    }
    void load() { memo.LoadLines(source, 4); }

    Styler styler;
    CodeEditor memo;
    QStringList source;
};

void BM_ReplaceAll(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Fixture f(lines);
    ReplaceTextDialog dialog;
    dialog.SetMemo(&f.memo);
    dialog.SetFindText(QStringLiteral("count"));
    dialog.SetReplaceText(QStringLiteral("total"));
    for (auto _ : state) {
        state.PauseTiming();
        f.load();
        state.ResumeTiming();
        if (dialog.ReplaceAll() != lines)
            state.SkipWithError("not every match was replaced");
    }
    state.counters["matches"] = lines;
}
// Ten times the matches should take about ten times as long.
BENCHMARK(BM_ReplaceAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replace All of every "count" in a source of `lines` lines, ready to be undone.
void replaceEveryCount(Fixture &f, int lines, benchmark::State &state)
{
    f.load();
    ReplaceTextDialog dialog;
    dialog.SetMemo(&f.memo);
    dialog.SetFindText(QStringLiteral("count"));
    dialog.SetReplaceText(QStringLiteral("total"));
    if (dialog.ReplaceAll() != lines)
        state.SkipWithError("not every match was replaced");
}

void BM_UndoReplaceAll(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Fixture f(lines);
    for (auto _ : state) {
        state.PauseTiming();
        replaceEveryCount(f, lines, state);
        state.ResumeTiming();
        f.memo.undo();
    }
    if (f.memo.Lines() != f.source)
        state.SkipWithError("undo did not bring the text back");
    state.counters["matches"] = lines;
}
BENCHMARK(BM_UndoReplaceAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedoReplaceAll(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Fixture f(lines);
    QStringList replaced;
    for (auto _ : state) {
        state.PauseTiming();
        replaceEveryCount(f, lines, state);
        replaced = f.memo.Lines();
        f.memo.undo();
        state.ResumeTiming();
        f.memo.redo();
    }
    if (f.memo.Lines() != replaced)
        state.SkipWithError("redo did not bring the replacements back");
    state.counters["matches"] = lines;
}
BENCHMARK(BM_RedoReplaceAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A command that edits whole lines (Block Comment over the whole source) changes each line in
// place, so its undo takes back as many small edits as there are lines: as quick as Replace All's.
void BM_UndoCommentEveryLine(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Fixture f(lines);
    QStringList commented;
    for (const QString &line : f.source)
        commented << "'" + line;
    for (auto _ : state) {
        state.PauseTiming();
        f.load();
        f.memo.SetLineTexts(0, commented);
        state.ResumeTiming();
        f.memo.undo();
    }
    if (f.memo.Lines() != f.source)
        state.SkipWithError("undo did not bring the text back");
    state.counters["lines"] = lines;
}
BENCHMARK(BM_UndoCommentEveryLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindNextMarksEveryMatch(benchmark::State &state)
{
    const int lines = int(state.range(0));
    Fixture f(lines);
    f.load();
    FindTextDialog dialog;
    dialog.SetMemo(&f.memo);
    dialog.SetFindText(QStringLiteral("count"));
    for (auto _ : state) {
        f.memo.setCursorPosition(0, 0);
        if (!dialog.FindNext())
            state.SkipWithError("nothing found");
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_FindNextMarksEveryMatch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
