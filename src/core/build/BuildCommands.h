#pragma once
// The build road: Compile (save the page and its open includes, run the compiler, show its
// result), Compile and Increment Build, Program (hand the HEX file to the chosen programmer
// tool) and Compile and Program. The main window's actions call these; the road reaches the
// pages through IBuildHost and writes to the output list and the version pane.
#include "build/BuildHost.h"
#include "settings/Settings.h"

#include <QString>

class MessagesPane;
class VersionPane;

class BuildCommands {
public:
    BuildCommands(IBuildHost &host, MessagesPane &messages, VersionPane &version);

    // While one command runs its program, the window stays live; another command started then
    // does not run (it would compile, or drive the device, a second time at once): the output
    // list says so, and the first runs to its end.
    void actCompileExecute();
    void actCompileIncVerExecute();
    // The programmer is the selector's entry (GetProgrammerInfo of its item index). Its output
    // lines show in the output list, then "Ready", or a red line when it failed (exit code).
    void actProgramExecute(const ProgrammerTool &programmer);
    void actCompAndProgExecute(const ProgrammerTool &programmer);

    // Shows the result file of a source: Replace empties the list first, else it appends.
    void ProcessResults(const QString &source, bool Replace);

    // The compiler program in a compiler folder.
    static QString compilerProgram(const QString &compilerPath);

private:
    // True, having said so, when a command's program runs: `command` is not started.
    bool refusedWhileRunning(const QString &command);
    // Compile; false when the user ended the compiler, so nothing more is run.
    bool compile();
    void program(const ProgrammerTool &programmer);
    bool saveOpenIncludeFiles(const QString &source);
    void addError(const QString &text);
    // A page that was not written stops the compile: why, when known, and that nothing ran.
    void notSaved(const PageSaveOutcome &outcome, const QString &path);

    IBuildHost &fHost;
    MessagesPane &fMessages;
    VersionPane &fVersion;
    QString fRunning;  // what runs now ("the compiler", "the programmer X"), empty when nothing
};

// What the programmer selector's item index enables: Program for an entry other than "<none>"
// (index 0; -1 is no entry), Compile and Program when Compile is enabled as well.
struct ProgrammerActionStates {
    bool program = false;
    bool compileAndProgram = false;
    bool operator==(const ProgrammerActionStates &) const = default;
};
ProgrammerActionStates ProgrammerEnabling(int selectorIndex, bool compileEnabled);

// The double-click on an output line: opens the file the compiler message names (a Windows
// name, as a compiler run through Wine gives it, is mapped to the native file) and puts the
// caret and the break mark on its line. Nothing happens without a line, without an editor page,
// or when the named file cannot be opened.
void JumpToMessage(IBuildHost &host, const QString &message);
