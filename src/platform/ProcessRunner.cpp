#include "ProcessRunner.h"

#include "TextFile.h"
#include "WinPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <utility>

#include <signal.h>
#include <unistd.h>

ShellStateCounter ShellState;

namespace ProcessRunner {

bool isWindowsProgram(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

QString pathForProgram(const QString &nativePath, bool throughWine)
{
    return throughWine ? WinPaths::toWine(nativePath) : nativePath;
}

ProgramCommand commandFor(const QString &program, const QStringList &arguments)
{
    // Say in the user's terms why a named program cannot run, rather than the system call's.
    if (program.contains('/')) {
        const QFileInfo file(program);
        if (!file.exists())
            return {program, arguments, program + " does not exist"};
        if (file.isDir())
            return {program, arguments, program + " is a folder, not a program"};
    }
    if (!isWindowsProgram(program)) {
        if (program.contains('/') && !QFileInfo(program).isExecutable())
            return {program, arguments, program + " is not marked as a program that may be run"};
        return {program, arguments, {}};
    }
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty())
        return {program, arguments, "wine was not found on PATH to run a Windows program"};
    return {wine, QStringList{program} + arguments, {}};
}

QStringList splitParameters(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;  // the open quote, or null
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

QString expandMacros(const QString &argument, const MacroValues &values)
{
    const std::pair<QString, const QString *> macros[] = {
        {QStringLiteral("$hex-filename$"), &values.hexFilename},
        {QStringLiteral("$long-hex-filename$"), &values.longHexFilename},
        {QStringLiteral("$target-device$"), &values.targetDevice},
    };
    QString out;
    qsizetype i = 0;
    while (i < argument.size()) {
        bool replaced = false;
        if (argument[i] == '$') {
            for (const auto &[name, value] : macros) {
                if (QStringView(argument).mid(i).startsWith(name)) {
                    out += *value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += argument[i++];
    }
    return out;
}

QStringList programmerArguments(const QString &paramTemplate, const MacroValues &values)
{
    QStringList args;
    for (const QString &word : splitParameters(paramTemplate))
        args << expandMacros(word, values);
    return args;
}

}  // namespace ProcessRunner

namespace {

// A program being waited for.
struct Running {
    QProcess *process = nullptr;
    QString program;
    bool ended = false;
};
QList<Running *> running;                       // innermost last
QList<std::function<void()>> afterOutermostWait;  // EndRunningPrograms' followers

// Keeps the nesting count and the list of programs right however the wait ends; the end of the
// outermost wait lets EndRunningPrograms' followers run.
class RunningScope {
public:
    RunningScope(const QString &program, Running &run)
    {
        ++ShellState.Depth;
        ShellState.ExtAppActive = true;
        ShellState.AppName = program;
        running.append(&run);
    }
    ~RunningScope()
    {
        running.removeLast();
        --ShellState.Depth;
        ShellState.ExtAppActive = ShellState.Depth > 0;
        // The shutdown names what it waits for: the program still running, not the one just ended.
        if (!running.isEmpty())
            ShellState.AppName = running.last()->program;
        if (ShellState.Depth == 0)
            for (const auto &follow : std::exchange(afterOutermostWait, {}))
                follow();
    }
};

void forwardToStderr(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Cuts what a program prints into lines as they complete, and hands them on in batches: the
// first lines at once, then whatever arrived meanwhile, at most every OutputBatchMs. However
// fast the program prints, the window's work (adding the lines, scrolling) stays in step with
// its output, and the program is read at once instead of waiting for the window.
class OutputLines {
public:
    explicit OutputLines(const TOutputLines &sink) : sink(sink)
    {
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, &later, [this] { deliver(); });
    }

    void feed(const QByteArray &bytes)
    {
        pending += bytes;
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            ready << decoded(pending.mid(start, end - start));
            start = end + 1;
        }
        pending.remove(0, start);
        // A program printing without line ends must not grow the buffer without bound.
        if (pending.size() > MaxLine)
            ready << decoded(std::exchange(pending, {}));
        if (!ready.isEmpty() && !later.isActive()) {
            const qint64 since = lastBatch.isValid() ? lastBatch.elapsed() : OutputBatchMs;
            if (since >= OutputBatchMs)
                deliver();
            else
                later.start(int(OutputBatchMs - since));
        }
    }
    // The program has ended: the rest goes now, a last line without its line end too.
    void finish()
    {
        if (!pending.isEmpty())
            ready << decoded(std::exchange(pending, {}));
        deliver();
    }

private:
    static constexpr qsizetype MaxLine = 64 * 1024;

    static QString decoded(QByteArray line)
    {
        while (line.endsWith('\r'))
            line.chop(1);
        // A carriage return starts the line again: what a terminal would leave showing.
        return TextFile::decode(line.mid(line.lastIndexOf('\r') + 1));
    }
    void deliver()
    {
        later.stop();
        if (ready.isEmpty())
            return;
        sink(std::exchange(ready, {}));
        lastBatch.start();
    }

    const TOutputLines &sink;
    QByteArray pending;
    QStringList ready;
    QTimer later;
    QElapsedTimer lastBatch;
};

// A program runs in a process group of its own, which it leads, so that ending it also ends what
// it started.
void runInItsOwnGroup(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

// Whether a process of the group still runs. One that has ended but is not yet reaped by its
// new parent (which may take the system a second) does nothing any more, and does not count.
bool groupRuns(pid_t group)
{
    if (::kill(-group, 0) != 0)
        return false;
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (pid.toInt() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // After the name in parentheses: state, parent, group.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toInt() == group && fields[0] != "Z" && fields[0] != "X")
            return true;
    }
    return false;
}

// Waits, briefly, until no process of the group runs: what the leader started can outlive it
// for a moment after the kill.
void waitUntilGroupGone(pid_t group)
{
    QElapsedTimer waited;
    waited.start();
    while (groupRuns(group) && waited.elapsed() < 1000)
        QThread::msleep(5);
}

// Ends running programs with what they started: their groups are asked to stop, and whatever is
// left of a group a moment later (a program that would not stop, or what it started) is killed.
void endProgramGroups(const QList<QProcess *> &programs)
{
    QList<pid_t> groups;
    for (QProcess *program : programs) {
        groups << pid_t(program->processId());
        if (groups.last() > 0)
            ::kill(-groups.last(), SIGTERM);
    }
    for (qsizetype i = 0; i < programs.size(); ++i) {
        programs[i]->waitForFinished(2000);
        if (groups[i] > 0)
            ::kill(-groups[i], SIGKILL);
        programs[i]->waitForFinished(2000);
    }
    for (const pid_t group : groups)
        if (group > 0)
            waitUntilGroupGone(group);
}

}  // namespace

RunResult DoExecuteModal(const QString &program, const QStringList &arguments, const TOutputLines &output)
{
    const ProgramCommand command = ProcessRunner::commandFor(program, arguments);
    if (!command.error.isEmpty())
        return {false, command.error};

    QProcess process;
    runInItsOwnGroup(process);
    process.setStandardInputFile(QProcess::nullDevice());
    OutputLines lines(output);
    if (output) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [&] { lines.feed(process.readAllStandardOutput()); });
    } else {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                         [&process] { forwardToStderr(process.readAllStandardOutput()); });
    }

    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1))
        return {false, process.errorString()};

    Running run{&process, program};
    {
        RunningScope scope(program, run);
        if (process.state() != QProcess::NotRunning) {
            QEventLoop loop;
            QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
                if (process.state() == QProcess::NotRunning)
                    loop.quit();
            });
            if (QCoreApplication::instance())
                QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                                 &QEventLoop::quit);
            if (process.state() != QProcess::NotRunning)
                loop.exec();
        }
        const QByteArray rest = process.readAllStandardOutput();
        if (output) {
            lines.feed(rest);
            lines.finish();
        } else {
            forwardToStderr(rest);
        }
    }
    RunResult result;
    result.started = true;
    result.exited = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.ended = run.ended;
    return result;
}

