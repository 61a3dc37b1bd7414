// The build road on the real output list and version pane, with the stand-in compiler and
// programmer tool: the exact lines in order and colour, what is saved and run, and the jump
// from a compiler message to its line.
#include "build/BuildCommands.h"
#include "ProcessRunner.h"
#include "ScriptedPrompter.h"
#include "TestBuildHost.h"
#include "TestEnvironment.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// Callers quote a source's name themselves while an include's name is passed bare, as the expected
// lists below show.
QString saving(const QString &name) { return R"(<FONT Color="clNavy">Saving <FONT Color="clBlack"><b>)" + name + "<b/>"; }
// A compile stopped because the page was not written.
QString notStarted(const QString &path)
{
    return "<FONT Color=\"clRed\">Compilation not started: <FONT Color=\"clBlack\">\"" + path + "\" was not saved";
}
QString compiling(const QString &path)
{
    return R"(<FONT Color="clNavy">Compiling <FONT Color="clBlack"><b>")" + path + R"("<b/>)";
}
// The three success lines for the counts the fixture compiler reports, 120 of 32768 words and 14
// of 2048 bytes; only the device changes between tests.
QStringList success(const QString &device)
{
    return {R"(<FONT Color="clGreen"><b>Compilation Success for Target Device )" + device + R"(</b><FONT color="clBlack">)",
            R"(<FONT Color="clNavy">    120 Program Words used from a possible 32768)",
            R"(<FONT Color="clNavy">    14 Variable Bytes used from a possible 2048)"};
}
const QString failed = R"(<FONT Color="clRed"><b>Compilation Failed</b><FONT Color="clblack")";
const QString errorStartingCompiler = R"(<FONT Color="clRed">Error starting compiler!<FONT Color="clBlack">)";
const QString ready = R"(<FONT Color="clNavy">Ready<FONT Color="clBlack">)";
// The hex file appears by file name only; display is taken as already escaped, since the list text
// is HTML.
QString programming(const QString &hexName, const QString &display)
{
    return R"(<FONT Color="clNavy">Programming<FONT Color="clBlack"><b> )" + hexName + "</b> using <b>" + display +
           "</b> Programmer";
}

// A missing log gives an empty list, and the final newline leaves no empty last entry, so the
// result compares directly with argc/arg lines.
QStringList logLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// One test's world: temporary folders, scripted questions, the pages, and the two real panes.
struct Rig {
    TestEnvironment env;
    ScriptedPrompter prompter;
    TestBuildHost host;
    MessagesPane messages;
    VersionPane version;
    // Declared after host and both panes so that they exist when it is constructed from them.
    BuildCommands build{host, messages, version};
    QString src;
    QString compilerLog;
    QString programmerLog;

    Rig()
    {
        src = env.root() + "/src";
        QDir().mkpath(src);
        compilerLog = env.root() + "/compiler.log";
        programmerLog = env.root() + "/programmer.log";
        // The fixture compiler and programmer log their argument count and each argument to the
        // files these variables name, one "argc=" line then one "arg=" line per argument.
        qputenv("STANDIN_LOG", compilerLog.toUtf8());
        qputenv("STANDIN_PROG_LOG", programmerLog.toUtf8());
        host.compilerFolder = TestEnvironment::fixtureCompiler();
        host.sourceFolder = src;
        messages.setHost(&host);
        version.setHost(&host);
    }
    // The environment is process-wide, so STANDIN_SLEEP, set by some tests, is removed too,
    // keeping it from slowing the next test's compiler.
    ~Rig()
    {
        qunsetenv("STANDIN_LOG");
        qunsetenv("STANDIN_PROG_LOG");
        qunsetenv("STANDIN_SLEEP");
    }
    // Builds a tool entry that runs record-args.sh from the fixture folder with the given
    // parameter template; display is the name shown in the Programming line.
    ProgrammerTool programmer(const QString &params, const QString &display = "Fake") const
    {
        ProgrammerTool info;
        info.DisplayName = display;
        info.FileName = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
        info.ParamString = params;
        return info;
    }
    QStringList texts() const { return messages.Texts(); }
    QListWidgetItem *item(int row) const { return messages.lbMessages->item(row); }
    // The pane has to be shown and active before mouse events reach the list. Scrolling to the row
    // and processing events makes visualItemRect valid before the clicks land on the row's centre.
    void doubleClick(int row)
    {
        if (!messages.isVisible()) {
            messages.resize(800, 400);
            messages.show();
            messages.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&messages));
        }
        QListWidget *list = messages.lbMessages;
        list->scrollToItem(list->item(row));
        QCoreApplication::processEvents();
        const QRect rect = list->visualItemRect(list->item(row));
        // The press of the first click selects the entry, the second press double-clicks it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

}  // namespace

