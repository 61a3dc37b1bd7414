/*
 * Runs the build commands for the main window. Each action first checks fRunning, which a scoped
 * rollback sets while the compiler or a programmer runs and clears when that call returns, so a
 * command started during a run is refused with a message. Compile saves the active page and its
 * open includes, runs the compiler and shows its result file unless the compiler left an old one
 * unchanged. Program finds a HEX file and device, runs the tool and streams its output to the
 * messages pane in batches. Free functions set which programmer actions are enabled and jump from
 * an output line to its file and line.
 */
#include "build/BuildCommands.h"

#include "build/CompileResult.h"
#include "ProcessRunner.h"
#include "Prompter.h"
#include "TextFile.h"
#include "WinPaths.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"

#include <QFile>
#include <QScopedValueRollback>

using CompileResult::escaped;

namespace {

QString savingLine(const QString &name)
{
    return R"(<FONT Color="clNavy">Saving <FONT Color="clBlack"><b>)" + escaped(name) + "<b/>";
}

QString redLine(const QString &text)
{
    return R"(<FONT Color="clRed">)" + text + R"(<FONT Color="clBlack">)";
}

// The output lines for a result file that exists.
TMessageLines resultLines(const QString &path)
{
    const TextLoadResult loaded = TextFile::load(path);
    if (!loaded.ok)
        return CompileResult::readLines({}) << MessageLine::literal(loaded.error);
    return CompileResult::readLines(loaded.lines);
}

}  // namespace

BuildCommands::BuildCommands(IBuildHost &host, MessagesPane &messages, VersionPane &version)
    : fHost(host), fMessages(messages), fVersion(version)
{
}

QString BuildCommands::compilerProgram(const QString &compilerPath)
{
    // The delimiter is added before joining, so a folder given without one still yields folder,
    // separator, program name.
    const QString folder = WinPaths::includeTrailingDelimiter(WinPaths::toNative(compilerPath));
    return WinPaths::resolveOrSame(folder + "Zarcomp.exe");
}

void BuildCommands::addError(const QString &text) { fMessages.AddLine(redLine(escaped(text))); }

bool BuildCommands::refusedWhileRunning(const QString &command)
{
    if (fRunning.isEmpty())
        return false;
    fMessages.AddLines({MessageLine::literal(command + " not started: " + fRunning + " is still running")});
    fMessages.ShowLast();
    return true;
}

void BuildCommands::actCompileExecute()
{
    if (!refusedWhileRunning("Compile"))
        compile();
}

bool BuildCommands::compile()
{
    // Returns true without an editor page, so Compile and Program still goes on to program, which
    // then asks for a HEX file.
    if (!fHost.hasActiveEditor())
        return true;
    // fRunning names the compiler only for this call; the rollback restores the earlier value on
    // every return, early ones included.
    const QScopedValueRollback running(fRunning, QStringLiteral("the compiler"));
    fMessages.Clear();
    const QString page = fHost.activeFilename();
    fMessages.AddLine(savingLine('"' + page + '"'));
    // A page that was not written (Save As cancelled, the write failed, or a file changed on disk
    // not overwritten) is not compiled: the compiler would read an old file, or none.
    const PageSaveOutcome saved = fHost.saveActivePage();
    if (!saved.saved) {
        notSaved(saved, page);
        return true;
    }
    const QString source = fHost.activeFilename();  // Save As may have renamed it
    if (!saveOpenIncludeFiles(source))
        return true;
    fMessages.AddLine(R"(<FONT Color="clNavy">Compiling <FONT Color="clBlack"><b>)" +
                      escaped('"' + source + '"') + "<b/>");

    const QString compiler = compilerProgram(fHost.compilerPath());
    const bool throughWine = ProcessRunner::isWindowsProgram(compiler);
    // Stamped before the run, so a result file left unchanged afterwards can be told apart from a
    // fresh one.
    const FileStamp before = FileStamp::of(CompileResult::findResultFile(source));
    const RunResult run = DoExecuteModal(compiler, {ProcessRunner::pathForProgram(source, throughWine)});
    if (run.started) {
        // An old result left in place is not this compile's result.
        const QString result = CompileResult::findResultFile(source);
        // Only a file that existed before and kept its stamp counts as stale; a result missing or
        // new goes to ProcessResults, which reports a missing file itself.
        if (!result.isEmpty() && before.exists && FileStamp::of(result) == before)
            fMessages.AddLine(redLine("The compiler wrote no result file ") +
                              escaped(CompileResult::resultPath(source)));
        else
            ProcessResults(source, false);
    } else {
        fMessages.AddLine(redLine("Error starting compiler!"));
        fMessages.AddLines({MessageLine::literal(run.error)});
    }
    // The HEX viewer reloads whether or not the compiler started.
    fHost.updateHexFile();
    // A run the user ended returns false, which stops Compile and Program before programming.
    return !run.ended;
}

bool BuildCommands::saveOpenIncludeFiles(const QString &source)
{
    for (const QString &include : fHost.includeFiles(source)) {
        // Includes with no open page are not written.
        if (!fHost.isPageOpen(include))
            continue;
        fMessages.AddLine(savingLine(include));
        const PageSaveOutcome saved = fHost.savePage(include);
        if (!saved.saved) {
            notSaved(saved, include);
            // The first include that fails stops the loop: later includes are not saved and the
            // compiler is not run.
            return false;
        }
    }
    return true;
}

void BuildCommands::notSaved(const PageSaveOutcome &outcome, const QString &path)
{
    // A cancelled save has no error text, so only the not-saved line appears.
    if (!outcome.error.isEmpty())
        addError(outcome.error);
    fMessages.AddLine(redLine("Compilation not started: ") + escaped('"' + path + '"') + " was not saved");
}

