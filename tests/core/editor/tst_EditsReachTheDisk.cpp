// Every command that changes a page's text, run in the running program on a page just opened
// from disk: the page says Modified, closing it asks, Undo back to the save point makes it
// unmodified and Redo changed again, and Save writes the changed text to the file.
#include "CodeEditor.h"
#include "DeviceToolRuns.h"
#include "editor/ClipListView.h"
#include "editor/EditorPage.h"
#include "editor/FindDialogs.h"
#include "fuses/FuseConfigurator.h"
#include "MainWindowRun.h"
#include "mainwindow/MainWindow.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QStringList Program{"Device = 16F505", "Dim bCount As Byte", "Main:", "    bCount = 1",
                          "    bCount = 2", "    GoTo Main", "End"};

struct EditCase {
    const char *name;
    std::function<void(MainWindow *, EditorPage *)> command;
    QList<MsgButton> answers = {};  // to the questions the command asks
    QString device = "16F505";  // the wizards write for 16-bit devices only
    QStringList counts = {"    bCount = 1", "    bCount = 2"};  // lines 3 and 4 of the page
};

// A selection the window's commands know of, as after a drag of the mouse.
void select(CodeEditor *memo, int fromLine, int fromIndex, int toLine, int toIndex)
{
    memo->setSelection(fromLine, fromIndex, toLine, toIndex);
    QCoreApplication::processEvents();
}

void selectCounts(CodeEditor *memo) { select(memo, 3, 0, 4, 14); }

void ctrlKey(QWidget *w, Qt::Key key, const char *text, Qt::KeyboardModifiers more = {})
{
    QTest::sendKeyEvent(QTest::Click, w, key, QString::fromLatin1(text), Qt::ControlModifier | more);
}

// The Replace dialog as the user fills it in, its text and replacement typed.
ReplaceTextDialog *replaceDialog(MainWindow *w, const QString &find, const QString &with)
{
    w->actReplace->trigger();
    ReplaceTextDialog *replace = w->FindReplaceDialog;
    replace->SetFindText(find);
    replace->SetReplaceText(with);
    return replace;
}

// Fuses: the first fuse set to another value in the grid, then Apply into the page at the cursor.
void applyFuses(MainWindow *, EditorPage *page)
{
    page->tsEditorTabs->setCurrentIndex(1);
    QTableWidget *grid = fmFuseConfig->FuseGrid;
    QVERIFY(grid->rowCount() > 0);
    grid->edit(grid->model()->index(0, 1));
    auto *list = grid->viewport()->findChild<QComboBox *>();
    QVERIFY(list && list->count() > 1);
    emit list->activated(list->currentIndex() == 0 ? 1 : 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fmFuseConfig->btnUpdate->click();
}

QList<EditCase> editCases()
{
    return {
        {"typing", [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(3, 4);
             QTest::keyClicks(page->AdvMemo, "x");
         }},
        {"Edit > Cut", [](MainWindow *w, EditorPage *page) {
             selectCounts(page->AdvMemo);
             w->actCut->trigger();
         }},
        {"Edit > Paste", [](MainWindow *w, EditorPage *page) {
             QApplication::clipboard()->setText("pasted ");
             select(page->AdvMemo, 2, 0, 2, 0);
             w->actPaste->trigger();
         }},
        {"Edit > Delete", [](MainWindow *w, EditorPage *page) {
             selectCounts(page->AdvMemo);
             w->actDelete->trigger();
         }},
        {"Indent", [](MainWindow *w, EditorPage *page) {
             selectCounts(page->AdvMemo);
             w->actIndent->trigger();
         }},
        {"Outdent", [](MainWindow *w, EditorPage *page) {
             selectCounts(page->AdvMemo);
             w->actOutDent->trigger();
         }},
        {"Block Comment", [](MainWindow *w, EditorPage *page) {
             selectCounts(page->AdvMemo);
             w->actBlockComment->trigger();
         }},
        {"Block Uncomment", [](MainWindow *w, EditorPage *page) {
             EditorPreferences prefs = IDESettings->MemoPrefs();
             prefs.BlockCommentLineByLine = false;
             IDESettings->SetMemoPrefs(prefs);
             select(page->AdvMemo, 3, 0, 4, 16);
             w->actBlockUncomment->trigger();
         }, {}, "16F505", {"(*    bCount = 1", "    bCount = 2*)"}},
        {"Toggle Line Comment", [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(3, 0);
             page->MemoPopUpExt->findChild<QAction *>("ToggleLineComment1")->trigger();
         }},
        {"upper case key", [](MainWindow *, EditorPage *page) {
             selectCounts(page->AdvMemo);
             ctrlKey(page->AdvMemo, Qt::Key_U, "\x15", Qt::ShiftModifier);
         }},
        {"lower case key", [](MainWindow *, EditorPage *page) {
             select(page->AdvMemo, 0, 0, 0, 15);
             ctrlKey(page->AdvMemo, Qt::Key_U, "\x15");
         }},
        {"Ctrl+Y", [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(4, 0);
             ctrlKey(page->AdvMemo, Qt::Key_Y, "\x19");
         }},
        {"Replace", [](MainWindow *w, EditorPage *page) {
             select(page->AdvMemo, 1, 4, 1, 10);
             replaceDialog(w, "bCount", "bTotal")->Replace();
         }},
        {"Replace All", [](MainWindow *w, EditorPage *) {
             QCOMPARE(replaceDialog(w, "bCount", "bTotal")->ReplaceAll(), 3);
         }},
        {"Replace All of every letter", [](MainWindow *w, EditorPage *) {
             QVERIFY(replaceDialog(w, "o", "0")->ReplaceAll() > 3);
         }},
        {"clip list", [](MainWindow *, EditorPage *page) {
             page->DropCode("Dim bClip As Byte\n", QPoint(40, 2));
         }},
        {"Add Routine Header", [](MainWindow *w, EditorPage *page) {
             w->fmOptions->memFuncHdr->setPlainText("'***\n' Name\n'***");
             page->AdvMemo->setCursorPosition(2, 0);
             w->actHeader->trigger();
         }},
        {"bit names list", [](MainWindow *, EditorPage *page) {
             page->AdvMemo->setCursorPosition(3, 0);
             pickBitName({"PORTB.0", "PORTB.1"}, 1);
         }},
        {"interrupt wizard", [](MainWindow *w, EditorPage *page) {
             page->AdvMemo->setCursorPosition(2, 0);
             copyInterruptHandlerIntoPage(w);
         }, {mbOK}, "24FJ64GA002"},
        {"pin select wizard", [](MainWindow *w, EditorPage *page) {
             page->AdvMemo->setCursorPosition(3, 0);
             pastePinAssignmentIntoPage(w);
         }, {}, "24FJ64GA002"},
        {"Fuses Apply", [](MainWindow *w, EditorPage *page) {
             page->AdvMemo->setCursorPosition(1, 0);
             applyFuses(w, page);
         }, {mbYes, mbOK}},
        {"text dropped", [](MainWindow *, EditorPage *page) {
             QMimeData data;
             data.setText("dropped ");
             QWidget *target = page->AdvMemo->viewport();
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(target, &enter);
             QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(target, &drop);
         }},
    };
}

}  // namespace

