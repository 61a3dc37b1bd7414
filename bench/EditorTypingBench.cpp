// Typing in a 100,000-line source in the program's own window: what one keystroke costs until
// the window has taken it (the edit, the page's and the main window's handlers, the repaint),
// and what one event of the page's one-second change timer costs (the device declaration, the
// words fed to the styler, the code explorer rebuilt, the repaint), typing in a statement and
// typing in the name of a declaration (which changes the words the styler colours).
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "explorers/CodeExplorer.h"
#include "mainwindow/MainWindow.h"
#include "RegistryStore.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <random>

namespace {

constexpr int SourceLines = 100'000;
constexpr int TypingLine = SourceLines / 2;

// A program of 100,000 lines as people write them: declarations between procedures whose
// blocks are closed (For ... Next, If ... EndIf, Select ... EndSelect), comments among them.
// The line typed in is a statement or a declaration in the middle.
QByteArray sourceText()
{
    std::mt19937 random(1);
    QByteArray text = "Device = 18F452\r\nDeclare Xtal = 20\r\nInclude \"lib.inc\"\r\n";
    int lines = 3;
    auto add = [&](const QByteArray &line) {
        text += line + "\r\n";
        ++lines;
    };
    const QList<QByteArray> declarations = {
        "Dim bVar%1 As Byte", "Dim wVar%1 As Word", "Dim abArr%1[16] As Byte", "Dim Pin%1 As PORTB.1",
        "Dim tTable%1 As Code", "Symbol cConst%1 = 5", "$define FLAG%1", "Declare Option%1 = 1",
    };
    while (lines < SourceLines) {
        if (lines >= TypingLine && lines < TypingLine + 40 && !text.contains("wTyped")) {
            add("Dim wTyped As Word");
            add("Proc Typed()");
            add("    DelayMS 100");
            add("EndProc");
            continue;
        }
        for (int d = int(random() % 4); d >= 0; --d)
            add(QByteArray(declarations[int(random() % declarations.size())]).replace("%1", QByteArray::number(lines)));
        const QByteArray n = QByteArray::number(lines);
        add("' ---- " + n + ": reads the sensor and reports it ----");
        add("Proc Work" + n + "(pA As Byte, pB As Word), Byte");
        add("    For bIndex = 0 To 15");
        add("        abBuffer[bIndex] = ADIn 0");
        add("        If bIndex > 10 Then");
        add("            HRSOut \"Value: \", Dec wCount, 13");
        add("        EndIf");
        add("    Next");
        add("Loop" + n + ":");
        add("    Select wCount");
        add("        Case 1 : High PORTB.1");
        add("        Case 2 : Low PORTB.1");
        add("    EndSelect");
        add("    wCount = ReadSensor(0, 4) ' read it");
        add("    If bIndex > 10 Then GoTo Loop" + n);
        add("    DelayMS 100");
        add("EndProc");
        if (random() % 4 == 0) {
            add("Sub Sub" + n);
            add("    Toggle LED");
            add("EndSub");
        }
        add("");
    }
    return text;
}

// The program as a returning user starts it, with the source open in a page.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<ApplicationForms> forms;
    EditorPage *page = nullptr;

    Program()
    {
        for (const char *folder : {"home", "config/TavrinStudio", "wine"})
            QDir(dir.path()).mkpath(folder);
        qputenv("HOME", (dir.path() + "/home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
        qputenv("WINEPREFIX", (dir.path() + "/wine").toUtf8());
        QFile stored(QStringLiteral(TAVRIN_FIXTURES) + "/settings/first-save.reg");
        stored.open(QIODevice::ReadOnly);
        QByteArray settings = stored.readAll().replace("@ROOT@", dir.path().toUtf8());
        // The compiler folder of the tests, with its device files and keyword database beside it.
        settings.replace(QByteArray("\"Path\"=\"") + dir.path().toUtf8() + "/wine/drive_c/Program Files (x86)/TavrinIDE/QMX\"",
                         "\"Path\"=\"" TAVRIN_FIXTURES "/compiler\"");
        QFile reg(dir.path() + "/config/TavrinStudio/user.reg");
        reg.open(QIODevice::WriteOnly);
        reg.write(settings);
        reg.close();
        QFile source(dir.path() + "/big.bas");
        source.open(QIODevice::WriteOnly);
        source.write(sourceText());
        source.close();

        RegistryStore::resetInstance();
        forms = std::make_unique<ApplicationForms>();
        MainWindow *main = forms->mainWindow();
        main->resize(1280, 900);
        main->show();
        main->OpenPage(source.fileName(), false, hlTavrin, true);
        page = main->ActiveEditor;
        settle();
    }
    ~Program()
    {
        forms.reset();
        RegistryStore::resetInstance();
    }

    // Everything the window has to do, but the timer's event.
    void settle() const
    {
        QApplication::processEvents();
        page->Timer1->stop();
    }
    void key(int code, const QString &text) const
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(page->AdvMemo, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(page->AdvMemo, &release);
    }
    void typeOrTakeBack(int keystroke) const
    {
        if (keystroke % 2)
            key(Qt::Key_Backspace, QString());
        else
            key(Qt::Key_X, "x");
    }
    // Caret at the end of the statement, or inside the declared name.
    void placeCaret(bool inDeclaration) const
    {
        const int declaration = int(page->AdvMemo->Lines().indexOf("Dim wTyped As Word"));
        page->AdvMemo->setCursorPosition(inDeclaration ? declaration : declaration + 2, inDeclaration ? 9 : 15);
        settle();
    }
};

std::unique_ptr<Program> running;

Program &program()
{
    if (!running)
        running = std::make_unique<Program>();
    return *running;
}

// One keystroke an iteration: a character typed, then taken back.
void BM_Keystroke(benchmark::State &state)
{
    Program &p = program();
    p.placeCaret(state.range(0) != 0);
    int typed = 0;
    for (auto _ : state) {
        p.typeOrTakeBack(typed++);
        p.settle();
    }
    state.counters["lines"] = p.page->AdvMemo->LineCount();
}
BENCHMARK(BM_Keystroke)->ArgName("inDeclaration")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One event of the change timer after a keystroke, with the code explorer showing.
void BM_TimerEventAfterKeystroke(benchmark::State &state)
{
    Program &p = program();
    p.placeCaret(state.range(0) != 0);
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.typeOrTakeBack(typed++);
        p.settle();
        state.ResumeTiming();
        p.page->Timer1Timer();
        QApplication::processEvents();
    }
    state.counters["lines"] = p.page->AdvMemo->LineCount();
}
BENCHMARK(BM_TimerEventAfterKeystroke)
    ->ArgName("inDeclaration")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, {}, [] { running.reset(); });
}