void BuildCommands::ProcessResults(const QString &source, bool Replace)
{
    // An empty source clears the pane instead of looking for a result file.
    if (source.isEmpty()) {
        fMessages.Clear();
        return;
    }
    const QString path = CompileResult::findResultFile(source);
    if (path.isEmpty()) {
        fMessages.AddLines({MessageLine::literal("Unable to find " + CompileResult::resultPath(source))});
        return;
    }
    const TMessageLines lines = resultLines(path);
    if (Replace)
        fMessages.SetLines(lines);
    else
        fMessages.AddLines(lines);
}

void BuildCommands::actCompileIncVerExecute()
{
    if (refusedWhileRunning("Compile and Increment Build"))
        return;
    // The build number rises before compiling, even if the save or compile then fails.
    fVersion.IncrementBuild();
    compile();
}

void BuildCommands::actCompAndProgExecute(const ProgrammerTool &programmer)
{
    if (refusedWhileRunning("Compile and Program"))
        return;
    // Whatever the compile gave, unless the user ended the compiler.
    if (compile())
        program(programmer);
}

void BuildCommands::actProgramExecute(const ProgrammerTool &programmer)
{
    if (!refusedWhileRunning("Program"))
        program(programmer);
}

void BuildCommands::program(const ProgrammerTool &programmer)
{
    const QScopedValueRollback running(fRunning, "the programmer " + programmer.DisplayName);
    QString hexPath;
    QString device;
    if (fHost.hasActiveEditor()) {
        // With an editor page, the HEX file is the page's name with a .hex extension and the
        // device comes from the page.
        hexPath = WinPaths::changeFileExt(fHost.activeFilename(), ".hex");
        device = fHost.activeDevice();
    } else {
        hexPath = Prompter::instance().openFileName("Choose a Hex file to program", fHost.defSourcePath(),
                                                    "Hex Files (*.hex)|*.hex");
        // Cancelling the file prompt ends Program without a message.
        if (hexPath.isEmpty())
            return;
        // Without a BASIC file beside it there is no device: the tool is given an empty one.
        const QString basic = WinPaths::resolveCaseInsensitive(WinPaths::changeFileExt(hexPath, ".bas"));
        if (!basic.isEmpty())
            device = fHost.deviceOfSource(basic);
    }
    // Found whatever its letter case; an empty result means no such file exists.
    const QString hexFile = WinPaths::resolveCaseInsensitive(hexPath);
    if (hexFile.isEmpty()) {
        fMessages.AddLine(redLine("Cannot find " + escaped(hexPath)));
        return;
    }

    const QString tool = WinPaths::existingNative(programmer.FileName);
    const bool throughWine = ProcessRunner::isWindowsProgram(tool);
    const QString hexForTool = ProcessRunner::pathForProgram(hexFile, throughWine);
    // The HEX path is given twice and the device once, for programmerArguments to place according
    // to the programmer's ParamString.
    const QStringList arguments =
        ProcessRunner::programmerArguments(programmer.ParamString, {hexForTool, hexForTool, device});

    fMessages.AddLine(R"(<FONT Color="clNavy">Programming<FONT Color="clBlack"><b> )" +
                      escaped(WinPaths::extractFileName(hexFile)) + "</b> using <b>" +
                      escaped(programmer.DisplayName) + "</b> Programmer");
    fMessages.ShowLast();
    // The tool's lines show as they come, a batch at a time; its exit code tells whether it
    // programmed the device.
    const RunResult run = DoExecuteModal(tool, arguments, [this](const QStringList &lines) {
        TMessageLines batch;
        batch.reserve(lines.size());
        for (const QString &line : lines)
            batch << MessageLine::literal(line);
        fMessages.AddLines(batch);
        fMessages.ShowLast();
    });
    // Checked in order: not started, stopped before exiting, nonzero exit code; only a normal exit
    // with code 0 prints Ready.
    if (!run.started) {
        fMessages.AddLine(redLine("Error starting programmer"));
        fMessages.AddLines({MessageLine::literal(run.error)});
    } else if (!run.exited) {
        fMessages.AddLine(redLine("Programming failed: the programmer stopped before it completed"));
    } else if (run.exitCode != 0) {
        fMessages.AddLine(redLine("Programming failed with exit code " + QString::number(run.exitCode)));
    } else {
        fMessages.AddLine(R"(<FONT Color="clNavy">Ready<FONT Color="clBlack">)");
    }
    fMessages.ShowLast();
}

ProgrammerActionStates ProgrammerEnabling(int selectorIndex, bool compileEnabled)
{
    const bool chosen = selectorIndex > 0;
    return {chosen, chosen && compileEnabled};
}

void JumpToMessage(IBuildHost &host, const QString &message)
{
    const MessageLink link = parseMessageLink(message);
    // A message with no line number, or no editor page, leaves everything as it is.
    if (link.line < 0 || !host.hasActiveEditor())
        return;
    // A compiler run through Wine names its files in Windows form, in letter cases of its own,
    // on drives that lead through links: the page is the one holding that file, whatever path
    // it was opened by.
    const QString file = WinPaths::isWindowsPath(link.file) ? WinPaths::existingNative(link.file) : link.file;
    // When the name maps to no file, or is already the active page, the caret moves in the current
    // page without opening anything.
    if (!file.isEmpty() && !WinPaths::sameFile(host.activeFilename(), file)) {
        host.openPage(file);
        // A file that could not be opened leaves another page active: its caret stays.
        if (!host.hasActiveEditor() || !WinPaths::sameFile(host.activeFilename(), file))
            return;
    }
    host.gotoBreakLine(link.line);
}