// Each slot builds its own Rig; only globals such as ShellState and VersionInfo outlive a test,
// and the tests that read them reset or check them.
class tst_BuildCommands : public QObject {
    Q_OBJECT

private slots:
    void compileShowsSuccessAndRunsTheCompilerOnTheSource()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "Device = 18F452\r\nx = 1\r\n");
        const QDateTime written = QFileInfo(source).lastModified();
        rig.messages.AddLine("left over");

        rig.build.actCompileExecute();

        // The "left over" line is gone, so a compile starts from an empty list.
        QCOMPARE(rig.texts(), QStringList({saving('"' + source + '"'), compiling(source)}) + success("18F452"));
        QCOMPARE(logLines(rig.compilerLog), QStringList({"argc=1", "arg=" + source}));
        QCOMPARE(QFileInfo(source).lastModified(), written);  // a saved page is not written again
        QCOMPARE(rig.host.hexReloads, 1);
        QVERIFY(QFileInfo::exists(rig.src + "/p.hex"));
        QVERIFY(QFileInfo::exists(rig.src + "/p.asm"));
        // The compile returns only after the compiler ends, so no external program is marked
        // active.
        QVERIFY(!ShellState.ExtAppActive);

        // A second compile straight after rewrites the result: it is this compile's result.
        rig.build.actCompileExecute();
        QCOMPARE(rig.texts().mid(2), success("18F452"));
    }

    // lib.inc is open, modified and listed as an include, so it is written. other.inc is listed
    // but not open, so nothing creates it.
    void compileSavesTheOpenIncludePagesOnly()
    {
        Rig rig;
        const QString lib = rig.src + "/lib.inc";
        const QString other = rig.src + "/other.inc";
        TestBuildHost::Page &libPage = rig.host.addPage(lib, "' old\r\n");
        libPage.text = "' edited\r\n";
        libPage.modified = true;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "Include \"lib.inc\"\r\n");
        rig.host.includes[source] = {lib, other};

        rig.build.actCompileExecute();

        // The source's Saving line comes first, then each open include's, then Compiling.
        QCOMPARE(rig.texts().mid(0, 3), QStringList({saving('"' + source + '"'), saving(lib), compiling(source)}));
        QCOMPARE(rig.host.pages[0].writes, 1);
        QVERIFY(!rig.host.pages[0].modified);
        QVERIFY(!QFileInfo::exists(other));
    }

    // With STANDIN-FAIL in the source, the compiler's result holds two messages: one naming the
    // source and one naming lib.inc, which does not exist yet.
    void compileFailureShowsMessagesAsWrittenAndTheyJumpToTheirLine()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x = 1\r\ny = 2\r\nz = ' STANDIN-FAIL\r\n");

        rig.build.actCompileExecute();

        const QString first = "Error Line [3] Expected \"a < b & c\"\tin file [" + source + "]";
        const QString second = "Error Line [3] Undefined symbol\tin file [" + rig.src + "/lib.inc]";
        QCOMPARE(rig.texts(), QStringList({saving('"' + source + '"'), compiling(source), failed, first, second}));
        const TMessageLines lines = rig.messages.Lines();
        // Rows 3 and 4 are plain compiler text; row 2, the failure header, is markup.
        QVERIFY(lines[3].plain && lines[4].plain && !lines[2].plain);
        QCOMPARE(rig.item(3)->text(), first);  // shown as written, "<" and "&" included

        rig.doubleClick(3);
        QCOMPARE(rig.host.opened, QStringList());  // the active page's own message opens nothing
        QCOMPARE(rig.host.breakLines, (QList<QPair<QString, int>>{{source, 2}}));

        // A message naming a file that cannot be opened moves no caret anywhere.
        rig.doubleClick(4);
        QCOMPARE(rig.host.opened, QStringList({rig.src + "/lib.inc"}));
        QCOMPARE(rig.host.breakLines.size(), 1);
        // The failed open is still recorded, but the active page and the jump list stay as they
        // were.
        QCOMPARE(rig.host.activeFilename(), source);

        // Once the file exists, the jump opens it and lands on its line.
        rig.env.writeFile(rig.src + "/lib.inc", "a\r\nb\r\nc\r\n");
        rig.doubleClick(4);
        QCOMPARE(rig.host.activeFilename(), rig.src + "/lib.inc");
        QCOMPARE(rig.host.breakLines.last(), (QPair<QString, int>{rig.src + "/lib.inc", 2}));
    }

    void messagesOfAWindowsCompilerJumpToTheirNativeFiles()
    {
        Rig rig;
        const QString driveC = rig.env.makeWinePrefix();
        const QString include = rig.env.writeFile(rig.env.winePrefix() + "/drive_c/Proj/lib.inc", "a\r\nb\r\nc\r\n");
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x\r\ny\r\n");
        // A compiler run through Wine names the source on Z: and an include on C:, in its own case.
        QString onZ = "Z:" + source;
        onZ.replace('/', '\\');
        // The result names the source on Z: with backslashes, and names the include in upper case
        // on C:.
        rig.env.writeFile(rig.src + "/p.pbe", "ERRORS: 2\r\nError Line [2] Bad\tin file [" + onZ.toUtf8() +
                                                  "]\r\nError Line [3] Undefined\tin file [C:\\PROJ\\LIB.INC]\r\n");
        // ProcessResults reads the result file directly without running a compiler; the "ERRORS:
        // 2" line is dropped, leaving the header and two messages.
        rig.build.ProcessResults(source, true);
        QCOMPARE(rig.texts().size(), 3);

        rig.doubleClick(1);
        QCOMPARE(rig.host.opened, QStringList());  // the active page itself
        QCOMPARE(rig.host.breakLines, (QList<QPair<QString, int>>{{source, 1}}));

        rig.doubleClick(2);
        // The upper-case C:\PROJ\LIB.INC resolves to the file as spelled on disk under the
        // prefix's C: folder.
        QCOMPARE(include, driveC + "/Proj/lib.inc");
        QCOMPARE(rig.host.activeFilename(), include);
        QCOMPARE(rig.host.breakLines.last(), (QPair<QString, int>{include, 2}));
    }

    // Line [0] and a non-number give no jump. With no selected row the handler does nothing even
    // though a current row is set. With no active page nothing jumps.
    void doubleClickWithoutALinkOrSelectionDoesNothing()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x\r\n");
        rig.messages.AddLines({MessageLine::literal("Error Line [0] x\tin file [" + source + "]"),
                               MessageLine::literal("Error Line [abc] x"), MessageLine::literal("Line [4] here")});
        rig.doubleClick(0);
        rig.doubleClick(1);
        QVERIFY(rig.host.breakLines.isEmpty());

        rig.messages.lbMessages->setCurrentRow(2);
        rig.messages.lbMessages->clearSelection();
        // Called directly, because a mouse double-click would select the row again.
        rig.messages.lbMessagesDblClick();
        QVERIFY(rig.host.breakLines.isEmpty());

        rig.host.active = -1;  // no editor page
        rig.doubleClick(2);
        QVERIFY(rig.host.breakLines.isEmpty());

        rig.host.active = 0;
        rig.doubleClick(2);  // no file named: the active page
        QCOMPARE(rig.host.breakLines, (QList<QPair<QString, int>>{{source, 3}}));
    }

    // The compiler folder does not exist, so the program cannot start; the hex viewer is still
    // reloaded once.
    void compilerThatCannotStartStillReloadsTheHexViewer()
    {
        Rig rig;
        rig.host.compilerFolder = rig.env.root() + "/no-compiler";
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x\r\n");

        rig.build.actCompileExecute();

        const QStringList texts = rig.texts();
        QCOMPARE(texts.mid(0, 3), QStringList({saving('"' + source + '"'), compiling(source), errorStartingCompiler}));
        // The reason's wording comes from the process layer, so only its kind and that it is
        // non-empty are checked.
        QCOMPARE(texts.size(), 4);  // and the reason, as plain text
        QVERIFY(rig.messages.Lines()[3].plain && !texts[3].isEmpty());
        QCOMPARE(rig.host.hexReloads, 1);
    }

    // A p.pbe already present is not taken as this compile's result. STANDIN-NORESULT makes the
    // compiler write none, so the list says no result was written instead of showing the old
    // success.
    void anOldResultIsNeverShownAsThisCompilesResult()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.env.writeFile(rig.src + "/p.pbe", "18F4550, 1, 2\r\nW 3\r\nB 4\r\n");
        rig.host.addPage(source, "' STANDIN-NORESULT\r\n");

        rig.build.actCompileExecute();

        QCOMPARE(rig.texts(), QStringList({saving('"' + source + '"'), compiling(source),
                                           R"(<FONT Color="clRed">The compiler wrote no result file <FONT Color="clBlack">)" +
                                               rig.src + "/p.pbe"}));

        // Without any result file the list says it cannot find one.
        QFile::remove(rig.src + "/p.pbe");
        rig.build.actCompileExecute();
        // A result file that cannot be found at all is reported as plain text with no colour.
        QCOMPARE(rig.texts().last(), "Unable to find " + rig.src + "/p.pbe");
        QVERIFY(rig.messages.Lines().last().plain);
    }

    // ProcessResults on its own replaces the list, so "previous page" disappears, and it finds
    // P.PBE for p.bas in any case. A source without a result gives the not-found line, and an
    // empty path leaves the list empty.
    void aPageSwitchShowsThePagesLastResult()
    {
        Rig rig;
        rig.messages.AddLine("previous page");
        rig.env.writeFile(rig.src + "/P.PBE", "ERROR\r\nError Line [2] x\tin file [" + rig.src.toUtf8() + "/p.bas]\r\n");
        rig.build.ProcessResults(rig.src + "/p.bas", true);
        QCOMPARE(rig.texts(), QStringList({failed, "Error Line [2] x\tin file [" + rig.src + "/p.bas]"}));

        rig.messages.Clear();
        rig.build.ProcessResults(rig.src + "/never.bas", true);
        QCOMPARE(rig.texts(), QStringList({"Unable to find " + rig.src + "/never.pbe"}));

        rig.build.ProcessResults("", true);
        QVERIFY(rig.texts().isEmpty());
    }

    void aShortResultIsAFailure()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "Device 16F877A\r\n' STANDIN-SHORT\r\n");
        rig.build.actCompileExecute();
        // STANDIN-SHORT leaves a one-line result, which is a failure showing that line.
        QCOMPARE(rig.texts().mid(2), QStringList({failed, "16F877A"}));
    }

    // Three runs on a never-saved page: Save As cancelled, a name chosen but the write failing,
    // and a name chosen with a working write. Only the last runs the compiler.
    void nothingIsCompiledWhenThePageWasNotSaved()
    {
        Rig rig;
        TestBuildHost::Page &page = rig.host.addPage(rig.src + "/Untitled1.bas", "x\r\n", false);
        page.neverSaved = true;
        page.modified = true;

        // No answer is queued, so the Save As question gets an empty name.
        rig.build.actCompileExecute();  // Save As cancelled
        QCOMPARE(rig.texts(), QStringList({saving('"' + rig.src + "/Untitled1.bas\""), notStarted(rig.src + "/Untitled1.bas")}));
        QVERIFY(!QFileInfo::exists(rig.compilerLog));
        QCOMPARE(rig.host.hexReloads, 0);

        rig.host.failSaveWith = "No space left on device";
        rig.prompter.answerFile(rig.src + "/named.bas");
        rig.build.actCompileExecute();  // Save As chosen, but the write fails
        // The failure reason is shown in red before the not-started line, which still uses the
        // name the page had when the compile began.
        QCOMPARE(rig.texts(), QStringList({saving('"' + rig.src + "/Untitled1.bas\""),
                                           R"(<FONT Color="clRed">No space left on device<FONT Color="clBlack">)",
                                           notStarted(rig.src + "/Untitled1.bas")}));
        QVERIFY(!QFileInfo::exists(rig.compilerLog));

        rig.host.failSaveWith.clear();
        rig.prompter.answerFile(rig.src + "/named.bas");
        // The failed attempt already renamed the page and cleared neverSaved, so both are put back
        // to make the third run ask again.
        rig.host.pages[0].filename = rig.src + "/Untitled1.bas";
        rig.host.pages[0].neverSaved = true;
        rig.build.actCompileExecute();  // the first Saving line has the old name, the rest the new
        QCOMPARE(rig.texts().mid(0, 2), QStringList({saving('"' + rig.src + "/Untitled1.bas\""),
                                                     compiling(rig.src + "/named.bas")}));
        QCOMPARE(logLines(rig.compilerLog), QStringList({"argc=1", "arg=" + rig.src + "/named.bas"}));
    }

    // A page that is no Basic source still programs the hex beside it, notes.txt giving notes.hex.
    // With no device set, the template yields "|" plus the path as one argument. Program adds to
    // the list without clearing it.
    void programHandsTheHexFileOfThePageToTheTool()
    {
        Rig rig;
        rig.host.addPage(rig.src + "/notes.txt", "hello\r\n");
        rig.env.writeFile(rig.src + "/notes.hex", ":00000001FF\r\n");
        rig.messages.AddLine("kept");

        rig.build.actProgramExecute(rig.programmer("$target-device$|$long-hex-filename$"));

        QCOMPARE(rig.texts(), QStringList({"kept", programming("notes.hex", "Fake"), ready}));
        QCOMPARE(logLines(rig.programmerLog), QStringList({"argc=1", "arg=|" + rig.src + "/notes.hex"}));
    }

    // The template is split at blanks outside quotes before macros are replaced, so a path with a
    // blank stays one argument and the quotes are dropped. Macros match only in lower case, so
    // $TARGET-DEVICE$ passes through, and $hex-filename$ here also gives the full path.
    void programSplitsTheTemplateBeforeReplacingMacros()
    {
        Rig rig;
        QDir().mkpath(rig.src + "/my dir");
        TestBuildHost::Page &page = rig.host.addPage(rig.src + "/my dir/p.bas", "x\r\n");
        page.device = "18F4550";
        const QString hex = rig.env.writeFile(rig.src + "/my dir/p.hex", ":00000001FF\r\n");

        rig.build.actProgramExecute(rig.programmer(
            R"(-p$target-device$ -f"$long-hex-filename$" -s$hex-filename$ $TARGET-DEVICE$ $target-device$)", "A & <B>"));

        QCOMPARE(logLines(rig.programmerLog),
                 QStringList({"argc=5", "arg=-p18F4550", "arg=-f" + hex, "arg=-s" + hex, "arg=$TARGET-DEVICE$",
                              "arg=18F4550"}));
        // The list's text escapes the display name, while the item shows it as written.
        QCOMPARE(rig.texts().first(), programming("p.hex", "A &amp; &lt;B&gt;"));
        QCOMPARE(rig.item(0)->text(), "Programming p.hex using A & <B> Programmer");
    }

    // Without a hex file the tool does not run and only the red Cannot find line appears. The
    // second run keeps that line, then adds Programming, the start error and the reason as plain
    // text.
    void programReportsAMissingHexFileAndAToolThatCannotStart()
    {
        Rig rig;
        rig.host.addPage(rig.src + "/p.bas", "x\r\n");
        rig.build.actProgramExecute(rig.programmer("$hex-filename$"));
        QCOMPARE(rig.texts(), QStringList({R"(<FONT Color="clRed">Cannot find )" + rig.src +
                                           R"(/p.hex<FONT Color="clBlack">)"}));
        QVERIFY(!QFileInfo::exists(rig.programmerLog));

        rig.env.writeFile(rig.src + "/p.hex", ":00000001FF\r\n");
        ProgrammerTool missing = rig.programmer("$hex-filename$");
        missing.FileName = rig.env.root() + "/no/tool";
        rig.build.actProgramExecute(missing);
        const QStringList texts = rig.texts();
        QCOMPARE(texts.mid(1, 2), QStringList({programming("p.hex", "Fake"),
                                               R"(<FONT Color="clRed">Error starting programmer<FONT Color="clBlack">)"}));
        QCOMPARE(texts.size(), 4);
        QVERIFY(rig.messages.Lines().last().plain);
    }

    // With no active page, Program asks for a hex file, and a cancel shows nothing.
    void programWithoutAPageAsksForTheHexFile()
    {
        Rig rig;
        rig.build.actProgramExecute(rig.programmer("$target-device$"));  // dialog cancelled
        QVERIFY(rig.texts().isEmpty());
        QCOMPARE(rig.prompter.asked.size(), 1);
        QCOMPARE(rig.prompter.asked[0].kind, "open");
        QCOMPARE(rig.prompter.asked[0].text, "Choose a Hex file to program");

        const QString hex = rig.env.writeFile(rig.src + "/board.hex", ":00000001FF\r\n");
        rig.env.writeFile(rig.src + "/board.bas", "Device = 18F4550\r\nDevice 18F452\r\n");
        rig.prompter.answerFile(hex);
        rig.build.actProgramExecute(rig.programmer("-d$target-device$ $long-hex-filename$"));
        // The device comes from the .bas beside the chosen hex, with every Device line joined by
        // commas.
        QCOMPARE(logLines(rig.programmerLog), QStringList({"argc=2", "arg=-d18F4550,18F452", "arg=" + hex}));

        const QString lone = rig.env.writeFile(rig.src + "/lone.hex", ":00000001FF\r\n");
        rig.prompter.answerFile(lone);
        rig.build.actProgramExecute(rig.programmer("-d$target-device$"));
        // The log accumulates, so this run's lines follow the three from the run before; a hex
        // with no .bas beside it gives an empty device.
        QCOMPARE(logLines(rig.programmerLog).mid(3), QStringList({"argc=1", "arg=-d"}));
    }

    // Program runs after the compile whatever its outcome. When the compiler cannot start, the hex
    // from the first run is programmed again, so the log holds two runs of two lines each.
    void compileAndProgramProgramsWhateverTheCompileGave()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "Device 18F4550\r\n");
        rig.build.actCompAndProgExecute(rig.programmer("$long-hex-filename$"));
        QCOMPARE(rig.texts(), QStringList({saving('"' + source + '"'), compiling(source)}) + success("18F4550") +
                                  QStringList({programming("p.hex", "Fake"), ready}));

        rig.host.compilerFolder = rig.env.root() + "/no-compiler";
        rig.build.actCompAndProgExecute(rig.programmer("$long-hex-filename$"));
        const QStringList texts = rig.texts();
        QCOMPARE(texts[2], errorStartingCompiler);
        QCOMPARE(texts.mid(4), QStringList({programming("p.hex", "Fake"), ready}));
        QCOMPARE(logLines(rig.programmerLog).size(), 4);  // programmed twice
    }

    // STANDIN_SLEEP keeps the compiler running past the 300 ms timer that ends running programs.
    // The ended compile leaves no result, and Program is skipped even though a hex exists.
    void compileAndProgramStopsWhenTheCompilerIsEnded()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x\r\n");
        rig.env.writeFile(rig.src + "/p.hex", ":00000001FF\r\n");  // from an earlier compile
        qputenv("STANDIN_SLEEP", "30");
        QTimer::singleShot(300, [] { EndRunningPrograms(); });  // as the close's offer does
        rig.build.actCompAndProgExecute(rig.programmer("$long-hex-filename$"));
        QVERIFY(!ShellState.ExtAppActive);
        QCOMPARE(rig.texts().mid(2), QStringList{"Unable to find " + rig.src + "/p.pbe"});
        QVERIFY(!QFileInfo::exists(rig.programmerLog));  // the old HEX file is not programmed
    }

    // build 41 becomes 42 in what the compile's save wrote, while the other numbers and the notes
    // stay. Apply stays disabled, and the list holds Saving, Compiling and three success lines.
    void compileAndIncrementBuildRaisesThePagesOwnBuild()
    {
        Rig rig;
        // VersionInfo is global, so it is reset to keep values from other tests out of the check
        // on its Build.
        VersionInfo = {};
        TestBuildHost::Page &page = rig.host.addPage(rig.src + "/p.bas", "x\r\n");
        page.version = {1, 2, 3, 41};
        page.notes = "a|b";
        rig.version.Clear();  // a page switch; the Version tab was never shown

        rig.build.actCompileIncVerExecute();

        const TestBuildHost::Page &after = rig.host.pages[0];
        QCOMPARE(after.versionWritten.Build, 42);
        QCOMPARE(after.versionWritten.Major, 1);
        QCOMPARE(after.versionWritten.Minor, 2);
        QCOMPARE(after.versionWritten.Release, 3);
        QCOMPARE(after.notes, "a|b");
        QVERIFY(!after.modified);  // the compile's save wrote it
        QCOMPARE(VersionInfo.Build, 42);
        QVERIFY(!rig.version.btnApply->isEnabled());
        QCOMPARE(rig.texts().size(), 5);
    }

    // With no page, typed notes leave Apply disabled, and increment and apply leave
    // VersionInfo.Build at 0. With a page, the pane loads its numbers, and Apply enables only
    // after a change. Applying stores the change in the page and marks it modified.
    void versionPaneWorksWithAndWithoutAPage()
    {
        Rig rig;
        VersionInfo = {};
        rig.version.FormShow();  // no page: cleared
        rig.version.memNotes->setPlainText("typed with no page");
        QVERIFY(!rig.version.btnApply->isEnabled());
        rig.version.IncrementBuild();
        rig.version.btnApplyClick();
        QCOMPARE(VersionInfo.Build, 0);

        TestBuildHost::Page &page = rig.host.addPage(rig.src + "/p.bas", "x\r\n");
        page.version = {0, 0, 0, 99};
        page.notes = "n";
        rig.version.FormShow();
        QCOMPARE(rig.version.seBuild->value(), 99);
        QCOMPARE(rig.version.memNotes->toPlainText(), "n");
        QVERIFY(!rig.version.btnApply->isEnabled());
        rig.version.seBuild->setValue(100000);  // beyond any small default range
        QCOMPARE(rig.version.seBuild->value(), 100000);
        QVERIFY(rig.version.btnApply->isEnabled());
        rig.version.btnApply->click();
        QCOMPARE(rig.host.pages[0].version.Build, 100000);
        QVERIFY(rig.host.pages[0].modified);

        // After the page closes, edits do not enable Apply, and Clear resets the build to 0 and
        // the caption.
        rig.host.pages.clear();  // the page is closed: the pane holds nothing of it
        rig.host.active = -1;
        rig.version.memNotes->setPlainText("after close");
        QVERIFY(!rig.version.btnApply->isEnabled());
        rig.version.IncrementBuild();
        rig.version.Clear();
        QCOMPARE(rig.version.seBuild->value(), 0);
        QCOMPARE(rig.version.findChild<QLabel *>("lblCaption")->text(), "     Version Information");
    }

    // F1 in each pane emits helpRequested once, each pane with its own context number.
    void helpKeysAskForTheirContexts()
    {
        Rig rig;
        QSignalSpy messagesHelp(&rig.messages, &MessagesPane::helpRequested);
        QSignalSpy versionHelp(&rig.version, &VersionPane::helpRequested);
        QTest::keyClick(rig.messages.lbMessages, Qt::Key_F1);
        QTest::keyClick(rig.version.memNotes, Qt::Key_F1);
        QCOMPARE(messagesHelp.size(), 1);
        QCOMPARE(messagesHelp[0][0].toInt(), 42);
        QCOMPARE(versionHelp.size(), 1);
        QCOMPARE(versionHelp[0][0].toInt(), 43);
    }

    // Program during a compile is not started: the close is still refused, for the compiler,
    // and the compile's result follows the line that says so.
    void aToolStartedDuringACompileIsNotStarted()
    {
        Rig rig;
        const QString source = rig.src + "/p.bas";
        rig.host.addPage(source, "x\r\n");
        rig.env.writeFile(rig.src + "/p.hex", ":00000001FF\r\n");
        qputenv("STANDIN_SLEEP", "1");
        bool activeAfterProgram = false;
        QString appAfterProgram;
        // The timer fires while actCompileExecute is still waiting on the sleeping compiler, so
        // Program is asked for during the compile.
        QTimer::singleShot(300, [&] {
            qunsetenv("STANDIN_SLEEP");
            rig.build.actProgramExecute(rig.programmer("$long-hex-filename$"));
            activeAfterProgram = ShellState.ExtAppActive;
            appAfterProgram = ShellState.AppName;
        });
        rig.build.actCompileExecute();
        QVERIFY(activeAfterProgram);
        // AppName still names the compiler program from the fixture folder, not the programmer.
        QCOMPARE(appAfterProgram, BuildCommands::compilerProgram(TestEnvironment::fixtureCompiler()));
        QVERIFY(!ShellState.ExtAppActive);
        // The refusal line falls between Compiling and the compile's results, which follow once
        // the compiler ends.
        QCOMPARE(rig.texts().mid(2, 1), QStringList{"Program not started: the compiler is still running"});
        QCOMPARE(rig.texts().mid(3), success("18F4550"));
    }
};

// QTEST_MAIN creates the application object that the panes' widgets need; the moc include is
// needed because Q_OBJECT sits in this .cpp file.
QTEST_MAIN(tst_BuildCommands)
#include "tst_BuildCommands.moc"
