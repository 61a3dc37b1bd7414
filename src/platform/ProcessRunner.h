#pragma once
// The one way the IDE runs an external program (compiler, programmer tools): a child process
// with an argument vector, never through a shell, waited for while the event loop keeps the
// user interface live. Windows programs run through Wine.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QProcess;

#include <functional>

// What the shutdown reads: a tool is being waited for, and which one (the innermost still
// waited for). Runs inside runs are counted, so ExtAppActive holds until the outermost wait ends.
struct ShellStateCounter {
    bool ExtAppActive = false;
    QString AppName;
    int Depth = 0;  // waits in progress
};
extern ShellStateCounter ShellState;

struct RunResult {
    bool started = false;  // false: the program could not be started, see error
    QString error;         // why it could not start
    bool exited = true;    // false: it was ended by a signal (it crashed, or was ended)
    int exitCode = 0;      // what it exited with
    bool ended = false;    // EndRunningPrograms ended it
};

// Receives the lines a program prints, standard output and error in the order printed: the
// lines that arrived together in one batch, so a window shows them in one go.
using TOutputLines = std::function<void(const QStringList &lines)>;

// The program and argument vector that actually run.
struct ProgramCommand {
    QString program;
    QStringList arguments;
    QString error;  // set when no command can be made (a Windows program without wine)
};

namespace ProcessRunner {

// A Windows executable: the file starts with "MZ".
bool isWindowsProgram(const QString &path);
// The path as the program sees it: the Windows form for a program run through Wine.
QString pathForProgram(const QString &nativePath, bool throughWine);
// A Windows program becomes `wine <program> args...` with wine found on PATH; anything else
// runs directly. Arguments are passed as given: callers convert paths with pathForProgram.
ProgramCommand commandFor(const QString &program, const QStringList &arguments);

// Splits a parameter template into words as a shell would: blanks separate, '...' and "..."
// group (the quotes are dropped). Backslashes stay literal, since templates name Windows paths.
QStringList splitParameters(const QString &text);

// The programmer template macros, replaced case-sensitively in one left-to-right pass, so text
// that a replacement inserts is never scanned again.
struct MacroValues {
    QString hexFilename;      // $hex-filename$: the short form of the HEX path
    QString longHexFilename;  // $long-hex-filename$
    QString targetDevice;     // $target-device$
};
QString expandMacros(const QString &argument, const MacroValues &values);
// Split first, then expand inside each word: a file name never becomes two arguments.
QStringList programmerArguments(const QString &paramTemplate, const MacroValues &values);

}  // namespace ProcessRunner

// Starts the program and waits until it ends or the application is told to quit, handling
// events meanwhile. With `output`, what the child prints goes there in lines as it comes (a
// line ends at LF; a lone CR starts it again, as on a terminal): read at once, so the program
// never waits for the window, and handed on in batches, at most every OutputBatchMs while it
// prints fast; without, it goes to the IDE's standard error.
RunResult DoExecuteModal(const QString &program, const QStringList &arguments, const TOutputLines &output = {});
constexpr int OutputBatchMs = 50;

// Ends every program being waited for, with the programs it started: asked to stop, killed if
// it does not within a moment. `afterwards` runs once the outermost wait has returned (at once
// when none runs).
void EndRunningPrograms(const std::function<void()> &afterwards = {});

// Runs a program without waiting for it: the user interface carries on, and the shutdown never
// waits for it (ShellState does not count it). The run, with the programs it starts, is ended
// as EndRunningPrograms ends them when its time is up, and when this object goes, so no run
// outlives what started it: once it has ended, none of them writes to the disk any more. What
// the child prints goes to the
// IDE's standard error.
class BackgroundRun : public QObject {
    Q_OBJECT
public:
    explicit BackgroundRun(QObject *parent = nullptr);
    ~BackgroundRun() override;

    // Where the program keeps its temporary files (its TMPDIR); the system's folder when unset.
    void SetTemporaryFolder(const QString &folder) { fTemporaryFolder = folder; }
    // Finished follows, after Start has returned, also when the program cannot start.
    void Start(const QString &program, const QStringList &arguments, int timeLimitMs);

signals:
    // result.started false: it could not start (result.error says why). timedOut: it was ended
    // at its time limit.
    void Finished(const RunResult &result, bool timedOut);

private:
    void Ended();

    QProcess *fProcess = nullptr;
    QString fTemporaryFolder;
    QTimer fLimit;
    bool fTimedOut = false;
};
