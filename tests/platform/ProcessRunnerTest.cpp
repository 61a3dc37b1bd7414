// The process runner: argument vectors without a shell, parameter templates and their macros,
// Windows programs through wine, start failures with their reason, and nested waits.
#include "ProcessRunner.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The runner waits in an event loop, which needs an application object.
void ensureApplication()
{
    // argc and argv are static because QCoreApplication keeps referring to them for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char *argv[] = {name, nullptr};
    // The application is made once and never deleted, so every later test in the run shares it.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

QString writeScript(const TestEnvironment &env, const QString &name, const QByteArray &body)
{
    // Prepends the shell line and adds the owner's execute bit, so DoExecuteModal can start the
    // file directly.
    const QString path = env.writeFile(name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// A tool that writes its arguments, one a line, to a log file.
QString recorder(const TestEnvironment &env, const QString &name, const QString &log)
{
    // Appends rather than overwrites, so every argument of every run lands in the log in order; an
    // empty argument becomes an empty line.
    return writeScript(env, name,
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'" + log.toUtf8() + "'\n");
}

QStringList logLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the one empty piece after the final newline is dropped: the log 'a\n\n' gives 'a' and
    // '', keeping a trailing empty argument.
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Sets PATH for the life of the guard and writes the saved value back when it goes out of scope,
// so later tests see the PATH they started with.
class PathGuard {
public:
    explicit PathGuard(const QString &path) : saved(qgetenv("PATH")) { qputenv("PATH", path.toUtf8()); }
    ~PathGuard() { qputenv("PATH", saved); }

private:
    QByteArray saved;
};

}  // namespace

TEST(ParameterTemplate, SplitsWordsAsAShellWould)
{
    using ProcessRunner::splitParameters;
    // Blanks and tabs separate words, and double or single quotes join text into one word and are
    // removed, each kind keeping the other inside it. Backslashes are plain characters, empty
    // quotes give an empty word and an unclosed quote runs to the end. Shell characters such as
    // ';' and '$(' are left as text.
    const std::pair<QString, QStringList> cases[] = {
        {"-a -b", {"-a", "-b"}},
        {"  -a\t\t-b  ", {"-a", "-b"}},
        {R"(-F"my file.hex" -M)", {"-Fmy file.hex", "-M"}},
        {"'a \"b\"' c", {"a \"b\"", "c"}},
        {R"(C:\Tools\x.exe /P)", {R"(C:\Tools\x.exe)", "/P"}},
        {R"("" x)", {"", "x"}},
        {R"("unclosed arg)", {"unclosed arg"}},
        {"a;rm -rf $(x)", {"a;rm", "-rf", "$(x)"}},
        {"", {}},
    };
    for (const auto &[text, words] : cases)
        EXPECT_EQ(splitParameters(text), words) << qPrintable(text);
}

TEST(ParameterTemplate, ReplacesMacrosInOneLeftToRightPass)
{
    // The three values are, in order, the hex file name, the long hex file name and the target
    // device.
    const ProcessRunner::MacroValues values{"/t/p.hex", "/t/long p.hex", "18F4550"};
    // Macro names match only in their exact case, so '$TARGET-DEVICE$' stays; in
    // '$$target-device$$' the first '$' starts no known name and is kept, giving '$18F4550$'.
    const std::pair<QString, QString> cases[] = {
        {R"(-p$target-device$ -f"$long-hex-filename$" -s$hex-filename$ $TARGET-DEVICE$ $target-device$)",
         R"(-p18F4550 -f"/t/long p.hex" -s/t/p.hex $TARGET-DEVICE$ 18F4550)"},
        {"$hex-filename$$hex-filename$", "/t/p.hex/t/p.hex"},
        {"$$target-device$$", "$18F4550$"},
        {"$target-device", "$target-device"},
        {"no macros", "no macros"},
    };
    for (const auto &[argument, expanded] : cases)
        EXPECT_EQ(ProcessRunner::expandMacros(argument, values), expanded) << qPrintable(argument);

    // Text a replacement brings in is never replaced again.
    const ProcessRunner::MacroValues tricky{"/t/$target-device$.hex", "/t/$hex-filename$", "X"};
    EXPECT_EQ(ProcessRunner::expandMacros("$hex-filename$|$long-hex-filename$|$target-device$", tricky),
              "/t/$target-device$.hex|/t/$hex-filename$|X");
}

TEST(ParameterTemplate, AFileNameStaysOneArgument)
{
    const ProcessRunner::MacroValues values{"/t/my dir/p.hex", "/t/my dir/p.hex", "18F4550"};
    // Words are split first and macros expanded inside each word, so a value with blanks or shell
    // characters stays one argument and its quotes are never read again.
    EXPECT_EQ(ProcessRunner::programmerArguments(
                  R"(-p$target-device$ -f"$long-hex-filename$" -s$hex-filename$ $TARGET-DEVICE$ $target-device$)",
                  values),
              QStringList({"-p18F4550", "-f/t/my dir/p.hex", "-s/t/my dir/p.hex", "$TARGET-DEVICE$", "18F4550"}));
    const ProcessRunner::MacroValues hostile{"/t/a;b $(rm x) 'q'.hex", "", "A,B"};
    EXPECT_EQ(ProcessRunner::programmerArguments("$hex-filename$ -d$target-device$", hostile),
              QStringList({"/t/a;b $(rm x) 'q'.hex", "-dA,B"}));
    // An empty target device vanishes from its word, leaving '|/t/n.hex' as the one argument.
    EXPECT_EQ(ProcessRunner::programmerArguments("$target-device$|$long-hex-filename$", {"", "/t/n.hex", ""}),
              QStringList({"|/t/n.hex"}));
}

TEST(ProcessRunner, RunsAProgramWithItsArgumentsAsGivenAndNoShell)
{
    ensureApplication();
    TestEnvironment env;
    const QString log = env.root() + "/args.log";
    const QString tool = recorder(env, "bin/tool", log);
    const QString marker = env.root() + "/injected";
    // The arguments hold a blank, shell substitutions and an empty string; a shell would have
    // split them or created the marker file.
    const RunResult run = DoExecuteModal(tool, {"a b", "$(touch " + marker + ")", "c;touch " + marker, ""});
    EXPECT_TRUE(run.started) << qPrintable(run.error);
    EXPECT_EQ(logLines(log), QStringList({"a b", "$(touch " + marker + ")", "c;touch " + marker, ""}));
    EXPECT_FALSE(QFile::exists(marker));
    // After a run ExtAppActive is cleared, but AppName keeps the program last run.
    EXPECT_FALSE(ShellState.ExtAppActive);
    EXPECT_EQ(ShellState.AppName, tool);
}

TEST(ProcessRunner, GivesTheReasonWhenAProgramCannotStart)
{
    ensureApplication();
    TestEnvironment env;
    ShellState.AppName = "before";
    const RunResult missing = DoExecuteModal(env.root() + "/no/such/tool", {});
    EXPECT_FALSE(missing.started);
    // The error names the path with its reason: one for a missing file, another for a file without
    // execute permission.
    EXPECT_EQ(missing.error, env.root() + "/no/such/tool does not exist");

    const QString notExecutable = env.writeFile("plain.txt", "#!/bin/sh\nexit 0\n");
    const RunResult refused = DoExecuteModal(notExecutable, {});
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(refused.error, notExecutable + " is not marked as a program that may be run");
    // A start that failed leaves the state alone.
    EXPECT_FALSE(ShellState.ExtAppActive);
    EXPECT_EQ(ShellState.AppName, "before");
}

// Once the inner run has ended, the outer one is what still runs, and what the close names.
TEST(ProcessRunner, ANestedRunKeepsTheOuterOneActiveAndNamed)
{
    ensureApplication();
    TestEnvironment env;
    const QString outer = writeScript(env, "outer", "sleep 1\n");
    const QString inner = writeScript(env, "inner", "exit 0\n");
    bool innerStarted = false;
    bool activeAfterInner = false;
    QString nameAfterInner;
    int depthInside = 0;
    // Fires while the outer run waits in its event loop, so the inner run starts one level deep.
    QTimer::singleShot(100, [&] {
        depthInside = ShellState.Depth;
        innerStarted = DoExecuteModal(inner, {}).started;
        activeAfterInner = ShellState.ExtAppActive;
        nameAfterInner = ShellState.AppName;
    });
    const RunResult run = DoExecuteModal(outer, {});
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(innerStarted);
    EXPECT_EQ(depthInside, 1);
    EXPECT_TRUE(activeAfterInner) << "the outer tool still runs";
    EXPECT_EQ(nameAfterInner, outer);
    EXPECT_FALSE(ShellState.ExtAppActive);
    // Depth counts runs in progress and is back to zero once the outer one returns.
    EXPECT_EQ(ShellState.Depth, 0);
}

TEST(ProcessRunner, HandsOnWhatAProgramPrintsLineByLineAndHowItEnded)
{
    ensureApplication();
    TestEnvironment env;
    const QString tool = writeScript(env, "tool",
                                     "printf 'one\\r\\ntwo\\n'\n"
                                     "printf 'to stderr\\n' >&2\n"
                                     "printf '\\n10%%\\r50%%\\r100%%\\n'\n"
                                     "printf 'caf\\303\\251\\n\\351t\\351\\n'\n"
                                     "printf 'no line end'\n"
                                     "exit 3\n");
    QStringList lines;
    // The callback receives lines in batches; this one collects them in the order they arrive.
    const RunResult run = DoExecuteModal(tool, {}, [&](const QStringList &batch) { lines << batch; });
    // Carriage return plus newline ends one line. A bare carriage return starts the line over, so
    // '10%', '50%' and '100%' show as just '100%'. Lines written to stderr arrive among the others
    // in the order written, and text without a final newline comes last.
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 3);
    // Exit code 3 still counts as an exit, and ended stays false because nothing stopped the run
    // from outside.
    EXPECT_FALSE(run.ended);
    // Each line decoded on its own: UTF-8 where it is valid UTF-8, Windows-1252 otherwise.
    EXPECT_EQ(lines, QStringList({"one", "two", "to stderr", "", "100%", QString::fromUtf8("caf\u00e9"),
                                  QString::fromUtf8("\u00e9t\u00e9"), "no line end"}));

    // kill -9 on its own shell makes it die by a signal, so the run started but did not exit.
    const RunResult killed = DoExecuteModal(writeScript(env, "crash", "kill -9 $$\n"), {}, [](const QStringList &) {});
    EXPECT_TRUE(killed.started);
    EXPECT_FALSE(killed.exited);
}

TEST(ProcessRunner, HandsOnLinesThatCameTogetherInOneBatchAsTheyCome)
{
    ensureApplication();
    TestEnvironment env;
    // 800 lines in one write, then the tool waits until its lines have been handed on: were they
    // held until it ends, it would give up after five seconds and say so.
    const QString seen = env.root() + "/seen";
    // The script waits at most 500 steps of 10 ms for the seen file, then prints which way the
    // wait ended.
    const QString tool = writeScript(env, "tool",
                                     "seq 1 800\n"
                                     "i=0\n"
                                     "while [ ! -e '" + seen.toUtf8() + "' ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n"
                                     "[ -e '" + seen.toUtf8() + "' ] && echo after || echo 'gave up waiting'\n");
    QList<QStringList> batches;
    const RunResult run = DoExecuteModal(tool, {}, [&](const QStringList &batch) {
        batches << batch;
        // Writing the seen file from the callback lets the script go on while the run is still in
        // progress.
        if (batch.contains("800"))
            env.writeFile(seen, {});
    });
    EXPECT_TRUE(run.started);
    QStringList numbers;
    for (int i = 1; i <= 800; ++i)
        numbers << QString::number(i);
    // Exactly two batches: all 800 numbers together, then 'after'; 'gave up waiting' would show
    // the lines were held back.
    EXPECT_EQ(batches, (QList<QStringList>{numbers, {"after"}}));
}

TEST(ProcessRunner, EndsTheProgramsBeingWaitedFor)
{
    ensureApplication();
    TestEnvironment env;
    // A tool that hangs, in a script that waits for it: both are ended.
    const QString hanging = writeScript(env, "hanging", "echo started\nsleep 60\necho never\n");
    QStringList lines;
    int depthAfterwards = -1;
    bool endedDuringTheRun = false;
    // At 200 ms the script has printed 'started' and sleeps; EndRunningPrograms is called from
    // inside the run's wait.
    QTimer::singleShot(200, [&] {
        EndRunningPrograms([&] { depthAfterwards = ShellState.Depth; });
        // depthAfterwards is still -1 here because the follower waits for DoExecuteModal to return
        // before it runs.
        endedDuringTheRun = depthAfterwards == -1;
    });
    const RunResult run = DoExecuteModal(hanging, {}, [&](const QStringList &batch) { lines << batch; });
    EXPECT_TRUE(run.started);
    // ended marks a run stopped from outside, which is not an exit; 'never' is not printed because
    // the sleep was cut off.
    EXPECT_TRUE(run.ended);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(lines, QStringList{"started"});
    EXPECT_TRUE(endedDuringTheRun) << "the follower waits for the run to return";
    EXPECT_EQ(depthAfterwards, 0);
    EXPECT_FALSE(ShellState.ExtAppActive);

    // With nothing running, the follower runs at once.
    bool followed = false;
    EndRunningPrograms([&] { followed = true; });
    EXPECT_TRUE(followed);
}

TEST(ProcessRunner, RunsAWindowsProgramThroughWineWithWindowsPaths)
{
    ensureApplication();
    TestEnvironment env;
    const QString log = env.root() + "/wine.log";
    const QString binDir = env.root() + "/fakebin";
    // The fake wine on PATH logs its arguments, so the test sees what the runner passed to it.
    recorder(env, "fakebin/wine", log);
    // Six bytes beginning with 'MZ' are enough for isWindowsProgram to take the file as a Windows
    // program.
    const QString exe = env.writeFile("tools/prog.exe", QByteArray("MZ\x90\0\3\0", 6));
    PathGuard path(binDir + ":/usr/bin:/bin");

    EXPECT_TRUE(ProcessRunner::isWindowsProgram(exe));
    EXPECT_FALSE(ProcessRunner::isWindowsProgram(env.writeFile("script", "#!/bin/sh\n")));
    // With true, a Unix path is put on drive Z: with backslashes and its blanks kept; with false
    // it comes back unchanged.
    EXPECT_EQ(ProcessRunner::pathForProgram("/t/my dir/p.hex", true), R"(Z:\t\my dir\p.hex)");
    EXPECT_EQ(ProcessRunner::pathForProgram("/t/my dir/p.hex", false), "/t/my dir/p.hex");

    const ProgramCommand command = ProcessRunner::commandFor(exe, {"-x"});
    EXPECT_EQ(command.program, binDir + "/wine");
    // commandFor runs the wine found on PATH and hands it the program's own path as the first
    // argument.
    EXPECT_EQ(command.arguments, QStringList({exe, "-x"}));

    const RunResult run = DoExecuteModal(exe, {ProcessRunner::pathForProgram("/t/my dir/p.bas", true)});
    EXPECT_TRUE(run.started) << qPrintable(run.error);
    EXPECT_EQ(logLines(log), QStringList({exe, R"(Z:\t\my dir\p.bas)"}));
    // AppName names the Windows program, not wine.
    EXPECT_EQ(ShellState.AppName, exe);
}

TEST(ProcessRunner, AWindowsProgramWithoutWineCannotStart)
{
    ensureApplication();
    TestEnvironment env;
    const QString exe = env.writeFile("tools/prog.exe", "MZ");
    // PATH points at a folder that does not exist, so no wine can be found.
    PathGuard path(env.root() + "/empty-bin");
    const RunResult run = DoExecuteModal(exe, {});
    EXPECT_FALSE(run.started);
    EXPECT_TRUE(run.error.contains("wine"));
}

TEST(ProcessRunner, RunsARealWindowsProgramWhenWineIsInstalled)
{
    const QString wine = QStandardPaths::findExecutable("wine");
    if (wine.isEmpty())
        GTEST_SKIP() << "wine is not on PATH";
    QString cmd;
    // The last folder holding cmd.exe wins, since the loop does not stop at the first match.
    for (const char *dir : {"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows", "/usr/lib/wine/x86_64-windows",
                               "/usr/lib/x86_64-linux-gnu/wine/i386-windows", "/usr/lib/wine/i386-windows"})
        if (QFile::exists(QString(dir) + "/cmd.exe"))
            cmd = QString(dir) + "/cmd.exe";
    if (cmd.isEmpty() || !ProcessRunner::isWindowsProgram(cmd))
        GTEST_SKIP() << "no Windows build of cmd.exe beside wine";
    ensureApplication();
    TestEnvironment env;
    // '/c exit' makes cmd quit at once; only a successful start is checked.
    const RunResult run = DoExecuteModal(cmd, {"/c", "exit"});
    EXPECT_TRUE(run.started) << qPrintable(run.error);
}

// A background run reports how it ended, after Start has returned, and holds nothing up:
// ShellState never counts it.
TEST(BackgroundRun, ReportsHowTheRunEnded)
{
    ensureApplication();
    TestEnvironment env;
    const struct {
        const char *name;
        QString program;
        int limitMs;
        bool started;
        bool timedOut;
        int exitCode;
        QString error;
    } cases[] = {
        {"ends by itself", writeScript(env, "exits", "exit 3\n"), 10000, true, false, 3, {}},
        {"overruns", writeScript(env, "hangs", "while :; do sleep 0.05; done\n"), 200, true, true, 0, {}},
        {"cannot start", env.root() + "/no/such/tool", 10000, false, false, 0,
         env.root() + "/no/such/tool does not exist"},
    };
    for (const auto &c : cases) {
        // Each case gets a fresh run and event loop; Finished fills the result and quits the loop.
        BackgroundRun run;
        bool reported = false;
        RunResult result;
        bool timedOut = false;
        QEventLoop loop;
        QObject::connect(&run, &BackgroundRun::Finished, &loop, [&](const RunResult &r, bool overran) {
            reported = true;
            result = r;
            timedOut = overran;
            loop.quit();
        });
        run.Start(c.program, {}, c.limitMs);
        // Start returns before Finished is sent, even for a program that cannot start, and
        // ExtAppActive stays false.
        EXPECT_FALSE(reported) << c.name;
        EXPECT_FALSE(ShellState.ExtAppActive) << c.name;
        loop.exec();
        EXPECT_EQ(result.started, c.started) << c.name;
        EXPECT_EQ(timedOut, c.timedOut) << c.name;
        // The exit code is compared only for a run that started and did not overrun its limit.
        if (c.started && !c.timedOut) {
            EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
        }
        EXPECT_EQ(result.error, c.error) << c.name;
    }
}

// The program keeps its temporary files where it is told, and once the run is gone nothing it
// started writes there any more, so the folder can be removed at once.
TEST(BackgroundRun, KeepsTemporaryFilesInItsFolderAndStopsWritingWhenGone)
{
    ensureApplication();
    TestEnvironment env;
    const QString temp = env.root() + "/run temp";
    ASSERT_TRUE(QDir().mkpath(temp));
    const QString started = env.root() + "/started";
    // The script records its TMPDIR, then leaves a subshell creating files there without end while
    // it sleeps in a loop, so only ending both stops the writing.
    const QString program = writeScript(
        env, "writer",
        "echo \"$TMPDIR\" > '" + started.toUtf8() +
            "'\n"
            "( i=0; while :; do i=$((i+1)); : > \"$TMPDIR/file$i\"; done ) &\n"
            "while :; do sleep 0.05; done\n");
    {
        BackgroundRun run;
        // SetTemporaryFolder comes before Start; the started file later shows that the child saw
        // this folder as TMPDIR.
        run.SetTemporaryFolder(temp);
        run.Start(program, {}, 60000);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // Polled every 10 ms: more than ten entries show the writer is running, and the
            // 30-second timer ends the wait if it never gets there.
            if (QDir(temp).count() > 10)
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_GT(QDir(temp).count(), 10u);
    }
    EXPECT_EQ(env.readFile(started).trimmed(), temp.toUtf8());
    // Leaving the block destroyed the run. The removal and the check after 300 ms both need no
    // file to be created in the folder any more.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(temp));
}
