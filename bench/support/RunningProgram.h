#pragma once
// The program as a user starts it, for the benchmarks that measure what a page leaves behind once
// closed: its own home and settings, the compiler found through the older IDE's settings (so
// every page is coloured as it would be), the main window shown, and nobody answering questions.
#include "mainwindow/ApplicationForms.h"
#include "mainwindow/MainWindow.h"
#include "Prompter.h"
#include "RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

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

inline double residentMB()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds on the heap, whatever the allocator keeps in reserve.
inline double heapMB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

struct RunningProgram {
    QTemporaryDir home;
    DecliningPrompter prompter;
    std::unique_ptr<ApplicationForms> forms;

    RunningProgram()
    {
        for (const char *folder : {"home", "config", "wine", "cache"})
            QDir().mkpath(home.path() + "/" + folder);
        qputenv("HOME", (home.path() + "/home").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
        qputenv("WINEPREFIX", (home.path() + "/wine").toUtf8());
        QFile reg(home.path() + "/wine/user.reg");
        reg.open(QIODevice::WriteOnly);
        reg.write("WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n\"Path\"=\"" TAVRIN_FIXTURES
                  "/compiler\"\n");
        reg.close();
        Prompter::setInstance(&prompter);
        RegistryStore::resetInstance();
        forms = std::make_unique<ApplicationForms>();
        forms->mainWindow()->show();
        settle();
    }
    ~RunningProgram()
    {
        forms.reset();
        RegistryStore::resetInstance();
        Prompter::setInstance(nullptr);
    }
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    MainWindow *main() const { return forms->mainWindow(); }
    QString path(const QString &name) const { return home.path() + "/" + name; }

    // Lets the window catch up: posted events, and objects waiting to be deleted.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// Runs `round` `rounds` times in each benchmark iteration and reports the resident and heap size
// after the last round against the size after the first: a round that gives back what it takes
// leaves them where the first round left them. The label says whether the growth is within `goalMB`.
template <typename Round>
void measureGrowthOverRounds(benchmark::State &state, int rounds, double goalMB, Round round)
{
    double first = 0, last = 0, highest = 0, firstHeap = 0, lastHeap = 0;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            round();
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
    state.SetLabel(last - first <= goalMB ? "within the goal of " + std::to_string(int(goalMB)) + " MB"
                                          : "OVER the goal of " + std::to_string(int(goalMB)) + " MB: closed pages keep memory");
}
