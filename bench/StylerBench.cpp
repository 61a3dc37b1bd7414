// Colouring and folding cost of the BASIC lexer on a large generated source.
#include "language/BasicLexer.h"
#include "language/Styler.h"
#include "support/WidgetBenchmarks.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <benchmark/benchmark.h>

using Sci = QsciScintillaBase;

namespace {

QString generatedSource(int lines)
{
    static const char *const block[] = {
        "' Blink a LED and report over the serial port",
        "Proc Blink(pCount As Byte)",
        "    Dim bIndex As Byte",
        "    For bIndex = 0 To pCount",
        "        If PORTB.0 = 1 Then",
        "            High LED : DelayMS 500",
        "        Else",
        "            Low LED : DelayUS 250 (* short *)",
        "        EndIf",
        "        HSerOut [\"Count \", Dec bIndex, 13]",
        "    Next",
        "    While TRISB <> $FF",
        "        TRISB = TRISB + %0001 ' shift",
        "    Wend",
        "EndProc",
        "Symbol LED = PORTB.1",
    };
    const int blockSize = int(std::size(block));
    QString text;
    text.reserve(lines * 32);
    for (int i = 0; i < lines; ++i)
        text += QLatin1String(block[i % blockSize]) + '\n';
    return text;
}

struct Fixture {
    Fixture()
        : styler(HighlightStyle{}, EditorPreferences{}, QStringLiteral(TAVRIN_FIXTURES) + "/database.mcd"),
          source(generatedSource(100000))
    {
        styler.SetWords(hiSFR, {"PORTB", "TRISB"});
        styler.SetWords(hiSymbol, {"LED"});
        editor.setLexer(new BasicLexer(styler, &editor));
        editor.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    }
    Styler styler;
    QsciScintilla editor;
    QString source;
};

// A freshly loaded 100,000-line source styled and folded from top to bottom.
void BM_ColourAndFoldWholeSource(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.editor.setText(f.source);
        state.ResumeTiming();
        f.editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    }
    state.counters["lines"] = double(f.editor.lines());
}
BENCHMARK(BM_ColourAndFoldWholeSource)->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the middle of the source, then a screenful styled as drawing would. Most of
// this is QScintilla's own cost of an insertion into a large document, lexer or not.
void BM_EditInTheMiddle(benchmark::State &state)
{
    Fixture f;
    f.editor.setText(f.source);
    f.editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const long screenEnd = f.editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 50060UL);
    for (auto _ : state) {
        f.editor.insertAt(QStringLiteral("x"), 50000, 4);
        f.editor.SendScintilla(Sci::SCI_COLOURISE, f.editor.SendScintilla(Sci::SCI_GETENDSTYLED), screenEnd);
    }
}
BENCHMARK(BM_EditInTheMiddle)->Unit(benchmark::kMicrosecond);

// The lexer's own share of a keystroke: a screenful restyled from the edited line's predecessor.
void BM_RestyleScreenAfterEdit(benchmark::State &state)
{
    Fixture f;
    f.editor.setText(f.source);
    f.editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const long edited = f.editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 50000UL) + 4;
    const long screenEnd = f.editor.SendScintilla(Sci::SCI_POSITIONFROMLINE, 50060UL);
    for (auto _ : state) {
        f.editor.SendScintilla(Sci::SCI_STARTSTYLING, static_cast<unsigned long>(edited), 0x1fL);
        f.editor.SendScintilla(Sci::SCI_COLOURISE, edited, screenEnd);
    }
}
BENCHMARK(BM_RestyleScreenAfterEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
