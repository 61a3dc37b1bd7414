// The main window's commands on its real forms: edit commands on the current page, indent and
// outdent, the routine header, search dialogs, print, folding, bookmarks, manuals, project and
// view commands, and every command safe while no editor page is current.
#include "CodeEditor.h"
#include "language/BasicLexer.h"
#include "fuses/FuseConfigurator.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "editor/FindDialogs.h"
#include "mainwindow/MainBuildHost.h"
#include "MainWindowRun.h"
#include "MenuAccessKeys.h"
#include "project/ProjectManager.h"
#include "explorers/CodeExplorer.h"
#include "build/VersionPane.h"
#include "build/MessagesPane.h"
#include "HelpSystem.h"
#include "pages/PdfPage.h"
#include "mainwindow/MainWindow.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>

// Each test function builds its own environment, prompter and window, so no settings, files or
// pages carry over from one test to the next.
class tst_MainCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Answers the window's questions from a script and records what was asked and shown; tests
    // read `messages()` and `asked` to check what the user would have seen.
    std::unique_ptr<ScriptedPrompter> prompter;
    // Created inside each test, after `registerCompiler` has written the registry file, and reset
    // first in `cleanup` so the window goes before the prompter and environment made before it.
    std::unique_ptr<Run> run;
    // URLs handed to `openUrl` while this object is the handler for `file` URLs; the F1 test
    // clears it before each pane and expects exactly one entry afterwards.
    QList<QUrl> opened;

    // Writes a Wine registry file under the environment with `folder` as the compiler's `Path`
    // value. The C++ `\\\\` yields the doubled backslash that the registry file format uses inside
    // key names. Every test calls this before it creates the `Run`.
    void registerCompiler(const QString &folder)
    {
        // The folder is added as raw UTF-8 bytes with no escaping, so a folder holding a quote or
        // a backslash would need escaping here.
        env->writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                                        "\"Path\"=\"" + folder.toUtf8() + "\"\n");
    }
    // Writes `text` byte for byte, with its own line endings, to `name` under the environment
    // root. It then opens the file as a source page and returns the window's active editor, which
    // is the page just opened once it becomes current. Calling it twice with the same name
    // overwrites the file.
    EditorPage *openPage(const QByteArray &text, const QString &name = "src/prog.bas")
    {
        const QString file = env->writeFile(name, text);
        // The arguments after the file are the same in every call in these tests: not read-only,
        // the source highlighter, and `true`.
        run->main()->OpenPage(file, false, hlTavrin, true);
        return run->main()->ActiveEditor;
    }
    static QByteArray numbered(int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += "line " + QByteArray::number(i) + "\r\n";
        return text;
    }

public slots:
    // `setUrlHandler` names this method by its string, and Qt calls it through the meta-object
    // system, so it must stay a slot that takes a `const QUrl &`.
    void openUrl(const QUrl &url) { opened << url; }