void EndRunningPrograms(const std::function<void()> &afterwards)
{
    QList<QProcess *> programs;
    for (Running *run : running) {
        run->ended = true;
        programs << run->process;
    }
    endProgramGroups(programs);
    if (!afterwards)
        return;
    if (ShellState.Depth == 0)
        afterwards();
    else
        afterOutermostWait.append(afterwards);
}

BackgroundRun::BackgroundRun(QObject *parent) : QObject(parent)
{
    fLimit.setSingleShot(true);
    connect(&fLimit, &QTimer::timeout, this, [this] {
        fTimedOut = true;
        endProgramGroups({fProcess});
    });
}

BackgroundRun::~BackgroundRun()
{
    if (fProcess && fProcess->state() != QProcess::NotRunning) {
        fProcess->disconnect(this);
        endProgramGroups({fProcess});
    }
}

void BackgroundRun::Start(const QString &program, const QStringList &arguments, int timeLimitMs)
{
    const ProgramCommand command = ProcessRunner::commandFor(program, arguments);
    if (!command.error.isEmpty()) {
        QTimer::singleShot(0, this, [this, error = command.error] {
            RunResult result;
            result.error = error;
            emit Finished(result, false);
        });
        return;
    }
    fProcess = new QProcess(this);
    runInItsOwnGroup(*fProcess);
    fProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    fProcess->setStandardInputFile(QProcess::nullDevice());
    if (!fTemporaryFolder.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", fTemporaryFolder);
        fProcess->setProcessEnvironment(environment);
    }
    connect(fProcess, &QProcess::readyReadStandardOutput, this,
            [this] { forwardToStderr(fProcess->readAllStandardOutput()); });
    connect(fProcess, &QProcess::finished, this, &BackgroundRun::Ended);
    // Queued: the report comes after Start has returned even when the start fails at once.
    connect(
        fProcess, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            fLimit.stop();
            RunResult result;
            result.error = fProcess->errorString();
            emit Finished(result, false);
        },
        Qt::QueuedConnection);
    fProcess->start(command.program, command.arguments);
    fLimit.start(timeLimitMs);
}

void BackgroundRun::Ended()
{
    fLimit.stop();
    forwardToStderr(fProcess->readAllStandardOutput());
    RunResult result;
    result.started = true;
    result.exited = fProcess->exitStatus() == QProcess::NormalExit;
    result.exitCode = fProcess->exitCode();
    emit Finished(result, fTimedOut);
}
