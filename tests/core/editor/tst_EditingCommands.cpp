// The editor page's editing commands on real pages inside the running program: lines inserted
// by the tools, block and line comments, user folds, numbered bookmarks and their menu, the
// page's keys, dropped files, and the page as the fuse configurator's target.
#include "CodeEditor.h"
#include "DeviceToolRuns.h"
#include "editor/EditorPage.h"
#include "options/OptionsDialog.h"
#include "editor/FindDialogs.h"
#include "MainWindowRun.h"
#include "mainwindow/MainWindow.h"
#include "MenuAccessKeys.h"
#include "settings/Settings.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A command that edits whole lines, run on a page whose lines 2 to 4 carry the marks: bookmark 0
// on line 2, bookmark 1 on line 4, a user fold over 2 to 4 and a change mark on line 3.
struct MarkedLinesCase {
    // Used as the data row's name in wholeLineCommandsKeepTheMarksOnTheirLines.
    const char *name;
    QStringList lines2to4;  // the text of the marked lines before the command
    // Run on the freshly opened and marked page; the lambdas use whichever of the two arguments
    // they need.
    std::function<void(MainWindow *, EditorPage *)> command;
    QStringList after;      // the whole text after it
    // Element 0 is bookmark 0's line and element 1 is bookmark 1's line. The test also compares
    // the list with BookmarkedLines and with the metadata file's [Bookmarks] section.
    QList<int> bookmarks;   // the lines of bookmarks 0 and 1 after it, also in the metadata file
    UserFold fold;
    QList<int> changed;     // the change marks after it
};

// Four spaces of indent followed by five characters, so each line is nine characters long.
const QStringList MarkedPlain{"    x = 1", "    y = 2", "    z = 3"};

QStringList markedPage(const QStringList &lines2to4)
{
    return QStringList{"Device = 24FJ64GA002", "Main:"} + lines2to4 + QStringList{"End"};
}

void selectMarkedLines(CodeEditor *memo) { memo->setSelection(2, 0, 4, 9); }

void setLineByLine(bool on)
{
    // The preferences are copied, one flag is changed, and the copy is set back, so every other
    // editor preference keeps its value.
    EditorPreferences prefs = IDESettings->MemoPrefs();
    prefs.BlockCommentLineByLine = on;
    IDESettings->SetMemoPrefs(prefs);
}

void blockCommand(MainWindow *w, QAction *action, bool lineByLine)
{
    // The mode is set before selecting and triggering, because the block-comment actions read it
    // when they run.
    setLineByLine(lineByLine);
    selectMarkedLines(w->ActiveEditor->AdvMemo);
    action->trigger();
}

void toggleOn(EditorPage *page, int line)
{
    // The caret line decides the target, so column 0 is enough; the action is the context-menu
    // entry found by its object name.
    page->AdvMemo->setCursorPosition(line, 0);
    page->MemoPopUpExt->findChild<QAction *>("ToggleLineComment1")->trigger();
}