private slots:
    // Runs before every test function. The `Run` is left to the test itself, because the registry
    // file has to be written before the window starts.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
    }
    // Reset in the reverse order of creation: the window first, then the prompter it asks, then
    // the environment holding its files.
    void cleanup()
    {
        run.reset();
        prompter.reset();
        env.reset();
    }

    // The window starts with the welcome page alone. Every page command is then fired, both as an
    // action and through the handlers called directly, and nothing may open, change or enable.
    void commandsWithoutAnEditorPageDoNothing()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        // Paste has something to paste, so a Paste that ran with no page would have an effect that
        // could show.
        QApplication::clipboard()->setText("clip");
        for (QAction *a : {w->actUndo, w->actRedo, w->actCut, w->actCopy, w->actPaste, w->actDelete,
                           w->actSelectAll, w->actIndent, w->actOutDent, w->actBlockComment, w->actBlockUncomment,
                           w->actHeader, w->actFind, w->actReplace, w->actAddFold, w->actRemoveCodeFold,
                           w->actExpandAll, w->actCollapseAll, w->actAddBookmark, w->actDeleteBookmark,
                           w->actDeleteAllBookmarks, w->actPrint, w->actRemoveFile})
            a->trigger();  // disabled actions ignore a trigger: run the handlers as well
        // These handlers are called directly because a disabled action's trigger never reaches
        // them; they must cope with having no editor.
        w->actUndoExecute();
        w->actHeaderExecute();
        w->actFindExecute();
        w->actPrintExecute();
        w->actDeleteAllBookmarksExecute();
        QVERIFY(!w->FindDialog->isVisible());
        QCOMPARE(w->PageCount(), 1);  // the welcome page only
        QVERIFY(!w->actUndo->isEnabled());
    }

    // The last page gone, by Close All or by Close: every command that needs a page is off, in
    // the menus and on the Edit and Code Folding tool bars, as in a window that never had one.
    void theLastPageClosedTurnsOffEveryPageCommand()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        QApplication::clipboard()->setText("clip");
        // Every action that needs a page. Close All, Close and the compile commands are listed
        // too, because with no page they have nothing to act on.
        const QList<QAction *> pageCommands{
            w->actUndo,     w->actRedo,          w->actCut,          w->actCopy,        w->actPaste,
            w->actDelete,   w->actSelectAll,     w->actFind,         w->actReplace,     w->actIndent,
            w->actOutDent,  w->actBlockComment,  w->actBlockUncomment, w->actHeader,    w->actAddFold,
            w->actRemoveCodeFold, w->actExpandAll, w->actCollapseAll, w->actAddBookmark, w->actDeleteBookmark,
            w->actDeleteAllBookmarks, w->actSave, w->actSaveAs,      w->actSaveAll,     w->actPrint,
            w->actClose,    w->ActCloseAll,      w->actCompile,      w->actCompileIncVer, w->actCompAndProg};
        QList<QAction *> shown;  // the Edit menu and the two tool bars
        // The Edit menu is found by its object name; its actions and the two tool bars' actions
        // are checked by caption, so a tool bar button bound to a different action object is
        // caught as well.
        for (QAction *a : w->menuBar()->findChild<QMenu *>("Edit1")->actions())
            shown << a;
        for (QToolBar *bar : {w->tbEdit, w->tbCodeFolding})
            shown << bar->actions();
        // A separator is an action that stays enabled, so without this it would fail the disabled
        // check.
        shown.removeIf([](const QAction *a) { return a->isSeparator(); });

        // Two ways to close the last page. Each round first empties the window with Close All and
        // then sets up the same page, so the two ways start from equal states.
        for (const auto &closeTheLast : QList<std::function<void()>>{[w] { w->ActCloseAll->trigger(); },
                                                                    [w] { w->actClose->trigger(); }}) {
            w->ActCloseAll->trigger();
            EditorPage *page = openPage("alpha beta\r\ngamma\r\n");
            // One edit, a selection of "alpha", a selection notice and a bookmark, so Undo, Cut,
            // Delete All Bookmarks and the rest each have something to act on and start out
            // enabled (checked just below).
            page->AdvMemo->insertAt("x", 1, 0);  // something to undo
            page->AdvMemo->setSelection(0, 0, 0, 5);
            w->OnMemoClickEvent();
            w->actAddBookmark->trigger();
            for (QAction *a : {w->actUndo, w->actPaste, w->actCut, w->actSelectAll, w->actFind, w->actReplace,
                               w->actExpandAll, w->actCollapseAll, w->actDeleteAllBookmarks})
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            // Closing a modified page asks whether to keep the edit; the scripted No lets the
            // close go on without saving.
            prompter->answer(mbNo);  // the edit is not kept
            closeTheLast();
            // Zero, not one: closing the last page brings no welcome page back.
            QCOMPARE(w->PageCount(), 0);
            for (QAction *a : pageCommands)
                QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
            for (QAction *a : std::as_const(shown))
                QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
        }
        // Commands that need no page stay on.
        for (QAction *a : {w->actOpen, w->actNewSource, w->actOpenProject, w->actWelcome, w->Options1})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    // Each command acts on the active page and the menu states follow it. Cut, Undo, Redo, Paste,
    // Select All and Delete are traced on the single line "alpha beta".
    void editCommandsOnTheCurrentPage()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage("alpha beta\r\n");
        CodeEditor *memo = page->AdvMemo;
        memo->setSelection(0, 0, 0, 5);
        // Cut and Delete act on the selection the window was told about, so each selection made in
        // code is followed by this notice.
        w->OnMemoClickEvent();  // as the control tells when the selection changes
        w->actCut->trigger();
        QCOMPARE(memo->LineText(0), QString(" beta"));
        QCOMPARE(QApplication::clipboard()->text(), QString("alpha"));
        QVERIFY(w->actUndo->isEnabled());
        w->actUndo->trigger();
        QCOMPARE(memo->LineText(0), QString("alpha beta"));
        w->actRedo->trigger();
        QCOMPARE(memo->LineText(0), QString(" beta"));
        // Column 5 is the end of " beta", so the paste appends "alpha" there.
        memo->setCursorPosition(0, 5);
        w->actPaste->trigger();
        QCOMPARE(memo->LineText(0), QString(" betaalpha"));
        w->actSelectAll->trigger();
        QCOMPARE(memo->selectedText(), QString(" betaalpha"));
        w->OnMemoClickEvent();
        w->actDelete->trigger();
        // Delete after Select All empties the text, and `LineCount` reports 0 for the empty page.
        QCOMPARE(memo->LineCount(), 0);
    }

    // The tab width is set in the stored preferences and on the control, so the indent step is 4
    // spaces whichever of the two the command reads.
    void indentAndOutdentMoveTheSelectedLines()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPreferences prefs = IDESettings->MemoPrefs();
        prefs.TabWidth = 4;
        IDESettings->SetMemoPrefs(prefs);
        EditorPage *page = openPage(numbered(7));
        CodeEditor *memo = page->AdvMemo;
        memo->setTabWidth(4);
        memo->setSelection(2, 2, 4, 4);
        w->actIndent->trigger();
        const QStringList lines = memo->Lines();
        for (int i = 0; i < 7; ++i)
            QCOMPARE(lines[i], (i >= 2 && i <= 4 ? "    line " : "line ") + QString::number(i));
        memo->setSelection(2, 2, 4, 4);
        w->actOutDent->trigger();
        // Outdent undoes the indent exactly. `SkipEmptyParts` drops the empty string after the
        // final CRLF, leaving the seven lines.
        QCOMPARE(memo->Lines(), QString::fromLatin1(numbered(7)).split("\r\n", Qt::SkipEmptyParts));
    }

    // The header text typed into the options dialog is used before Apply. It is inserted as whole
    // lines above the caret's line, whatever the caret's column is.
    void routineHeaderGoesAboveTheCaretLine()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage(numbered(20));
        // The header as the dialog shows it, an edit not yet applied included.
        w->fmOptions->memFuncHdr->setPlainText("'***\n' Name\n'***");
        // The expected lines come from the dialog's own conversion of its text, so the test does
        // not depend on how that text is split.
        const QStringList header = w->fmOptions->RoutineHeaderLines();
        QVERIFY(!header.isEmpty());
        page->AdvMemo->setCursorPosition(9, 3);
        w->actHeader->trigger();
        const QStringList lines = page->AdvMemo->Lines();
        QCOMPARE(lines.mid(9, header.size()), header);
        QCOMPARE(lines[9 + header.size()], QString("line 9"));
        QCOMPARE(lines.size(), 20 + header.size());
    }

    // Find and Replace dialogs bound to the active page. This covers Find Next from the caret, a
    // case-sensitive miss with its message, Replace All with a one-step undo, Replace All with no
    // match, and a single Replace.
    void findAndReplaceDialogs()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage("x = 1\r\ny = x\r\nz = X\r\n");
        CodeEditor *memo = page->AdvMemo;
        w->actFind->trigger();
        FindTextDialog *find = w->FindDialog;
        QVERIFY(find->isVisible());
        QCOMPARE(find->Memo(), memo);
        find->SetFindText("x");
        memo->setCursorPosition(0, 1);
        QVERIFY(find->FindNext());
        QCOMPARE(memo->ActiveLine(), 1);
        find->SetOptions({true, false, true});
        QVERIFY(!find->FindNext());  // only "X" is left, and case counts
        QCOMPARE(prompter->messages().last(),
                 QString("Finished searching the document. The search item was not found."));
        find->close();  // the marks of the found text go with it
        // Asks where the run of indicator 20 that starts at position 0 ends. A text with no marks
        // is one unmarked run, ending at the text's length; 0 is also accepted.
        const long marked = memo->SendScintilla(QsciScintilla::SCI_INDICATOREND, 20, 0L);
        QVERIFY(marked == 0 || marked == memo->SendScintilla(QsciScintilla::SCI_GETLENGTH));

        w->actReplace->trigger();
        ReplaceTextDialog *replace = w->FindReplaceDialog;
        QVERIFY(replace->isVisible());
        replace->SetFindText("x");
        replace->SetReplaceText("count");
        // Without the case option all three are matches, and the upper-case X is replaced as well.
        QCOMPARE(replace->ReplaceAll(), 3);
        QCOMPARE(memo->Lines(), (QStringList{"count = 1", "y = count", "z = count"}));
        // A single `undo` restores all three lines, so Replace All is a single undo step.
        memo->undo();  // one step
        QCOMPARE(memo->Lines(), (QStringList{"x = 1", "y = x", "z = X"}));
        replace->SetFindText("nothing");
        QCOMPARE(replace->ReplaceAll(), 0);
        QCOMPARE(prompter->messages().last(), QString("Text not found"));
        // Replace: the selected match, then on to the next.
        replace->SetFindText("x");
        memo->setSelection(0, 0, 0, 1);
        QVERIFY(replace->Replace());
        QCOMPARE(memo->LineText(0), QString("count = 1"));
        QCOMPARE(memo->selectedText(), QString("x"));
    }

    // Positions in the control count UTF-8 bytes. A two-byte letter before the first match and a
    // four-byte one before the last check that marks and replacements land on the right bytes.
    void findMarksEveryMatchAndReplaceAllIsOneChange()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage("' Z\xC3\xA4hler: count\r\nx = Count\r\n' \xF0\x9F\x98\x80 count count\r\n");
        CodeEditor *memo = page->AdvMemo;
        // Every match is marked where it stands, after letters of two and of four bytes.
        w->actFind->trigger();
        w->FindDialog->SetFindText("count");
        memo->setCursorPosition(0, 0);
        QVERIFY(w->FindDialog->FindNext());
        // The map is built over UTF-8 bytes because the indicator is queried by byte position.
        // Each byte becomes '^' where the mark is on and '.' elsewhere.
        const QByteArray text = memo->text().toUtf8();
        QByteArray marked, expected(text.size(), '.');
        for (long pos = 0; pos < text.size(); ++pos)
            marked += memo->SendScintilla(QsciScintilla::SCI_INDICATORVALUEAT, 20, pos) ? '^' : '.';
        for (qsizetype at = text.toLower().indexOf("count"); at >= 0; at = text.toLower().indexOf("count", at + 1))
            expected.replace(at, 5, "^^^^^");
        QCOMPARE(marked, expected);
        w->FindDialog->close();

        // Replace All is one change to the page, with every line it changed marked.
        memo->SetShowModifications(true);
        // `textChanged` is counted to show that the four replacements reach listeners as one
        // change.
        QSignalSpy changed(memo, &QsciScintilla::textChanged);
        w->actReplace->trigger();
        w->FindReplaceDialog->SetFindText("count");
        w->FindReplaceDialog->SetReplaceText("total");
        QCOMPARE(w->FindReplaceDialog->ReplaceAll(), 4);
        QCOMPARE(memo->Lines(), (QStringList{"' Z\u00e4hler: total", "x = total", "' \U0001F600 total total"}));
        QCOMPARE(changed.count(), 1);
        // Every line that held a match carries a change mark.
        QCOMPARE(memo->ChangedLines(), (QList<int>{0, 1, 2}));
        QVERIFY(page->Timer1->isActive());  // the page looks at its text again after the pause

        // What the page declares follows a Replace All, which edits without line-by-line notices.
        memo->setText("Dim wOld As Word\r\nwOld = 1\r\n");
        QCOMPARE(page->SourceItems().Items({caVariables})[caVariables], QStringList{"wOld"});
        w->FindReplaceDialog->SetFindText("wOld");
        w->FindReplaceDialog->SetReplaceText("wNew");
        QCOMPARE(w->FindReplaceDialog->ReplaceAll(), 2);
        QCOMPARE(page->SourceItems().Items({caVariables})[caVariables], QStringList{"wNew"});
    }

    void undoAndRedoOfReplaceAllAreOneChangeEach()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        const QStringList before{"Dim wOld As Word", "wOld = 1", "' untouched", "For wOld = 1 To 3 : wOld = wOld : Next",
                                 "' bookmarked", "HRSOut Dec wOld"};
        const QStringList after{"Dim wNew As Word", "wNew = 1", "' untouched", "For wNew = 1 To 3 : wNew = wNew : Next",
                                "' bookmarked", "HRSOut Dec wNew"};
        EditorPage *page = openPage(before.join("\r\n").toUtf8() + "\r\n");
        CodeEditor *memo = page->AdvMemo;
        memo->SetShowModifications(true);
        memo->SetActiveLine(4);
        w->actAddBookmark->trigger();
        memo->AddFold(1, 3);
        w->actReplace->trigger();
        w->FindReplaceDialog->SetFindText("wOld");
        w->FindReplaceDialog->SetReplaceText("wNew");
        QCOMPARE(w->FindReplaceDialog->ReplaceAll(), 6);
        QCOMPARE(memo->Lines(), after);

        // Each road back and forth tells its listeners once, as Replace All does, never edit by edit.
        QSignalSpy changed(memo, &QsciScintilla::textChanged);
        QSignalSpy replaced(memo, &CodeEditor::TextReplaced);
        QSignalSpy edited(memo, &CodeEditor::LinesEdited);
        // One step of the loop: the command, the lines it must leave, and the variable the page
        // must then declare.
        struct Step {
            QAction *action;
            QStringList lines;
            QString declared;
        };
        for (const Step &step : {Step{w->actUndo, before, "wOld"}, Step{w->actRedo, after, "wNew"},
                                 Step{w->actUndo, before, "wOld"}}) {
            // Marks from the previous step are cleared, so `ChangedLines` reports only the lines
            // this step touched.
            memo->ClearChangeMarks();
            changed.clear();
            replaced.clear();
            step.action->trigger();
            QCOMPARE(memo->Lines(), step.lines);
            QCOMPARE(changed.count(), 1);
            QCOMPARE(replaced.count(), 1);
            // `edited` is never cleared inside the loop, so 0 here means that no step at all sent
            // a line-edit notice.
            QCOMPARE(edited.count(), 0);
            QCOMPARE(memo->ChangedLines(), (QList<int>{0, 1, 3, 5}));
            QCOMPARE(memo->BookmarkedLines(), QList<int>{4});
            QCOMPARE(memo->UserFolds(), (QList<UserFold>{{1, 3}}));
            QCOMPARE(page->SourceItems().Items({caVariables})[caVariables], QStringList{step.declared});
        }

        // Typing and its undo go on telling of each edit.
        replaced.clear();
        memo->setCursorPosition(2, 0);
        memo->insert("x");
        QCOMPARE(edited.count(), 1);
        w->actUndo->trigger();
        QCOMPARE(edited.count(), 2);
        QCOMPARE(replaced.count(), 0);
        QCOMPARE(memo->Lines(), before);
        // Redo stays available for the undone typing.
        QVERIFY(w->actRedo->isEnabled());
    }

    // Undo and Redo of a Replace All over a long page, by the menu and by the keys, keep the user
    // where they were: the caret on its line and the view as it was, not at the last match.
    void undoAndRedoOfReplaceAllKeepTheUsersPlace()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        // 400 lines "wOld = 0" to "wOld = 399", long enough that the last match lies far below the
        // view.
        QByteArray text;
        for (int i = 0; i < 400; ++i)
            text += "wOld = " + QByteArray::number(i) + "\r\n";
        EditorPage *page = openPage(text);
        CodeEditor *memo = page->AdvMemo;
        // The window must be active for the Ctrl+Z key click to reach the focused editor through
        // the normal key path.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        memo->setFocus();
        memo->SetTopLine(200);
        // Column 9 of "wOld = 205" lies after the match at columns 0 to 3. A replacement two
        // characters longer moves it to 11, and undoing moves it back to 9.
        memo->setCursorPosition(205, 9);  // "wOld = 205": after the match
        const int top = memo->firstVisibleLine();
        w->actReplace->trigger();
        w->FindReplaceDialog->SetFindText("wOld");
        w->FindReplaceDialog->SetReplaceText("wCount");
        QCOMPARE(w->FindReplaceDialog->ReplaceAll(), 400);

        const auto checkPlace = [&](int column) {
            int line = 0, index = 0;
            memo->getCursorPosition(&line, &index);
            QCOMPARE(line, 205);
            QCOMPARE(index, column);
            QCOMPARE(memo->firstVisibleLine(), top);
        };
        checkPlace(11);
        struct Step {
            std::function<void()> run;
            const char *text;
            int column;
        };
        for (const Step &step : {Step{[w] { w->actUndo->trigger(); }, "wOld = 205", 9},
                                 Step{[w] { w->actRedo->trigger(); }, "wCount = 205", 11},
                                 Step{[memo] { QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier); }, "wOld = 205", 9},
                                 Step{[w] { w->actRedo->trigger(); }, "wCount = 205", 11}}) {
            step.run();
            QCOMPARE(memo->LineText(205), QString(step.text));
            checkPlace(step.column);
        }
    }

    // Where a caret at `position` stands once every match, `from` characters long, is `to`
    // characters long; `gaps` are the lengths of the text between the matches. A caret keeps its
    // side of each match, as typing leaves it: at its start before it, at its end after it, inside
    // it at its start, and where a match is empty (an empty replacement) before it.
    static int placeAcross(const QList<int> &gaps, int from, int to, int position)
    {
        int moved = 0;
        for (int gap : gaps) {
            // `<=` keeps a caret standing exactly at a match's start before it. With `from` 0, an
            // empty match, this is also what keeps the caret before the replacement.
            if (position <= gap)
                return moved + position;
            position -= gap;
            moved += gap;
            if (position < from)
                return moved;
            position -= from;
            moved += to;
        }
        return moved + position;
    }

    // Replace All, its Undo and its Redo keep the caret on its side of every match, with a
    // longer, a shorter and an empty replacement: named carets at the edges, and random ones.
    void replaceAllKeepsTheCaretOnItsSideOfEveryMatch()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        // "Fred" at the start, at a line end, twice in a row, at a line start and at the end.
        const QStringList between{"", " = ", "\n' ", "", " and ", "\nx = 1\n", ""};
        // Gaps come out as {0, 3, 3, 0, 5, 7, 0}. The text is 18 characters of gaps plus 24 of
        // matches, 42 in all.
        QString text = between[0];
        QList<int> gaps{int(between[0].size())};
        for (qsizetype i = 1; i < between.size(); ++i) {
            text += "Fred" + between[i];
            gaps << int(between[i].size());
        }
        const int matches = int(between.size()) - 1;
        EditorPage *page = openPage(QString(text).replace("\n", "\r\n").toUtf8());
        CodeEditor *memo = page->AdvMemo;
        // The page holds the text with bare line feeds. All characters are ASCII, so the offsets
        // computed from `gaps` equal the control's byte positions.
        QCOMPARE(memo->text(), text);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        memo->setFocus();
        w->actReplace->trigger();
        ReplaceTextDialog *replace = w->FindReplaceDialog;
        // Lower case on purpose: the dialog's default search ignores case, so "fred" finds every
        // "Fred".
        replace->SetFindText("fred");
        const auto caret = [memo] { return int(memo->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS)); };
        // The offset where match number `match` starts: the gaps before it plus 4 for each earlier
        // match. For example, `start(1)` is 0 + 4 + 3 = 7, and `start(5)` is 38.
        const auto start = [&](int match) {
            int at = 0;
            for (int i = 0; i < match; ++i)
                at += gaps[i] + 4;
            return at + gaps[match];
        };

        QList<QPair<QString, int>> carets{
            {"before a match at the text's start", start(0)}, {"inside a match", start(0) + 2},
            {"after a match", start(0) + 4}, {"in the text between matches", start(1) - 1},
            {"after a match at a line end", start(1) + 4}, {"before a match after a line start", start(2)},
            {"between two matches in a row", start(3)}, {"before a match at a line start", start(5)},
            {"after a match at the text's end", int(text.size())}};
        // A fixed seed, so the same random carets come back on every run. `bounded(size + 1)`
        // includes the position at the very end.
        QRandomGenerator random(39003);
        while (carets.size() < 300) {
            const int at = int(random.bounded(int(text.size()) + 1));
            carets.append({QString("random caret at %1").arg(at), at});
        }
        int road = 0;
        // "FredXY" contains the searched text itself, so the replacements must not be searched
        // again.
        for (const QString &with : {QString("FredXY"), QString(), QString("Fr"), QString("Wilma")}) {
            replace->SetReplaceText(with);
            const int length = int(with.size());
            for (const auto &[what, at] : std::as_const(carets)) {
                const QString where = QString("%1, \"Fred\" to \"%2\"").arg(what, with);
                // Puts the caret at `at` with nothing selected, because a selection would change
                // where the caret ends up.
                memo->SendScintilla(QsciScintilla::SCI_SETEMPTYSELECTION, long(at));
                // Every road: the button and the call, Undo by the menu and by the keys.
                ++road;
                if (road % 2)
                    replace->findChild<QPushButton *>("btnReplaceAll")->click();
                else
                    QCOMPARE(replace->ReplaceAll(), matches);
                // Example with "Fr": a caret at `start(1) + 4` = 11, the end of the second "Fred",
                // maps to 7, the end of the second "Fr" in "Fr = Fr".
                const int replaced = placeAcross(gaps, 4, length, at);
                QVERIFY2(caret() == replaced, qPrintable(QString("%1: replaced, at %2").arg(where).arg(caret())));
                if (road % 3)
                    w->actUndo->trigger();
                else
                    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
                QCOMPARE(memo->text(), text);
                // Undo is the same mapping with the lengths swapped, applied to where the caret
                // stood after replacing.
                const int undone = placeAcross(gaps, length, 4, replaced);
                QVERIFY2(caret() == undone, qPrintable(QString("%1: undone, at %2").arg(where).arg(caret())));
                w->actRedo->trigger();
                const int redone = placeAcross(gaps, 4, length, undone);
                QVERIFY2(caret() == redone, qPrintable(QString("%1: redone, at %2").arg(where).arg(caret())));
                // Undo once more, so the next caret starts from the original text.
                w->actUndo->trigger();
                QCOMPARE(memo->text(), text);
            }
        }

        // The word selected, as a double click leaves it: the selection covers the new text.
        memo->SendScintilla(QsciScintilla::SCI_SETSEL, long(start(1)), long(start(1) + 4));
        replace->SetReplaceText("FredXY");
        QCOMPARE(replace->ReplaceAll(), matches);
        QCOMPARE(memo->selectedText(), QString("FredXY"));
        QCOMPARE(caret(), start(1) + 2 + 6);
        w->actUndo->trigger();
        QCOMPARE(caret(), start(1) + 4);
    }

    // Printing goes through the replaceable dialog hook. A cancel writes nothing; an accept writes
    // a one-page PDF whose ink stays inside the margins. The test checks the PDF is short text on
    // white paper and that the screen's line numbers and edge line are left as they were.
    void printGoesThroughTheDialog()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage(numbered(5));
        const int numberWidth = page->AdvMemo->marginWidth(0);
        const QString pdf = env->root() + "/printed.pdf";
        bool asked = false;
        // The hook receives the printer. It is set to write a PDF, and returning false is taken as
        // a cancel.
        w->PrintDialog1 = [&](QPrinter &printer) {
            asked = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return false;  // cancelled
        };
        w->actPrint->trigger();
        QVERIFY(asked);
        QVERIFY(!QFileInfo::exists(pdf));
        const double marginMm = 20;  // where this printer can put ink
        w->PrintDialog1 = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
            return true;
        };
        w->actPrint->trigger();
        QCOMPARE(page->AdvMemo->marginWidth(0), numberWidth);  // the numbers come back on screen

        // The page at 144 dots per inch, on white paper.
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QImage rendered = document.render(0, (document.pagePointSize(0) * 2).toSize());
        // The render is drawn over white, so pixels left transparent count as paper.
        QImage paper(rendered.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, rendered);
        const double perMm = 144 / 25.4;
        // 20 mm at 144 / 25.4 ≈ 5.67 pixels per mm gives a margin of 113 pixels.
        const int margin = int(marginMm * perMm);
        QRect ink;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x) {
                const QColor c = paper.pixelColor(x, y);
                // A pixel counts as ink when any of its channels falls below 200; lighter tints
                // are ignored as paper.
                if (std::min({c.red(), c.green(), c.blue()}) < 200)
                    ink |= QRect(x, y, 1, 1);
            }
        QVERIFY(!ink.isEmpty());
        // One pixel of slack allows for rounding at the margin's edge.
        QVERIFY2(ink.left() >= margin - 1 && ink.top() >= margin - 1,
                 qPrintable(QString("ink from %1, %2; margin %3").arg(ink.left()).arg(ink.top()).arg(margin)));
        // The short lines alone, on white paper: no line backgrounds in the editor's cream, no
        // line of the right margin, which stays on screen.
        QVERIFY2(ink.right() < paper.width() / 2, qPrintable(QString("ink to %1").arg(ink.right())));
        // Everything right of the text, up to the right margin, must be white. A line background
        // or an edge line would put colour there.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.right() + 1; x < paper.width() - margin; ++x)
                QVERIFY2(paper.pixelColor(x, y) == QColor(Qt::white), qPrintable(QString("%1, %2").arg(x).arg(y)));
        QCOMPARE(page->AdvMemo->edgeMode(), QsciScintilla::EdgeLine);
    }

    void foldingCommands()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage(numbered(12));
        CodeEditor *memo = page->AdvMemo;
        memo->setSelection(2, 0, 6, 0);
        w->actAddFold->trigger();
        QCOMPARE(memo->UserFolds(), (QList<UserFold>{{2, 6}}));
        w->actCollapseAll->trigger();
        QVERIFY(!memo->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 4));
        w->actExpandAll->trigger();
        QVERIFY(memo->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 4));
        memo->setCursorPosition(2, 0);
        w->actRemoveCodeFold->trigger();
        QVERIFY(memo->UserFolds().isEmpty());
    }

    // Each page keeps its own bookmarks. The toolbar drop-down always shows the current page's
    // menu, including after the page that owned it is closed.
    void bookmarkCommandsAndTheDropDown()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *first = openPage(numbered(10));
        first->AdvMemo->SetActiveLine(3);
        w->actAddBookmark->trigger();
        QVERIFY(w->actDeleteAllBookmarks->isEnabled());
        EditorPage *second = openPage(numbered(10), "src/second.bas");
        second->AdvMemo->SetActiveLine(6);
        w->actAddBookmark->trigger();
        QCOMPARE(second->Bookmarks().size(), 1);
        QCOMPARE(first->Bookmarks().size(), 1);

        // The drop-down is the page shown's menu, also after the other page is closed.
        QCOMPARE(w->tbtnGoToBookmark->menu(), second->BookmarkMenu);
        // Closes the current, second page, so the first one becomes current and its menu takes
        // over the drop-down.
        w->actCloseExecute();
        QCOMPARE(w->ActiveEditor.data(), first);
        QCOMPARE(w->tbtnGoToBookmark->menu(), first->BookmarkMenu);
        first->BookmarkMenuPopup();
        QCOMPARE(first->BookmarkMenu->actions().size(), 1);

        w->actDeleteAllBookmarks->trigger();
        QVERIFY(first->AdvMemo->BookmarkedLines().isEmpty());
        QVERIFY(first->Bookmarks().isEmpty());
        QVERIFY(!w->actDeleteAllBookmarks->isEnabled());
    }

    // Each manual command adds one PDF page and makes it current.
    void manualsOpenAsPdfPages()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        const int before = w->PageCount();
        w->actOpenManual->trigger();
        QCOMPARE(w->PageCount(), before + 1);
        QCOMPARE(w->PageType(w->EditorTabs->currentIndex()), ptPDF);
        w->actOpenManual24->trigger();
        QCOMPARE(w->PageCount(), before + 2);
    }

    void missingManualIsReported()
    {
        const QString compiler = env->writeFile("qmx/Zarcomp.exe", "#!/bin/sh\n");
        registerCompiler(QFileInfo(compiler).absolutePath());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        const int before = w->PageCount();
        w->actOpenManual->trigger();
        QCOMPARE(prompter->messages().last(),
                 "Unable find " + QFileInfo(compiler).absolutePath() + "/Docs/1 - Tavrin Compiler Manual.pdf");
        QCOMPARE(w->PageCount(), before);
    }

    // The product has no donation page: Help offers no web address of its own.
    void helpOffersNoDonationPages()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        // Neither a Donate menu nor a help entry with its own web address may exist.
        QVERIFY(!w->findChild<QMenu *>("Donate1"));
        auto *help = w->findChild<QMenu *>("Help1");
        QVERIFY(help);
        QStringList captions;
        // Captions are compared in the form `shownText` gives, and the separator's caption is the
        // empty entry.
        for (QAction *a : help->actions())
            captions << shownText(a->text());
        QCOMPARE(captions, QStringList({"Tavrin Studio Help", "Documents", "", "About"}));
    }

    // A new source starts empty unless the header preference is on. With it on, it starts with the
    // header text from the options dialog, which is read before Apply, and the caret is on its
    // last line.
    void aNewSourceStartsWithTheFileHeaderWhenTheUserWantsOne()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        w->actNewSource->trigger();
        QCOMPARE(w->ActiveEditor->AdvMemo->LineCount(), 0);  // no header asked for

        HeaderPreferences prefs = IDESettings->HeaderPrefs();
        prefs.AddFileHeader = true;
        IDESettings->SetHeaderPrefs(prefs);
        w->fmOptions->memFileHdr->setPlainText("'****\n' Name : x\n'****");
        w->actNewSource->trigger();
        CodeEditor *memo = w->ActiveEditor->AdvMemo;
        QCOMPARE(memo->Lines(), QStringList({"'****", "' Name : x", "'****"}));
        QCOMPARE(memo->ActiveLine(), 2);
        // A file opened into a page replaces the header with its own text.
        QCOMPARE(openPage("Main:\r\n")->AdvMemo->Lines(), QStringList({"Main:"}));
    }

    // A jump from a message shades the target line. A later jump moves the shade, and moving the
    // caret clears it.
    void aMessageJumpShadesItsLineUntilTheCaretMoves()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage(numbered(6));
        w->BuildHost->gotoBreakLine(3);
        QCOMPARE(page->AdvMemo->ActiveLine(), 3);
        // The wait lets the caret's delayed notice about the jump arrive; the mark must survive
        // it.
        QTest::qWait(50);  // the caret's own notice of the jump comes later and keeps the mark
        QCOMPARE(page->AdvMemo->BreakLines(), QList<int>{3});
        w->BuildHost->gotoBreakLine(1);  // a second jump replaces the first mark
        QTest::qWait(50);
        QCOMPARE(page->AdvMemo->BreakLines(), QList<int>{1});
        page->AdvMemo->SetActiveLine(4);
        // QTRY because the caret's move reaches the mark through the same delayed notice.
        QTRY_VERIFY(page->AdvMemo->BreakLines().isEmpty());
    }

    // F9 with Shift, Ctrl, Alt or no modifier compiles once per press, and Shift+F10 does not
    // compile. The window must be active and the editor focused for the key clicks to go through
    // the window's shortcuts.
    void f9WithShiftCtrlOrAltCompilesToo()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage("Device = 18F452\r\nMain:\r\n");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        page->AdvMemo->setFocus();
        QVERIFY(w->actCompile->isEnabled());
        QSignalSpy compiles(w->actCompile, &QAction::triggered);
        for (const Qt::KeyboardModifier held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::NoModifier})
            QTest::keyClick(page->AdvMemo, Qt::Key_F9, held);
        QCOMPARE(compiles.size(), 4);  // once each, however far the key travels
        QTest::keyClick(page->AdvMemo, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(compiles.size(), 4);
    }

    // `fmFuseConfig` is an application-wide form. Each time it is shown it reads the output mode
    // from the options dialog as that dialog stands, applied or not.
    void theFuseCodePreviewIsColouredByTheSharedStyler()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        QVERIFY(fmFuseConfig);
        fmFuseConfig->show();
        QVERIFY(qobject_cast<BasicLexer *>(fmFuseConfig->advmPreview->lexer()));
        fmFuseConfig->hide();

        // The output mode is read from the options dialog when shown, edited and not applied.
        run->main()->fmOptions->rbClipboard->setChecked(true);
        fmFuseConfig->show();
        QCOMPARE(fmFuseConfig->OPMode(), 3);
        fmFuseConfig->hide();
    }

    // Each round opens its own file, so each round's page is made after the Show Modifications box
    // has changed.
    void newPagesTakeTheOptionsBoxesAsTheyStandBeforeApply()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        for (const bool on : {false, true}) {
            // (Folding follows the stored preference again each time a page is shown.)
            w->fmOptions->chkShowModifications->setChecked(on);
            EditorPage *page = openPage("Main:\r\n", on ? "src/b.bas" : "src/a.bas");
            QCOMPARE(page->AdvMemo->ShowModifications(), on);
        }
    }

    // F1 in each pane opens the help file once, at that pane's topic, taken from the URL fragment.
    // The window's own F1 shortcut must not catch the key first.
    void f1GivesEachPaneItsOwnHelpTopicInTheWindow()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        EditorPage *page = openPage("Device = 18F452\r\nMain:\r\n");
        // The window's own F1 shortcut must leave the key to the pane that has help of its own.
        QFile help(HelpSystem::helpFile());
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        // The URL handler is global. It is removed at the end, along with the help file, so later
        // tests neither reach this object nor find the file.
        QDesktopServices::setUrlHandler("file", this, "openUrl");
        struct Pane {
            QWidget *widget;
            const char *topic;
        };
        const Pane panes[] = {
            {page->AdvMemo, "40"},
            {w->fmMessages->lbMessages, "42"},
            {w->fmVersion->memNotes, "43"},
            {w->fmCodeExplorerVT->vtCodeExplr, "22"},
            {w->fmProjManager->tvProjects, "16"},
        };
        for (const Pane &pane : panes) {
            opened.clear();
            QTest::keyClick(pane.widget, Qt::Key_F1);
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened[0].fragment(), QString(pane.topic));
        }
        QDesktopServices::unsetUrlHandler("file");
        QFile::remove(HelpSystem::helpFile());
    }

    // Open Project cancelled leaves Close Project off. The right dock is hidden by its own command
    // and brought back by Project Manager on tab 1, and the Edit tool bar follows its View item.
    void projectAndViewCommands()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        // Open Project cancelled: nothing opens, the states are refreshed all the same.
        w->actOpenProject->trigger();
        // The file dialog goes through the prompter, which answers it with no file.
        QCOMPARE(prompter->asked.last().text, QString("Open a Project"));
        QVERIFY(!w->actCloseProject->isEnabled());

        w->actRightDockWindow->setChecked(false);
        w->actRightDockWindowExecute();
        QVERIFY(!w->pnlRightHandDock->isVisible());
        w->ProjectManager1->trigger();
        QVERIFY(w->pnlRightHandDock->isVisible());
        QCOMPARE(w->tsRHTabs->currentIndex(), 1);

        w->Edit2->setChecked(false);
        QVERIFY(!w->tbEdit->isVisible());
        w->Edit2->setChecked(true);
        QVERIFY(w->tbEdit->isVisible());
    }

    // The project's commands follow the project: on while one is open, off once it is closed,
    // by the window's Close Project or by the project manager's own.
    void projectCommandsAreOffWithoutAProject()
    {
        registerCompiler(TestEnvironment::fixtureCompiler());
        const QString main = env->writeFile("src/Blinky.bas", "Device = 18F452\r\nMain:\r\n");
        const QString project = env->writeFile(
            "src/Blinky.xvproj", "Project File for Tavrin Studio\r\nName=Blinky.xvproj\r\nDevice=18F452\r\nCore=16\r\n"
                                 "Xtal=20\r\n\r\nMain=" + main.toUtf8() + "\r\n\r\n[Sources]\r\n" + main.toUtf8() +
                                 "\r\n[EndSrcs]\r\n\r\n[Libraries]\r\n[EndLibs]\r\n\r\n[Data]\r\n[EndData]\r\n");
        run = std::make_unique<Run>();
        MainWindow *w = run->main();
        const QList<QAction *> projectCommands{w->ProjectInfo1, w->actAddFile, w->actRemoveFile, w->actSaveProject,
                                               w->actCloseProject};
        for (QAction *close : {w->actCloseProject, w->fmProjManager->actCloseProject}) {
            w->fmProjManager->OpenProject(project);
            QVERIFY(w->fmProjManager->IsOpen());
            for (QAction *a : projectCommands)
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            close->trigger();
            QVERIFY(!w->fmProjManager->IsOpen());
            for (QAction *a : projectCommands)
                QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        }
        // With the main source still open in a page, as after Close Project from the welcome page.
        w->OpenPage(main, false, hlTavrin, true);
        QVERIFY(w->ActiveEditor);
        QVERIFY(!w->ProjectInfo1->isEnabled());
    }
};

QTEST_MAIN(tst_MainCommands)
#include "tst_MainCommands.moc"
