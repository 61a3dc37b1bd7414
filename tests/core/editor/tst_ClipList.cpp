// The clip list in the running program: opening and saving clip files with their questions,
// clearing, and what editors may drop on it.
#include "CodeEditor.h"
#include "editor/ClipListFile.h"
#include "editor/ClipListView.h"
#include "editor/EditorPage.h"
#include "MainWindowRun.h"
#include "mainwindow/MainWindow.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

// Each test slot gets a fresh TestEnvironment, ScriptedPrompter and Run from init. Cleanup
// destroys them in the reverse order, so the window goes before the prompter and environment it
// was built on.
class tst_ClipList : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Answers are queued before the click that needs them: answerFile for a file dialog and answer
    // for a message-box button. The tests read back asked (dialogs, with their titles in text) and
    // messages() (message texts) with last() or size().
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;

    // Resolves a file name inside the cliplist folder of TestEnvironment::fixtures().
    QString fixture(const QString &name) const { return TestEnvironment::fixtures() + "/cliplist/" + name; }
    // Finds the toolbar button by object name among the children of tbClips and triggers its
    // default action, which runs the same handler as a click. A missing button fails the test
    // through QVERIFY, which returns from click only.
    void click(const char *button)
    {
        auto *b = run->main()->tbClips->findChild<QToolButton *>(button);
        QVERIFY(b);
        b->defaultAction()->trigger();
    }
    // A non-empty list for the tests that need one: a one-line block and a two-line block, each
    // with 0 in its second field.
    const QList<CodeBlock> two{{{"a"}, 0}, {{"b", "c"}, 0}};

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        // A Wine registry file whose Compiler key's Path value is the path
        // TestEnvironment::fixtureCompiler returns. It is written before Run is constructed, so it
        // is already on disk when the program starts.
        env->writeFile("wine/user.reg", "WINE REGISTRY Version 2\n\n[Software\\\\VostrelleUK\\\\TavrinIDE\\\\Compiler]\n"
                                        "\"Path\"=\"" + TestEnvironment::fixtureCompiler().toUtf8() + "\"\n");
        run = std::make_unique<Run>();
    }
    void cleanup()
    {
        run.reset();
        prompter.reset();
        env.reset();
    }

    // With an empty list, Open shows only its file dialog; no replace question is queued or
    // needed.
    void openIntoAnEmptyListAsksNothing()
    {
        prompter->answerFile(fixture("markers-inside.XVClips"));
        click("tbOpenClips");
        QCOMPARE(prompter->asked.last().text, QString("Open Saved Clips"));
        QCOMPARE(run->main()->CodeList->count(), 3);
        // Formatting the loaded blocks and parsing the result must give the same blocks, so a list
        // that was read can be written back without loss.
        QCOMPARE(run->main()->CodeList->Blocks(), ClipListFile::Parse(ClipListFile::Format(run->main()->CodeList->Blocks())).blocks);
        // A line that reads like a file marker, here "[End]", stays as block text and does not end
        // the file early.
        QCOMPARE(run->main()->CodeList->Blocks().at(2).Lines.first(), QString("[End]"));
    }

    void openIntoAFullListAsksFirst()
    {
        ClipListView *list = run->main()->CodeList;
        list->SetBlocks(two);
        prompter->answerFile(fixture("one-block.XVClips"));
        // No to the replace question leaves the two blocks untouched. The next round answers Yes,
        // and the single block from the file replaces both.
        prompter->answer(mbNo);
        click("tbOpenClips");
        QCOMPARE(prompter->messages().last(), QString("Replace existing Clips?"));
        QCOMPARE(list->Blocks(), two);

        prompter->answerFile(fixture("one-block.XVClips"));
        prompter->answer(mbYes);
        click("tbOpenClips");
        QCOMPARE(list->Blocks(), (QList<CodeBlock>{{{"x = 1"}, 0}}));

        // A damaged file: said so before anything is asked, and the list stays as it was.
        const QString bad = env->writeFile("bad.XVClips", "[XVClips]\r\nVersion=1\r\nBlocks=4\r\n");
        // The header announces four blocks but the file holds none. Exactly one message is added,
        // naming the file, and no replace question follows.
        prompter->answerFile(bad);
        const int shown = prompter->messages().size();
        click("tbOpenClips");
        QCOMPARE(prompter->messages().size(), shown + 1);
        QVERIFY(prompter->messages().last().startsWith("Invalid clip file " + bad));
        QCOMPARE(list->Blocks(), (QList<CodeBlock>{{{"x = 1"}, 0}}));

        // Cancelled dialog: nothing.
        const int asked = prompter->asked.size();
        // No file answer is queued, so the dialog comes back without a file. Only the dialog
        // itself is recorded, and nothing else is asked.
        click("tbOpenClips");
        QCOMPARE(prompter->asked.size(), asked + 1);
    }

    void saveAsksOnlyAboutAnExistingFile()
    {
        ClipListView *list = run->main()->CodeList;
        list->SetBlocks(two);
        // The path is given without an extension; Save adds ".XVClips", which the Read below
        // checks.
        const QString file = env->root() + "/saved";
        prompter->answerFile(file);
        click("tbSaveClips");
        QCOMPARE(prompter->asked.last().text, QString("Save Clips"));
        QCOMPARE(ClipListFile::Read(file + ".XVClips").blocks, two);  // the default extension

        list->SetBlocks({{{"other"}, 0}});
        const QByteArray before = env->readFile(file + ".XVClips");
        // Saving over the existing file asks first. With No, the bytes on disk stay exactly as
        // they were before the click.
        prompter->answerFile(file + ".XVClips");
        prompter->answer(mbNo);
        click("tbSaveClips");
        QCOMPARE(prompter->messages().last(), QString("File already exists, \rdo you want to overwrite it"));
        QCOMPARE(env->readFile(file + ".XVClips"), before);

        prompter->answerFile(file + ".XVClips");
        prompter->answer(mbYes);
        click("tbSaveClips");
        QCOMPARE(ClipListFile::Read(file + ".XVClips").blocks, (QList<CodeBlock>{{{"other"}, 0}}));
    }

    void clearAsks()
    {
        ClipListView *list = run->main()->CodeList;
        list->SetBlocks(two);
        // No keeps both items and Yes empties the list; each click asks the same question.
        prompter->answer(mbNo);
        click("tbClearClips");
        QCOMPARE(prompter->messages().last(), QString("Clear all items in the CLip list?"));
        QCOMPARE(list->count(), 2);
        prompter->answer(mbYes);
        click("tbClearClips");
        QCOMPARE(list->count(), 0);
    }

    void editorsDropTheirSelection()
    {
        MainWindow *w = run->main();
        QTreeView tree;
        bool accept = true;
        // A widget that is not an editor control turns accept off, so nothing can be dragged from
        // it onto the list.
        w->CodeListDragOver(&tree, accept);
        QVERIFY(!accept);  // not an editor control

        const QString file = env->writeFile("src/prog.bas", "a\r\nb\r\nc\r\nd\r\n");
        w->OpenPage(file, false, hlTavrin, true);
        CodeEditor *memo = w->ActiveEditor->AdvMemo;
        w->CodeListDragOver(memo, accept);
        QVERIFY(accept);
        memo->setSelection(0, 0, 3, 0);  // three full lines, line breaks included
        w->CodeListDragDrop(memo);
        memo->setSelection(3, 0, 3, 1);  // part of one line
        w->CodeListDragDrop(memo);
        QCOMPARE(w->CodeList->Blocks(), (QList<CodeBlock>{{{"a", "b", "c"}, 0}, {{"d"}, 0}}));
        QCOMPARE(memo->Lines(), (QStringList{"a", "b", "c", "d"}));  // copied, never moved

        // The selected block is what goes out onto a page.
        w->CodeList->setCurrentRow(1);
        QCOMPARE(w->CodeList->SelectedBlock(), (CodeBlock{{"d"}, 0}));
        // BlockText joins a block's lines, each followed by "\n": the one-line block {"d"} becomes
        // "d\n".
        QCOMPARE(ClipListView::BlockText(w->CodeList->SelectedBlock()), QString("d\n"));

        // Dropped on the page at the start of line 1, it goes in as a whole line there.
        const long pos = memo->positionFromLineIndex(1, 0);
        const QPoint at(int(memo->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0L, pos)) + 1,
                        int(memo->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L, pos)) + 2);
        w->ActiveEditor->DropCode(ClipListView::BlockText(w->CodeList->SelectedBlock()), at);
        // The whole-line text goes in before the line the point is on: "d" lands between "a" and
        // "b", and the page's own text is otherwise kept.
        QCOMPARE(memo->Lines(), (QStringList{"a", "d", "b", "c", "d"}));
        memo->setReadOnly(true);
        // A read-only page takes no drop, so the line count stays at 5.
        w->ActiveEditor->DropCode("x\n", at);
        QCOMPARE(memo->LineCount(), 5);
    }

    void blocksShowWhole()
    {
        ClipListView *list = run->main()->CodeList;
        list->SetBlocks({{{"Dim a As Byte"}, 0}, {{"1", "2", "3", "4", "5", "6"}, 0}});
        QCOMPARE(list->count(), 2);
        // Each item carries a widget with a child CodeEditor named CodeBlockView that shows the
        // block's text.
        auto *view = list->itemWidget(list->item(1))->findChild<CodeEditor *>("CodeBlockView");
        QVERIFY(view);
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->Lines(), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Every line of the taller block fits, and no block is lower than the least height.
        const int line = int(view->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0L));
        // The six-line block's item must be at least six Scintilla text heights tall, and even a
        // one-line block is at least 50 pixels high.
        QVERIFY(list->item(1)->sizeHint().height() >= 6 * line);
        QVERIFY(list->item(0)->sizeHint().height() >= 50);
        list->setCurrentRow(1);
        // The item widget's "selected" property follows the list's current row, and only the
        // current item has it set.
        QCOMPARE(list->itemWidget(list->item(1))->property("selected").toBool(), true);
        QCOMPARE(list->itemWidget(list->item(0))->property("selected").toBool(), false);
    }
};

QTEST_MAIN(tst_ClipList)
#include "tst_ClipList.moc"