QList<MarkedLinesCase> markedLinesCases()
{
    const QStringList header{"'***", "' Name", "'***"};
    const QStringList interrupt{"ISR _INT0Interrupt", "", "'Insert your ISR code here", "", "EndIsr ", ""};
    const QString pps = "PPS_Output(cOut_Pin_RP2, U1TX)'UART1 Transmit Connected to RP2";
    // Rebuilt on every call, and both the data function and the test index into it by row, so rows
    // must keep the same order in both.
    return {
        {"Block Comment", MarkedPlain,
         [](MainWindow *w, EditorPage *) { blockCommand(w, w->actBlockComment, false); },
         markedPage({"(*    x = 1", "    y = 2", "    z = 3*)"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Block Comment, line by line", MarkedPlain,
         [](MainWindow *w, EditorPage *) { blockCommand(w, w->actBlockComment, true); },
         markedPage({"'    x = 1", "'    y = 2", "'    z = 3"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Block Uncomment", {"(*    x = 1", "    y = 2", "    z = 3*)"},
         [](MainWindow *w, EditorPage *) { blockCommand(w, w->actBlockUncomment, false); },
         markedPage(MarkedPlain), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Block Uncomment, line by line", {"'    x = 1", "'    y = 2", "'    z = 3"},
         [](MainWindow *w, EditorPage *) { blockCommand(w, w->actBlockUncomment, true); },
         markedPage(MarkedPlain), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Toggle Line Comment, on", MarkedPlain, [](MainWindow *, EditorPage *page) { toggleOn(page, 2); },
         markedPage({"'    x = 1", "    y = 2", "    z = 3"}), {2, 4}, {2, 4}, {2, 3}},
        {"Toggle Line Comment, off", {"'    x = 1", "    y = 2", "    z = 3"},
         [](MainWindow *, EditorPage *page) { toggleOn(page, 2); }, markedPage(MarkedPlain), {2, 4}, {2, 4}, {2, 3}},
        {"Toggle Line Comment, a one-line block comment", {"    x = 1", "    y = 2", "(*    z = 3*)"},
         [](MainWindow *, EditorPage *page) { toggleOn(page, 4); }, markedPage(MarkedPlain), {2, 4}, {2, 4}, {3, 4}},
        {"Indent", MarkedPlain,
         [](MainWindow *w, EditorPage *page) {
             selectMarkedLines(page->AdvMemo);
             w->actIndent->trigger();
         },
         markedPage({"        x = 1", "        y = 2", "        z = 3"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Outdent", MarkedPlain,
         [](MainWindow *w, EditorPage *page) {
             selectMarkedLines(page->AdvMemo);
             w->actOutDent->trigger();
         },
         markedPage({"x = 1", "y = 2", "z = 3"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Upper case", MarkedPlain,
         [](MainWindow *, EditorPage *page) {
             selectMarkedLines(page->AdvMemo);
             // Ctrl+Shift+U makes the selection upper case and Ctrl+U makes it lower case; both
             // are sent straight to the editor.
             QTest::keyClick(page->AdvMemo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
         },
         markedPage({"    X = 1", "    Y = 2", "    Z = 3"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Lower case", {"    X = 1", "    Y = 2", "    Z = 3"},
         [](MainWindow *, EditorPage *page) {
             selectMarkedLines(page->AdvMemo);
             QTest::keyClick(page->AdvMemo, Qt::Key_U, Qt::ControlModifier);
         },
         markedPage(MarkedPlain), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Add Routine Header", MarkedPlain,
         [header](MainWindow *w, EditorPage *page) {
             // The routine header text comes from the options dialog's memFuncHdr field, so
             // setting it decides which lines actHeader inserts.
             w->fmOptions->memFuncHdr->setPlainText(header.join('\n'));
             page->AdvMemo->setCursorPosition(2, 0);
             w->actHeader->trigger();
         },
         markedPage(header + MarkedPlain), {5, 7}, {5, 7}, {2, 3, 4, 6}},
        {"Interrupt wizard", MarkedPlain,
         [](MainWindow *w, EditorPage *page) {
             page->AdvMemo->setCursorPosition(2, 0);
             copyInterruptHandlerIntoPage(w);
         },
         markedPage(interrupt + MarkedPlain), {8, 10}, {8, 10}, {2, 3, 4, 5, 6, 7, 9}},
        {"Pin select wizard", MarkedPlain,
         [](MainWindow *w, EditorPage *page) {
             page->AdvMemo->setCursorPosition(3, 0);
             pastePinAssignmentIntoPage(w);
         },
         markedPage({"    x = 1", pps, "    y = 2", "    z = 3"}), {2, 5}, {2, 5}, {3, 4}},
        {"Bit names list", MarkedPlain,
         [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(2, 0);
             pickBitName({"PORTB.0", "PORTB.1"}, 1);
         },
         markedPage({"    x = 1", "PORTB.1", "    y = 2", "    z = 3"}), {2, 5}, {2, 5}, {3, 4}},
        {"Bit names list below the last line", MarkedPlain,
         [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(5, 0);
             pickBitName({"PORTB.0", "PORTB.1"}, 0);
         },
         markedPage(MarkedPlain) + QStringList{"PORTB.0"}, {2, 4}, {2, 4}, {3, 6}},
        {"Fuse configurator, a block of as many lines", MarkedPlain,
         [](MainWindow *, EditorPage *page) {
             static_cast<IFusePageTarget *>(page)->ReplaceLines(2, 3, {"Config A", "    y = 2", "Config C"});
         },
         markedPage({"Config A", "    y = 2", "Config C"}), {2, 4}, {2, 4}, {2, 3, 4}},
        {"Fuse configurator, a longer block", MarkedPlain,
         [](MainWindow *, EditorPage *page) {
             const QStringList block{"Config A", "Config B", "Config C", "Config D"};
             static_cast<IFusePageTarget *>(page)->ReplaceLines(2, 3, block);
         },
         markedPage({"Config A", "Config B", "Config C", "Config D"}), {2, 4}, {2, 4}, {2, 3, 4, 5}},
    };
}

}  // namespace

// Like tst_ClipList, each slot gets a fresh environment, prompter and Run from init. init also
// clears the shared bookmark index.
class tst_EditingCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;

    // Writes the text under the environment root, opens it through the main window, and returns
    // the active page, which is the one just opened.
    EditorPage *openPage(const QByteArray &text, const QString &name = "src/prog.bas")
    {
        const QString file = env->writeFile(name, text);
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
    static QStringList captions(EditorPage *page)
    {
        // The menu is rebuilt first, so the captions reflect the current bookmarks; each action
        // text goes through shownText before it is compared.
        page->BookmarkMenuPopup();
        QStringList out;
        for (QAction *a : page->BookmarkMenu->actions())
            out << shownText(a->text());
        return out;
    }
    static void bookmarkAt(EditorPage *page, int line)
    {
        // AddBookmark works on the active line, so that line is set first.
        page->AdvMemo->SetActiveLine(line);
        page->AddBookmark();
    }
    // Ctrl and a key pressed, the key held long enough to repeat once, and both let go: the key
    // first, or Ctrl first as a typist often does (the key then comes up without Ctrl).
    static void pressAndLetGo(QWidget *w, Qt::Key key, bool ctrlUpFirst)
    {
        // The control character Ctrl gives a letter: Key_Y minus Key_A plus 1 is 25, or 0x19.
        // Delete carries no text.
        const QString text = key == Qt::Key_Delete ? QString() : QString(QChar(key - Qt::Key_A + 1));
        QTest::sendKeyEvent(QTest::Press, w, key, text, Qt::ControlModifier);
        // The autorepeat flag makes this a held-key repeat, which must not run the command a
        // second time.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::ControlModifier, text, true);
        QCoreApplication::sendEvent(w, &repeat);
        if (ctrlUpFirst) {
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Control, QString(), Qt::NoModifier);
            // Once Ctrl is up, the key comes up as its plain lower-case letter with no modifiers,
            // as a keyboard reports it.
            const QString plain = key == Qt::Key_Delete ? QString() : QString(QChar(key)).toLower();
            QTest::sendKeyEvent(QTest::Release, w, key, plain, Qt::NoModifier);
        } else {
            QTest::sendKeyEvent(QTest::Release, w, key, text, Qt::ControlModifier);  // then Ctrl
        }
    }
    // A Ctrl key as a keyboard sends it: with its control character, not the letter, as text.
    static void ctrlKey(QWidget *w, Qt::Key key, const char *text, Qt::KeyboardModifiers more = {})
    {
        // A Click sends a press and a release, both with Ctrl (plus any extra modifiers) and the
        // given control character as their text.
        QTest::sendKeyEvent(QTest::Click, w, key, QString::fromLatin1(text), Qt::ControlModifier | more);
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        env->writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                                        "\"Path\"=\"" + TestEnvironment::fixtureCompiler().toUtf8() + "\"\n");
        run = std::make_unique<Run>();
        // LastBmkIndex is static and shared by every page and every test function, so it is reset
        // here; the bookmark stepping tests depend on its value.
        EditorPage::LastBmkIndex = 0;
    }
    void cleanup()
    {
        run.reset();
        prompter.reset();
        env.reset();
    }

    void insertLineAfterTheLineOrAtTheEnd()
    {
        EditorPage *page = openPage("a\r\nb\r\nc\r\nd\r\ne\r\n");
        page->InsertLine(1, "X", lmModified);
        QCOMPARE(page->AdvMemo->Lines(), (QStringList{"a", "b", "X", "c", "d", "e"}));
        QVERIFY(page->AdvMemo->IsLineChanged(2));
        page->InsertLine(5, "Y", lmModified);  // the last line
        // A line number past the end appends, just as inserting after the last line does.
        page->InsertLine(99, "Z", lmModified);
        QCOMPARE(page->AdvMemo->Lines(), (QStringList{"a", "b", "X", "c", "d", "e", "Y", "Z"}));
        // A negative line inserts at the very start and still reports success.
        QVERIFY(page->InsertLine(-3, "first", lmModified));
        QCOMPARE(page->AdvMemo->LineText(0), QString("first"));
    }

    void blockCommentsOnTheSelectedLines()
    {
        EditorPage *page = openPage("  x = 1\r\n\r\ny = 2\r\nz = 3\r\n");
        CodeEditor *memo = page->AdvMemo;
        setLineByLine(true);
        memo->setSelection(0, 0, 2, 0);  // ends at the first column of line 2: it counts
        run->main()->actBlockComment->trigger();
        QCOMPARE(memo->Lines(), (QStringList{"'  x = 1", "", "'y = 2", "z = 3"}));
        // The anchor is below the caret; the same lines are affected either way.
        memo->setSelection(2, 0, 0, 3);  // selected upwards
        run->main()->actBlockUncomment->trigger();
        QCOMPARE(memo->Lines(), (QStringList{"  x = 1", "", "y = 2", "z = 3"}));

        setLineByLine(false);
        memo->setSelection(0, 0, 3, 2);
        // Without line-by-line mode, "(*" opens the first selected line and "*)" closes the last;
        // the lines between are left as they are.
        page->BlockComment();
        QCOMPARE(memo->Lines(), (QStringList{"(*  x = 1", "", "y = 2", "z = 3*)"}));
        // The two inserts form one undo step, so a single undo restores the text.
        memo->undo();  // one step
        QCOMPARE(memo->Lines(), (QStringList{"  x = 1", "", "y = 2", "z = 3"}));
        memo->redo();
        memo->setSelection(0, 0, 3, 0);
        page->BlockUncomment();
        QCOMPARE(memo->Lines(), (QStringList{"  x = 1", "", "y = 2", "z = 3"}));

        // Within one line: nothing.
        memo->setSelection(2, 0, 2, 3);
        page->BlockComment();
        QCOMPARE(memo->LineText(2), QString("y = 2"));
    }

    void aBlockOnTheTailOfAOneLineIfKeepsTheEnclosingFold()
    {
        EditorPage *page = openPage("Proc Dots(pN As Byte)\r\n"
                                    "    If pN > 0 Then For wA = 1 To pN : HRSOut \".\" : Next\r\n"
                                    "    If pN = 0 Then HRSOut \"-\" Else While pN > 0 : Dec pN : Wend\r\n"
                                    "    If pN > 9 Then Select pN : Case 10 : HRSOut \"!\" : EndSelect\r\n"
                                    "EndProc\r\n"
                                    "x = 1\r\n");
        CodeEditor *memo = page->AdvMemo;
        // SCI_COLOURISE lexes the whole document so fold levels exist before they are read.
        memo->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
        QVERIFY(memo->IsFoldHeader(0));
        QCOMPARE(memo->LastChild(0), 4);  // the Proc folds up to its EndProc
        // A one-line If with For, While or Select after Then opens no fold of its own, so Proc
        // still folds to EndProc.
        for (int line = 1; line <= 3; ++line)
            QVERIFY2(!memo->IsFoldHeader(line), qPrintable(memo->LineText(line)));
    }

    void toggleLineCommentFromTheContextMenu()
    {
        EditorPage *page = openPage("\r\n;x\r\n'y\r\n(* z *)\r\n");
        QAction *toggle = page->MemoPopUpExt->findChild<QAction *>("ToggleLineComment1");
        QVERIFY(toggle);
        // An empty line gains "'", and the ";" and "'" line comments are removed. The one-line "(*
        // z *)" loses its markers and keeps the inner spaces.
        const QStringList expected{"'", "x", "y", " z "};
        for (int line = 0; line < 4; ++line) {
            page->AdvMemo->setCursorPosition(line, 0);
            toggle->trigger();
        }
        QCOMPARE(page->AdvMemo->Lines(), expected);
        // A selection over two lines: nothing.
        page->AdvMemo->setSelection(0, 0, 1, 1);
        toggle->trigger();
        QCOMPARE(page->AdvMemo->Lines(), expected);
    }

    void contextMenuItemsAndTheirViews()
    {
        EditorPage *page = openPage("a\r\n");
        QStringList texts;
        for (QAction *a : page->MemoPopUpExt->actions())
            texts << (a->isSeparator() ? "-" : shownText(a->text()));
        // The entries in order, with "-" standing for a separator; the Find and Replace captions
        // carry their padded key hints.
        QCOMPARE(texts, (QStringList{"-", "Toggle Bookmark", "Last Bookmark", "Next Bookmark", "-",
                                     "Toggle Line Comment", "-", "Find           Ctrl + F",
                                     "Replace      Ctrl + R"}));
        // Find from the menu opens the main window's dialog.
        page->MemoPopUpExt->findChild<QAction *>("Find1")->trigger();
        QVERIFY(run->main()->FindDialog->isVisible());
        page->MemoPopUpExt->findChild<QAction *>("Replace1")->trigger();
        QVERIFY(run->main()->FindReplaceDialog->isVisible());
        // The replace dialog is bound to the editor of the page whose menu opened it.
        QCOMPARE(run->main()->FindReplaceDialog->Memo(), page->AdvMemo);
    }

    void userFoldOverTheSelection()
    {
        EditorPage *page = openPage(numbered(10));
        page->AdvMemo->setSelection(6, 2, 3, 0);
        run->main()->actAddFold->trigger();
        QCOMPARE(page->AdvMemo->UserFolds(), (QList<UserFold>{{3, 6}}));
        page->AdvMemo->setCursorPosition(4, 0);
        run->main()->actRemoveCodeFold->trigger();
        QVERIFY(page->AdvMemo->UserFolds().isEmpty());
    }

    void bookmarksNumberFromTheLowestFree()
    {
        EditorPage *page = openPage(numbered(12));
        for (int line : {2, 5, 9})
            bookmarkAt(page, line);
        QCOMPARE(captions(page), (QStringList{"0>line 2", "1>line 5", "2>line 9"}));
        page->AdvMemo->SetActiveLine(5);
        page->DelBookmark();
        QVERIFY(!page->AdvMemo->HasBookmark(5));
        bookmarkAt(page, 7);
        QCOMPARE(page->AdvMemo->BookmarkLine(1), 7);
        QCOMPARE(captions(page), (QStringList{"0>line 2", "2>line 9", "1>line 7"}));
        // An already marked line: nothing.
        bookmarkAt(page, 7);
        QCOMPARE(page->Bookmarks().size(), 3);

        // Ten at most: the eleventh is refused, and no entry stands without its mark.
        for (int line : {0, 1, 3, 4, 6, 8, 10, 11})
            bookmarkAt(page, line);
        QCOMPARE(page->Bookmarks().size(), 10);
        for (const Bookmark &b : page->Bookmarks())
            QCOMPARE(page->AdvMemo->BookmarkLine(b.Index), b.LineNo);
    }

    void bookmarkCaptionIsCut()
    {
        EditorPage *page = openPage("    " + QByteArray(40, 'A') + "\r\n");
        bookmarkAt(page, 0);
        // The leading spaces are dropped and the text is cut to 32 characters after the "0>"
        // prefix.
        QCOMPARE(page->Bookmarks().first().Caption, "0>" + QString(32, 'A'));
    }

    void deletingAMovedBookmarkLeavesNoGhost()
    {
        EditorPage *page = openPage(numbered(10));
        bookmarkAt(page, 5);
        page->InsertLine(0, "new 1", lmModified);
        page->InsertLine(0, "new 2", lmModified);
        page->AdvMemo->SetActiveLine(7);
        run->main()->actDeleteBookmark->trigger();
        QVERIFY(page->AdvMemo->BookmarkedLines().isEmpty());
        QVERIFY(captions(page).isEmpty());
        bookmarkAt(page, 3);
        // Removing the mark and the entry together frees number 0 for the next bookmark.
        QCOMPARE(page->Bookmarks().first().Index, 0);  // its number is free again
    }

    void menuJumpsAndStepsLastAndNext()
    {
        EditorPage *page = openPage(numbered(300));
        for (int line : {4, 12, 20})
            bookmarkAt(page, line);
        page->AdvMemo->SetActiveLine(0);
        page->BookmarkMenuPopup();
        page->BookmarkMenu->actions().at(2)->trigger();
        QCOMPARE(EditorPage::LastBmkIndex, 2);
        QCOMPARE(page->AdvMemo->ActiveLine(), 20);
        page->MemoPopUpExt->findChild<QAction *>("LastBookmark1")->trigger();
        QCOMPARE(page->AdvMemo->ActiveLine(), 12);
        page->MemoPopUpExt->findChild<QAction *>("LastBookmark1")->trigger();
        page->MemoPopUpExt->findChild<QAction *>("LastBookmark1")->trigger();  // at 0: nothing
        QCOMPARE(EditorPage::LastBmkIndex, 0);
        QCOMPARE(page->AdvMemo->ActiveLine(), 4);
        page->MemoPopUpExt->findChild<QAction *>("NextBookmark1")->trigger();
        QCOMPARE(page->AdvMemo->ActiveLine(), 12);

        // Lines folded above a bookmark: the jump still brings its own line to the top.
        page->AdvMemo->AddFold(0, 3);
        page->AdvMemo->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
        page->AdvMemo->SendScintilla(QsciScintilla::SCI_FOLDLINE, 0L, long(QsciScintilla::SC_FOLDACTION_CONTRACT));
        page->BookmarkMenuPopup();
        page->BookmarkMenu->actions().at(1)->trigger();
        QCOMPARE(page->AdvMemo->firstVisibleLine(),
                 int(page->AdvMemo->SendScintilla(QsciScintilla::SCI_VISIBLEFROMDOCLINE, 12L)));
        QVERIFY(!page->AdvMemo->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, 2L));  // the fold stays shut

        // A list of one entry: Next does nothing.
        EditorPage *other = openPage(numbered(5), "src/other.bas");
        bookmarkAt(other, 3);
        // The static index still holds the first page's value, so it is reset before Next is tried
        // on this one-entry page.
        EditorPage::LastBmkIndex = 0;
        other->AdvMemo->SetActiveLine(0);
        other->NextBookmark();
        QCOMPARE(other->AdvMemo->ActiveLine(), 0);
        // Toggle removes a mark and puts it back.
        other->AdvMemo->SetActiveLine(3);
        other->MemoPopUpExt->findChild<QAction *>("ToggleBookmark1")->trigger();
        QVERIFY(!other->AdvMemo->HasBookmark(3));
        other->MemoPopUpExt->findChild<QAction *>("ToggleBookmark1")->trigger();
        QVERIFY(other->AdvMemo->HasBookmark(3));
    }

    void pageKeys()
    {
        EditorPage *page = openPage("alpha\r\nbeta\r\ngamma\r\nbeta\r\n");
        CodeEditor *memo = page->AdvMemo;
        memo->setFocus();
        // Delete on a marked line drops its entry; the mark stays and the key edits as usual.
        bookmarkAt(page, 1);
        memo->setCursorPosition(1, 0);
        // Delete removes the page's Bookmarks entry while the editor mark stays. The key itself
        // deletes the "b" as usual.
        QTest::keyClick(memo, Qt::Key_Delete);
        QVERIFY(page->Bookmarks().isEmpty());
        QVERIFY(memo->HasBookmark(1));
        QCOMPARE(memo->LineText(1), QString("eta"));

        // Ctrl+Y deletes the caret line, once per press.
        memo->setCursorPosition(0, 2);
        ctrlKey(memo, Qt::Key_Y, "\x19");
        QCOMPARE(memo->Lines(), (QStringList{"eta", "gamma", "beta"}));
        QTest::keyClick(memo, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(memo->Lines(), (QStringList{"gamma", "beta"}));

        // Ctrl+F takes the selection into the find dialog; Ctrl+Shift+F does not open it.
        FindTextDialog *find = run->main()->FindDialog;
        memo->setSelection(0, 0, 0, 3);
        // With Shift also held, Ctrl+F leaves the dialog closed.
        ctrlKey(memo, Qt::Key_F, "\x06", Qt::ShiftModifier);
        QVERIFY(!find->isVisible());
        ctrlKey(memo, Qt::Key_F, "\x06");
        QVERIFY(find->isVisible());
        // The dialog takes the selected "gam" as its search text.
        QCOMPARE(find->FindText(), QString("gam"));
        find->close();

        // F3, Shift held too, searches downwards for the dialog's text.
        find->SetFindText("beta");
        find->SetOptions({false, false, false});
        memo->setCursorPosition(0, 0);
        memo->setFocus();
        // The first field of SearchOptions is Down, set to false here. F3 with Shift still finds
        // "beta" below the caret at 0,0, and the dialog's setting is left as it was.
        QTest::keyClick(memo, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(memo->selectedText(), QString("beta"));
        QVERIFY(!find->Options().Down);  // the dialog keeps its own direction
    }

    // Ctrl+Y, Ctrl+Delete, Ctrl+F and Ctrl+R act as the letter goes down, once, whichever of the
    // two keys the typist lets go first; a key held down repeats nothing.
    void ctrlKeysActOnceInEitherReleaseOrder_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrlUpFirst");
        const QList<std::pair<const char *, Qt::Key>> keys{
            {"Y", Qt::Key_Y}, {"Delete", Qt::Key_Delete}, {"F", Qt::Key_F}, {"R", Qt::Key_R}};
        // Four keys in two release orders make eight rows.
        for (const auto &[name, key] : keys) {
            QTest::newRow(qPrintable(QString("Ctrl+%1, %1 up first").arg(name))) << int(key) << false;
            QTest::newRow(qPrintable(QString("Ctrl+%1, Ctrl up first").arg(name))) << int(key) << true;
        }
    }
    void ctrlKeysActOnceInEitherReleaseOrder()
    {
        QFETCH(int, key);
        QFETCH(bool, ctrlUpFirst);
        EditorPage *page = openPage("alpha\r\nbeta\r\ngamma\r\n");
        CodeEditor *memo = page->AdvMemo;
        memo->setFocus();
        memo->setSelection(1, 0, 1, 3);
        QSignalSpy finds(page, &EditorPage::FindRequested);
        QSignalSpy replaces(page, &EditorPage::ReplaceRequested);

        pressAndLetGo(memo, Qt::Key(key), ctrlUpFirst);

        MainWindow *w = run->main();
        if (key == Qt::Key_Y || key == Qt::Key_Delete) {
            QCOMPARE(memo->Lines(), (QStringList{"alpha", "gamma"}));
            QVERIFY(page->Modified());
            return;
        }
        QCOMPARE(memo->Lines(), (QStringList{"alpha", "beta", "gamma"}));
        // Each of the two signals fires once for its own key and never for the other keys, the
        // repeat event included.
        QCOMPARE(finds.count(), key == Qt::Key_F ? 1 : 0);
        QCOMPARE(replaces.count(), key == Qt::Key_R ? 1 : 0);
        // The two dialogs have different types, so both branches are cast to QDialog for the
        // conditional.
        QDialog *dialog = key == Qt::Key_F ? static_cast<QDialog *>(w->FindDialog) : w->FindReplaceDialog;
        QVERIFY(dialog->isVisible());
        dialog->close();
    }

    // Ctrl+Y on a bookmarked line takes the bookmark with the line: the line that moves up keeps
    // its own marks only, the Go To menu no longer names the line, and Save writes the text and
    // the metadata file without it.
    void ctrlYTakesTheBookmarkWithItsLine()
    {
        MainWindow *w = run->main();
        EditorPage *page = openPage(numbered(6), "src/marked.bas");
        CodeEditor *memo = page->AdvMemo;
        memo->setFocus();
        bookmarkAt(page, 2);
        bookmarkAt(page, 3);
        bookmarkAt(page, 5);
        QVERIFY(!page->Modified());

        memo->setCursorPosition(2, 3);
        pressAndLetGo(memo, Qt::Key_Y, false);
        QCOMPARE(memo->Lines(), (QStringList{"line 0", "line 1", "line 3", "line 4", "line 5"}));
        QCOMPARE(memo->BookmarkedLines(), (QList<int>{2, 4}));
        QCOMPARE(memo->BookmarkIndex(2), 1);
        QCOMPARE(captions(page), (QStringList{"1>line 3", "2>line 5"}));
        QVERIFY(page->Modified());
        QCOMPARE(w->StatusText(2), QString("Modified"));

        // The last line: its mark does not pass to the line above.
        memo->setCursorPosition(4, 0);
        // Deleting the last line, with Ctrl let go first, removes bookmark 2 rather than moving it
        // to the line above.
        pressAndLetGo(memo, Qt::Key_Y, true);
        QCOMPARE(memo->Lines(), (QStringList{"line 0", "line 1", "line 3", "line 4"}));
        QCOMPARE(memo->BookmarkedLines(), QList<int>{2});
        QCOMPARE(captions(page), QStringList{"1>line 3"});

        w->actSave->trigger();
        QVERIFY(!page->Modified());
        QCOMPARE(env->readFile(env->root() + "/src/marked.bas"), QByteArray("line 0\r\nline 1\r\nline 3\r\nline 4\r\n"));
        const QByteArray meta = env->readFile(env->root() + "/src/marked.mta");
        // The metadata file lists the one remaining bookmark line, 2, right before the
        // code-folding section.
        QVERIFY2(meta.contains("[Bookmarks]\r\n2\r\n[CodeFolding]"), meta.constData());
    }

    void aDroppedFileIsTakenAsACopy()
    {
        // A file manager proposes a move (Shift held); the page takes a copy, so the file stays.
        EditorPage *page = openPage("old\r\n");
        const QString dropped = env->writeFile("src/other.bas", "x = 1\r\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        QWidget *target = page->AdvMemo->viewport();
        // Shift makes the proposed action a move; the page replies with a copy action on enter,
        // move and drop alike.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(enter.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &move);
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(6, 6), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(page->AdvMemo->Lines(), QStringList{"x = 1"});

        // A source that can only move its file is refused: nothing is loaded.
        const QString moveOnly = env->writeFile("src/third.bas", "y = 2\r\n");
        data.setUrls({QUrl::fromLocalFile(moveOnly)});
        // The only action offered is a move, so the drop is refused and the text stays.
        QDropEvent refused(QPointF(6, 6), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &refused);
        QVERIFY(!refused.isAccepted());
        QCOMPARE(page->AdvMemo->Lines(), QStringList{"x = 1"});
    }

    void droppedFiles()
    {
        const QString upper = env->writeFile("src/X.BAS", "upper\r\n");
        const QString other = env->writeFile("src/x.bas", "Device = 18F452\r\nother\r\n");
        EditorPage *page = openPage("mine\r\n");
        // A ".BAS" extension in capitals and a ".txt" name load nothing.
        page->AdvMemoFileDrop({upper, env->root() + "/src/x.txt"});
        QCOMPARE(page->AdvMemo->Lines(), QStringList{"mine"});  // capitals: nothing loaded

        // A changed page asks first; Cancel keeps everything.
        page->AdvMemo->insertAt("changed ", 0, 0);
        prompter->answer(mbCancel);
        page->AdvMemoFileDrop({other});
        QCOMPARE(prompter->messages().last(), QString("prog.bas has changed, save changes?"));
        QCOMPARE(page->AdvMemo->LineText(0), QString("changed mine"));

        // No: the dropped file replaces the text, and the tab shows its name.
        bookmarkAt(page, 0);
        prompter->answer(mbNo);
        // With No, the dropped file's text replaces the page and its bookmarks are cleared. The
        // tab shows the file name without its extension, and the old file on disk is unchanged.
        page->AdvMemoFileDrop({other});
        QCOMPARE(page->AdvMemo->Lines(), (QStringList{"Device = 18F452", "other"}));
        QCOMPARE(page->FileName(), other);
        QVERIFY(page->Bookmarks().isEmpty());
        QCOMPARE(run->main()->EditorTabs->tabText(run->main()->EditorTabs->currentIndex()), QString("x"));
        QCOMPARE(env->readFile(env->root() + "/src/prog.bas"), QByteArray("mine\r\n"));
    }

    // Every command that edits whole lines changes only the characters that change: a bookmark,
    // a user fold and a change mark stay on their lines (moving only with lines put above them),
    // the bookmark menu jumps to them, the metadata file names their lines and Undo keeps them.
    void wholeLineCommandsKeepTheMarksOnTheirLines_data()
    {
        QTest::addColumn<int>("row");
        const QList<MarkedLinesCase> cases = markedLinesCases();
        for (int row = 0; row < cases.size(); ++row)
            QTest::newRow(cases[row].name) << row;
    }
    void wholeLineCommandsKeepTheMarksOnTheirLines()
    {
        QFETCH(int, row);
        const MarkedLinesCase c = markedLinesCases().at(row);
        EditorPreferences prefs = IDESettings->MemoPrefs();
        // A tab width of 4, set both in the preferences and on the editor, makes Indent add four
        // spaces and Outdent remove exactly the existing four-space indent.
        prefs.TabWidth = 4;
        IDESettings->SetMemoPrefs(prefs);
        MainWindow *w = run->main();
        const QStringList before = markedPage(c.lines2to4);
        EditorPage *page = openPage((before.join("\r\n") + "\r\n").toUtf8(), "src/marks.bas");
        CodeEditor *memo = page->AdvMemo;
        memo->setTabWidth(4);
        bookmarkAt(page, 2);
        bookmarkAt(page, 4);
        memo->AddFold(2, 4);
        memo->SetShowModifications(true);
        memo->MarkLineChanged(3);

        prompter->answer(mbOK);  // a wizard's reminder to place the cursor
        c.command(w, page);
        QCOMPARE(memo->Lines(), c.after);
        QCOMPARE(memo->BookmarkedLines(), c.bookmarks);
        QCOMPARE(memo->BookmarkLine(0), c.bookmarks[0]);
        QCOMPARE(memo->BookmarkLine(1), c.bookmarks[1]);
        QCOMPARE(memo->UserFolds(), QList<UserFold>{c.fold});
        QCOMPARE(memo->ChangedLines(), c.changed);
        // The menu's entries jump to the lines the marks are on.
        for (int i = 0; i < 2; ++i) {
            page->BookmarkMenuPopup();
            page->BookmarkMenu->actions().at(i)->trigger();
            QCOMPARE(memo->ActiveLine(), c.bookmarks[i]);
        }

        memo->undo();  // one step, and the marks stay where they were
        QCOMPARE(memo->Lines(), before);
        QCOMPARE(memo->BookmarkedLines(), QList<int>({2, 4}));
        QCOMPARE(memo->UserFolds(), QList<UserFold>({{2, 4}}));
        memo->redo();
        QCOMPARE(memo->Lines(), c.after);
        QCOMPARE(memo->BookmarkedLines(), c.bookmarks);
        QCOMPARE(memo->UserFolds(), QList<UserFold>{c.fold});

        w->actSave->trigger();
        const QByteArray meta = env->readFile(env->root() + "/src/marks.mta");
        // The file must end with both bookmark lines, the fold's start and end, then [End]. For
        // Add Routine Header that is 5, 7, 5 and 7.
        QVERIFY2(meta.endsWith(QString("[Bookmarks]\r\n%1\r\n%2\r\n[CodeFolding]\r\n%3\r\n%4\r\n[End]\r\n")
                                   .arg(c.bookmarks[0]).arg(c.bookmarks[1]).arg(c.fold.Start).arg(c.fold.End)
                                   .toLatin1()),
                 meta.constData());
    }

    void pageIsTheFuseConfiguratorsTarget()
    {
        EditorPage *page = openPage("Device = 18F452\r\nx = 1\r\n");
        IFusePageTarget *target = page;
        // The page's display name is the file name without its extension.
        QCOMPARE(target->DisplayName(), QString("prog"));
        QCOMPARE(target->DeviceDeclaredBy("Device = 18F452").toUpper(), QString("18F452"));
        target->InsertLines(0, {"Config1", "Config2"});
        target->ReplaceLines(3, 1, {"y = 2"});
        QCOMPARE(target->PageLines(), (QStringList{"Device = 18F452", "Config1", "Config2", "y = 2"}));
        target->MarkUnsaved();
        QVERIFY(page->Modified());
        const int before = run->main()->PageCount();
        // Adding a page makes the new page the active one; ShowPage makes the original page active
        // again.
        IFusePageTarget *added = target->AddBasicPage("prog_cfg.inc");
        QVERIFY(added);
        QCOMPARE(run->main()->PageCount(), before + 1);
        QCOMPARE(static_cast<EditorPage *>(added), run->main()->ActiveEditor.data());
        target->ShowPage();
        QCOMPARE(run->main()->ActiveEditor.data(), page);
    }
};

QTEST_MAIN(tst_EditingCommands)
#include "tst_EditingCommands.moc"