class tst_EditsReachTheDisk : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;

    static QByteArray onDisk(const QStringList &lines) { return (lines.join("\r\n") + "\r\n").toUtf8(); }
    // Lines as a save leaves them: without trailing blanks.
    static QStringList trimmed(QStringList lines)
    {
        for (QString &line : lines)
            while (line.endsWith(u' '))
                line.chop(1);
        return lines;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        registerCompiler(*env, TestEnvironment::fixtureCompiler());
        run = std::make_unique<Run>();
        run->main()->fmOptions->rbCurrentPage->setChecked(true);  // Fuses writes into the page
    }
    void cleanup()
    {
        run.reset();
        prompter.reset();
        env.reset();
    }

    void everyEditMarksThePageAndIsSaved_data()
    {
        QTest::addColumn<int>("row");
        const QList<EditCase> cases = editCases();
        for (int row = 0; row < cases.size(); ++row)
            QTest::newRow(cases[row].name) << row;
    }
    void everyEditMarksThePageAndIsSaved()
    {
        QFETCH(int, row);
        MainWindow *w = run->main();
        const EditCase edit = editCases().at(row);
        QStringList program = Program;
        program[0] = "Device = " + edit.device;
        program[3] = edit.counts[0];
        program[4] = edit.counts[1];
        const QString file = env->writeFile("src/kept.bas", onDisk(program));
        w->OpenPage(file, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        const QPointer<EditorPage> kept(page);
        CodeEditor *memo = page->AdvMemo;
        memo->setFocus();
        QVERIFY(!page->Modified());

        for (MsgButton answer : edit.answers)
            prompter->answer(answer);
        edit.command(w, page);
        QCOMPARE(prompter->pendingAnswers(), 0);
        page->tsEditorTabs->setCurrentIndex(0);
        const QStringList edited = memo->Lines();
        QVERIFY(edited != program);
        QVERIFY(page->Modified());
        QCOMPARE(w->StatusText(2), QString("Modified"));

        // Undo back to the file's text: unmodified; Redo: changed again.
        while (memo->isUndoAvailable() && memo->Lines() != program)
            w->actUndo->trigger();
        QCOMPARE(memo->Lines(), program);
        QVERIFY(!page->Modified());
        QCOMPARE(w->StatusText(2), QString());
        while (memo->isRedoAvailable())
            w->actRedo->trigger();
        QCOMPARE(memo->Lines(), edited);
        QVERIFY(page->Modified());
        QCOMPARE(w->StatusText(2), QString("Modified"));

        // Closing asks; Cancel keeps the page and its text.
        prompter->asked.clear();
        prompter->answer(mbCancel);
        w->actClose->trigger();
        QCOMPARE(prompter->messages(), QStringList{askFor("kept.bas")});
        QVERIFY(kept);
        QCOMPARE(w->ActiveEditor.data(), page);

        // Typing after the command marks the page as well, and Save writes all of it.
        QStringList expected = edited;
        expected.last().insert(3, u'!');
        memo->setCursorPosition(memo->LineCount() - 1, 3);
        QTest::keyClicks(memo, "!");
        QVERIFY(page->Modified());
        QCOMPARE(env->readFile(file), onDisk(program));  // nothing written before Save
        w->actSave->trigger();
        QVERIFY(!page->Modified());
        QCOMPARE(w->StatusText(2), QString());
        QCOMPARE(trimmed(memo->Lines()), trimmed(expected));
        QCOMPARE(env->readFile(file), onDisk(memo->Lines()));
    }

    // No road gives the edit up: a compile writes the page first, and closing the window asks.
    void replaceAllIsCompiledAndClosingAsks()
    {
        MainWindow *w = run->main();
        const QString file = env->writeFile("src/kept.bas", onDisk(Program));
        w->OpenPage(file, false, hlTavrin, true);
        QCOMPARE(replaceDialog(w, "bCount", "bTotal")->ReplaceAll(), 3);
        w->actCompile->trigger();
        QVERIFY(env->readFile(file).contains("Dim bTotal As Byte"));

        QCOMPARE(replaceDialog(w, "bTotal", "bSum")->ReplaceAll(), 3);
        prompter->answer(mbCancel);
        QVERIFY(!w->close());
        QCOMPARE(prompter->messages().last(), askFor("kept.bas"));
        prompter->answer(mbYes);
        QVERIFY(w->close());
        QVERIFY(env->readFile(file).contains("Dim bSum As Byte"));
    }

    // Fuses on a program whose block lost its End comment: the next blocks go in where the user
    // puts them, and no Apply ever replaces the program's own lines.
    void fusesNeverTakeTheProgramForABlock()
    {
        MainWindow *w = run->main();
        const QStringList program{"Device = 16F505", "Dim bCount As Byte", "Asm-", "  nop", "EndAsm-",
                                  "ConfigPins:", "  TRISB = 0", "  Return", "Main:", "  GoTo Main", "End"};
        const QString file = env->writeFile("src/fuses.bas", onDisk(program));
        w->OpenPage(file, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        CodeEditor *memo = page->AdvMemo;
        prompter->answer(mbYes);
        prompter->answer(mbOK);
        memo->setCursorPosition(0, 0);
        applyFuses(w, page);
        page->tsEditorTabs->setCurrentIndex(0);

        // The End comment deleted by hand: Fuses finds no block and shows the defaults.
        const int end = int(memo->Lines().indexOf("'**** End of Fuse Configurator Settings ****"));
        QVERIFY(end > 0);
        select(memo, end, 0, end + 1, 0);
        w->actDelete->trigger();
        page->tsEditorTabs->setCurrentIndex(1);
        QVERIFY(!fmFuseConfig->ConfigInSource());
        page->tsEditorTabs->setCurrentIndex(0);

        // Apply with the cursor after End puts a block there; Apply again replaces only that one.
        memo->setCursorPosition(memo->LineCount() - 1, 0);
        prompter->answer(mbYes);
        prompter->answer(mbOK);
        applyFuses(w, page);
        page->tsEditorTabs->setCurrentIndex(0);
        const QStringList twoBlocks = memo->Lines();
        prompter->answer(mbYes);
        applyFuses(w, page);
        page->tsEditorTabs->setCurrentIndex(0);
        QCOMPARE(prompter->pendingAnswers(), 0);
        const QStringList after = memo->Lines();
        QCOMPARE(after.size(), twoBlocks.size());
        QCOMPARE(after.mid(0, twoBlocks.indexOf("End") + 1), twoBlocks.mid(0, twoBlocks.indexOf("End") + 1));
        QVERIFY(after != twoBlocks);

        w->actSave->trigger();
        qsizetype at = 0;
        for (const QString &line : TextFile::splitLines(QString::fromUtf8(env->readFile(file))))
            if (at < program.size() && line == program[at])
                ++at;
        QCOMPARE(at, program.size());  // every line of the program, in its order
    }

    // A line the user types inside the configuration block is theirs: the saved block still reads
    // back as the page's settings, and the next Apply leaves one block with the line kept after it.
    void aUsersLineInsideTheBlockIsKeptOnDisk()
    {
        MainWindow *w = run->main();
        const QStringList program{"Device = 16F505", "Main:", "  GoTo Main", "End"};
        const QString file = env->writeFile("src/declare.bas", onDisk(program));
        w->OpenPage(file, false, hlTavrin, true);
        EditorPage *page = w->ActiveEditor;
        CodeEditor *memo = page->AdvMemo;
        memo->setCursorPosition(0, 0);
        prompter->answer(mbYes);
        prompter->answer(mbOK);
        applyFuses(w, page);
        const QString applied = fmFuseConfig->FuseGrid->item(0, 1)->text();
        page->tsEditorTabs->setCurrentIndex(0);
        w->actSave->trigger();

        // Typed on the block's blank line below its Config line, then saved.
        const int config = int(memo->Lines().indexOf(QRegularExpression("Config .*")));
        QVERIFY2(config > 0, qPrintable(memo->Lines().join("\n")));
        QCOMPARE(memo->Lines().value(config + 1), QString());
        memo->setCursorPosition(config + 1, 0);
        QTest::keyClicks(memo, "Declare Xtal = 4");
        w->actSave->trigger();
        QVERIFY(TextFile::splitLines(QString::fromUtf8(env->readFile(file))).contains("Declare Xtal = 4"));

        page->tsEditorTabs->setCurrentIndex(1);
        QVERIFY(fmFuseConfig->ConfigInSource());
        QCOMPARE(fmFuseConfig->FuseGrid->item(0, 1)->text(), applied);
        page->tsEditorTabs->setCurrentIndex(0);
        prompter->answer(mbYes);  // overwrite the previous settings
        applyFuses(w, page);
        QCOMPARE(prompter->pendingAnswers(), 0);
        QVERIFY(fmFuseConfig->FuseGrid->item(0, 1)->text() != applied);
        page->tsEditorTabs->setCurrentIndex(0);

        // Unsaved, the close asks; Cancel keeps the page, then Save writes it.
        prompter->answer(mbCancel);
        w->actClose->trigger();
        QCOMPARE(w->ActiveEditor, page);
        w->actSave->trigger();
        const QStringList saved = TextFile::splitLines(QString::fromUtf8(env->readFile(file)));
        QCOMPARE(saved.count("'**** Added by Fuse Configurator ****"), 1);
        QCOMPARE(saved.count("Declare Xtal = 4"), 1);
        QVERIFY(saved.indexOf("Declare Xtal = 4") > saved.indexOf("'**** End of Fuse Configurator Settings ****"));
        QVERIFY(saved.indexOf("Declare Xtal = 4") < saved.indexOf("Main:"));
        qsizetype at = 0;
        for (const QString &line : saved)
            if (at < program.size() && line == program[at])
                ++at;
        QCOMPARE(at, program.size());
    }

    // A changed page closed with No keeps the metadata file as it was, so it still matches the file
    // on disk; a page whose text is the file's writes where the user was at the close.
    void aTextGivenUpLeavesItsMetadataAsItWas_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("text changed, No to saving") << true;
        QTest::newRow("only the caret moved") << false;
    }
    void aTextGivenUpLeavesItsMetadataAsItWas()
    {
        QFETCH(bool, edited);
        MainWindow *w = run->main();
        const QString file = env->writeFile("src/kept.bas", onDisk(Program));
        const QByteArray saved = ";Meta Data File For - kept.bas\r\nActiveLine=5\r\n[Bookmarks]\r\n5\r\n"
                                 "[CodeFolding]\r\n[End]\r\n";
        const QString meta = env->writeFile("src/kept.mta", saved);
        w->OpenPage(file, false, hlTavrin, true);
        CodeEditor *memo = w->ActiveEditor->AdvMemo;
        QCOMPARE(memo->BookmarkLine(0), 5);

        if (edited) {
            memo->setCursorPosition(0, 0);
            QTest::keyClicks(memo, "\r\r");  // the bookmark moves down with its line
            QCOMPARE(memo->BookmarkLine(0), 7);
            prompter->answer(mbNo);
        }
        memo->SetActiveLine(2);
        w->actClose->trigger();
        QCOMPARE(run->tabs(), QStringList{"Welcome"});
        QCOMPARE(env->readFile(file), onDisk(Program));
        if (edited)
            QCOMPARE(env->readFile(meta), saved);
        else
            QVERIFY(env->readFile(meta).contains("ActiveLine=2\r\n"));

        // Reopened, the bookmarks stand on the lines of the file.
        w->OpenPage(file, false, hlTavrin, true);
        QCOMPARE(w->ActiveEditor->AdvMemo->BookmarkLine(0), 5);
    }
};

QTEST_MAIN(tst_EditsReachTheDisk)
#include "tst_EditsReachTheDisk.moc"
