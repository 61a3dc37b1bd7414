// Opening and closing a 20,000-line source 30 times in the running main window: the resident size
// after each close against the size after the first. A closed page must leave nothing behind (its
// text, controls and timers), so the size stays where the first cycle left it.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "Prompter.h"
#include "mainwindow/MainWindow.h"
#include "RegistryStore.h"
#include "support/LargeSource.h"
#include "support/WidgetBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int SourceLines = 20000;
constexpr int Cycles = 30;
constexpr double GrowthGoalMB = 10;

// No one answers: every question is declined, every dialog cancelled.
class DecliningPrompter : public Prompter {
public:
    MsgButton message(MsgKind, const QString &, MsgButtons buttons, QWidget *) override
    {
        return buttons & mbNo ? mbNo : mbOK;
    }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QStringList openFileNames(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &, const SaveRefusal &) override
    {
        return {};
    }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool inputText(const QString &, const QString &, QString &) override { return false; }
};

double residentMB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds on the heap, whatever the allocator keeps in reserve.
double heapMB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The program as a user starts it: its own home and settings, the compiler's keyword database
// found through the older IDE's settings, so every page is coloured as it would be.
struct Program {
    QTemporaryDir home;
    QString source;
    DecliningPrompter prompter;
    std::unique_ptr<ApplicationForms> forms;

    Program()
    {
        for (const char *folder : {"home", "config", "wine"})
            QDir().mkpath(home.path() + "/" + folder);
        qputenv("HOME", (home.path() + "/home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("WINEPREFIX", (home.path() + "/wine").toUtf8());
        QFile reg(home.path() + "/wine/user.reg");
        reg.open(QIODevice::WriteOnly);
        reg.write("WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n\"Path\"=\"" TAVRIN_FIXTURES
                  "/compiler\"\n");
        reg.close();
        source = home.path() + "/big.bas";
        writeLargeSource(source, SourceLines);
        Prompter::setInstance(&prompter);
        RegistryStore::resetInstance();
        forms = std::make_unique<ApplicationForms>();
        forms->mainWindow()->show();
        settle();
    }
    ~Program()
    {
        forms.reset();
        RegistryStore::resetInstance();
        Prompter::setInstance(nullptr);
    }
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Open the source, type into it (its change timer starts), close it without saving.
    void cycle()
    {
        MainWindow *w = forms->mainWindow();
        w->OpenPage(source, false, hlTavrin, true);
        settle();
        w->ActiveEditor->AdvMemo->insert("' edited\r\n");
        settle();
        w->actClose->trigger();
        settle();
    }
};

void BM_OpenAndCloseLargePage(benchmark::State &state)
{
    Program program;
    double first = 0, last = 0, highest = 0, firstHeap = 0, lastHeap = 0;
    for (auto _ : state) {
        for (int i = 0; i < Cycles; ++i) {
            program.cycle();
            last = residentMB();
            lastHeap = heapMB();
            if (i == 0) {
                first = last;
                firstHeap = lastHeap;
            }
            highest = std::max(highest, last);
        }
    }
    state.counters["firstMB"] = first;
    state.counters["lastMB"] = last;
    state.counters["growthMB"] = last - first;
    state.counters["highestGrowthMB"] = highest - first;
    state.counters["heapGrowthMB"] = lastHeap - firstHeap;
    state.SetLabel(last - first <= GrowthGoalMB ? "within the 10 MB goal" : "OVER the 10 MB goal: closed pages keep memory");
}
BENCHMARK(BM_OpenAndCloseLargePage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
