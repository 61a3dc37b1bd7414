// The editor page on real widgets: loading and saving its file, the metadata file beside a
// BASIC source, the page record and the version numbers.
#include "CodeEditor.h"
#include "editor/EditorPage.h"
#include "editor/EditorPageServices.h"
#include "editor/MetaDataFile.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

QByteArray numberedSource(int lines)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += "line " + QByteArray::number(i) + "\r\n";
    return text;
}

// Stands in for the analyser, the device files and the project manager where a test needs them.
class FakeServices : public EditorPageServices {
public:
    // Registers this object as the shared services instance for as long as it lives, and the
    // destructor clears it again. Tests therefore declare it before any page that must see it, so
    // those pages are destroyed first.
    FakeServices() { setInstance(this); }
    ~FakeServices() override { setInstance(nullptr); }

    // Returned for every call, whatever text and path are passed, so a test sets exactly which
    // includes a page will search.
    QStringList includes;
    // Maps a device name to its core number. A name that is not listed reads as 0, which
    // LoadPPIFile reports as having no device file.
    QHash<QString, int> cores;
    bool projectOpen = false;
    QStringList projectFiles;
    QString projectDevice;
    // Mutable because the overriding methods are const. The counter lets a test see how many times
    // the keyword list was refreshed.
    mutable int keywordUpdates = 0;
    // Records every attach and detach in call order, together with the editor it applied to.
    mutable QList<std::pair<CodeEditor *, bool>> stylerAttached;

    QStringList GetIncludeFilesOfText(const QStringList &, const QString &) const override { return includes; }
    int LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                    QStringList &SFRToBitNames) const override
    {
        // value() yields 0 for an unknown device, and a core of 0 leaves every output list empty.
        // With "16F877" mapped to 14, the method fills two SFRs and one bit name and returns 14.
        const int core = cores.value(Device);
        SFRs = core ? QStringList{"PORTA", "PORTB"} : QStringList{};
        SFRBitNames = core ? QStringList{"PORTAbits_RA0"} : QStringList{};
        SFRToBitNames = SFRBitNames;
        return core;
    }
    void UpdateKeywordList(EditorPage &) const override { ++keywordUpdates; }
    void AttachStyler(CodeEditor &Memo, bool Attach) const override { stylerAttached.append({&Memo, Attach}); }
    bool ProjectOpen() const override { return projectOpen; }
    // An exact string match on the whole path, so only paths listed verbatim count as project
    // members.
    bool InProject(const QString &FileName) const override { return projectFiles.contains(FileName); }
    QString ProjectDevice() const override { return projectDevice; }
};

}  // namespace

// Each test slot gets a fresh environment, registry, prompter and settings from init(), and
// cleanup() tears them down in reverse order.
class tst_EditorPage : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Tests queue answers with answer() and read messages() afterwards to check what the user was
    // told or asked.
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;

    // Names are relative to the environment root. The full path is returned so it can be passed on
    // to LoadFile and SaveFile.
    QString write(const QString &name, const QByteArray &bytes) { return env->writeFile(name, bytes); }
    QByteArray read(const QString &path) { return env->readFile(path); }
    // Returns the page even when LoadFile fails. Tests that need the load result call LoadFile
    // themselves.
    std::unique_ptr<EditorPage> open(const QString &path)
    {
        auto page = std::make_unique<EditorPage>();
        page->LoadFile(path);
        return page;
    }
    // Reads the whole preference struct, changes one field and writes it back, so every other
    // preference keeps its value.
    void setSaveMetaData(bool on)
    {
        AppPreferences p = settings->Preferences();
        p.SaveMetaData = on;
        settings->SetPreferences(p);
    }
    void setTabWidth(int width)
    {
        EditorPreferences m = settings->MemoPrefs();
        m.TabWidth = width;
        settings->SetMemoPrefs(m);
    }
    // Selects from column 0 to the end of the line and replaces that selection. The change goes
    // through the editor's normal editing path, so it counts as a modification and can be undone.
    static void editLine(CodeEditor &memo, int line, const QString &text)
    {
        memo.setSelection(line, 0, line, memo.LineText(line).size());
        memo.replaceSelectedText(text);
    }

private slots:
    // Order matters here. The registry is reset before Settings reads from it, and the global
    // IDESettings points at the new object before any page is built. SaveMetaData on and tab width
    // 4 are the baseline that every test assumes unless it changes them.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        IDESettings = settings.get();
        setSaveMetaData(true);
        setTabWidth(4);
        // Drops anything recorded while the settings were being applied, so each test counts only
        // its own prompts.
        prompter->asked.clear();
    }
    // The global pointer is cleared before Settings is destroyed, so no page code can reach a dead
    // object. The environment and its files go last.
    void cleanup()
    {
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    // A page built without a file starts as new and unsaved, has an empty editor and can find
    // every child by its object name. The second editor and the tab strip start hidden.
    void createsThePageWithItsComponents()
    {
        EditorPage page;
        QCOMPARE(page.SavedState(), ssNewUnsaved);
        QCOMPARE(page.windowTitle(), QString("ActivePageHolder"));
        for (const char *name : {"AdvMemo", "AdvMemo1", "tsEditorTabs", "pnlFuseConfigHldr", "pnlHexFileViewer",
                                 "Timer1", "MemoPopUpExt", "BookmarkMenu"})
            QVERIFY2(page.findChild<QObject *>(name), name);
        QVERIFY(page.AdvMemo1->isHidden());
        QVERIFY(page.tsEditorTabs->isHidden());
        // Four tabs, the last one labelled "Hex File". The one-second timer exists but is not
        // running yet.
        QCOMPARE(page.tsEditorTabs->count(), 4);
        QCOMPARE(page.tsEditorTabs->tabText(3), QString("Hex File"));
        QCOMPARE(page.Timer1->interval(), 1000);
        QVERIFY(!page.Timer1->isActive());
        QCOMPARE(page.AdvMemo->LineCount(), 0);
    }

    // F1 is sent to the inner editor rather than to the page, so the key must be caught for the
    // child widget as well.
    void f1AnywhereOnThePageAsksForItsHelpTopic()
    {
        EditorPage page;
        QSignalSpy help(&page, &EditorPage::HelpRequested);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(page.AdvMemo, &f1);
        QCOMPARE(help.size(), 1);
        QCOMPARE(help.at(0).at(0).toInt(), EditorPageHelpContext);
        // Pins the help context value itself, so changing that number makes this test fail.
        QCOMPARE(EditorPageHelpContext, 40);
    }

    // SetHighlighter only stores the choice; the styler is attached when the page is shown.
    // Showing also applies the code-folding preference, which overrides the editor's own setting
    // that was switched off just before.
    void theHighlighterTakesEffectWhenThePageIsShown()
    {
        FakeServices services;
        EditorPreferences m = settings->MemoPrefs();
        m.ShowCodeFolding = true;
        settings->SetMemoPrefs(m);
        EditorPage page;
        page.AdvMemo->SetCodeFolding(false);
        // Discards whatever construction recorded, so only calls caused by SetHighlighter and
        // show() are compared.
        services.stylerAttached.clear();
        page.SetHighlighter(hlTavrin);
        QCOMPARE(page.Highlighter(), hlTavrin);
        QVERIFY(services.stylerAttached.isEmpty());
        QSignalSpy changed(&page, &EditorPage::OnEditTextChange);
        page.show();
        QCOMPARE(services.stylerAttached, (QList<std::pair<CodeEditor *, bool>>{{page.AdvMemo, true}}));
        QVERIFY(page.AdvMemo->CodeFolding());
        page.AdvMemo->insert("x");
        // Typing restarts Timer1, and OnEditTextChange fires once the 1000 ms interval elapses.
        // The 3000 ms limit leaves room for that delay.
        QVERIFY(page.Timer1->isActive());  // the change is told once typing pauses
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);

        // Hiding and showing again with hlNone must record a detach as the most recent styler
        // call.
        page.hide();
        page.SetHighlighter(hlNone);
        page.show();
        QCOMPARE(services.stylerAttached.last(), (std::pair<CodeEditor *, bool>{page.AdvMemo, false}));
        page.AdvMemo->insert("y");
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, 3000);
        // Waiting longer than one more timer period shows that the second show() did not connect
        // the change handler again. A second connection would have pushed the count to 3.
        QTest::qWait(1200);
        QCOMPARE(changed.size(), 2);  // bound once, however often the page is shown
    }

    void writesTheMetaDataFileByteForByteAndReadsItBack()
    {
        const QString path = write("w/prog.bas", numberedSource(30));
        {
            auto page = open(path);
            page->UpdateVersion({1, 2, 3, 4});
            page->SetNotes("a\r\nb");
            for (int line : {7, 3}) {
                page->AdvMemo->SetActiveLine(line);
                page->AddBookmark();
            }
            page->AdvMemo->AddFold(20, 25);
            page->AdvMemo->SetActiveLine(12);
            // The metadata file is written beside the source with the same base name and the .mta
            // extension. The CRLF inside the notes is stored as '|' on the single Notes line.
            QVERIFY(page->SaveFile(path));
        }
        QCOMPARE(read(env->root() + "/w/prog.mta"),
                 QByteArray(";Meta Data File For - prog.bas\r\nActiveLine=12\r\nMajor=1\r\nMinor=2\r\n"
                            "Release=3\r\nBuild=4\r\nNotes=a|b\r\n[Bookmarks]\r\n3\r\n7\r\n"
                            "[CodeFolding]\r\n20\r\n25\r\n[End]\r\n"));

        auto page = open(path);
        // Each bookmark record holds its index, its line and a caption formed as "index>line
        // text".
        const QList<Bookmark> expected{{0, 3, "0>line 3"}, {1, 7, "1>line 7"}};
        QCOMPARE(page->Bookmarks(), expected);
        QCOMPARE(page->AdvMemo->BookmarkLine(0), 3);
        QCOMPARE(page->AdvMemo->BookmarkLine(1), 7);
        // Notes that were saved with CRLF come back with LF only.
        QCOMPARE(page->Notes(), QString("a\nb"));
        const PageRecord info = page->GetPageInfo();
        QCOMPARE(QList<int>({info.VersionMajor, info.VersionMinor, info.VersionRelease, info.VersionBuild}),
                 QList<int>({1, 2, 3, 4}));
        QCOMPARE(page->AdvMemo->ActiveLine(), 12);
        QCOMPARE(page->AdvMemo->UserFolds(), QList<UserFold>({{20, 25}}));
        QVERIFY(page->AdvMemo->IsFoldHeader(20));
        QCOMPARE(page->AdvMemo->LastChild(20), 25);
        QCOMPARE(page->SavedState(), ssSaved);
        QVERIFY(!page->Modified());
        QCOMPARE(info.DisplayName, QString("prog"));
        QCOMPARE(info.PageSize, 4);
    }

    // Value names are matched in lower case and section markers in upper case. Minor is absent
    // from the file, so it reads as 0.
    void markersAndValueNamesAreFoundInAnyCase()
    {
        const QString path = write("x.bas", numberedSource(10));
        write("x.mta", ";Meta Data File For - x.bas\r\nactiveline=4\r\nmajor=5\r\n[BOOKMARKS]\r\n2\r\n"
                       "[CodeFolding]\r\n[End]\r\n");
        auto page = open(path);
        QCOMPARE(page->GetPageInfo().VersionMajor, 5);
        QCOMPARE(page->GetPageInfo().VersionMinor, 0);
        QCOMPARE(page->AdvMemo->BookmarkedLines(), QList<int>{2});
        QCOMPARE(page->AdvMemo->ActiveLine(), 4);
    }

    // x.bas and x.inc map to the same x.mta, so the include opens with the version numbers saved
    // from the source.
    void sourceAndIncludeOfOneNameShareTheMetaDataFile()
    {
        const QString bas = write("x.bas", numberedSource(10));
        const QString inc = write("x.inc", numberedSource(10));
        {
            auto page = open(bas);
            page->UpdateVersion({9, 0, 0, 1});
            QVERIFY(page->SaveFile(bas));
        }
        auto page = open(inc);
        QCOMPARE(page->GetPageInfo().VersionMajor, 9);
        QCOMPARE(page->GetPageInfo().VersionBuild, 1);
    }

    void onlyBasicPagesWriteMetaData()
    {
        // x.txt beside x.bas must never overwrite the source's x.mta.
        const QByteArray meta = ";Meta Data File For - x.bas\r\nActiveLine=0\r\nMajor=3\r\n[Bookmarks]\r\n"
                                "[CodeFolding]\r\n[End]\r\n";
        write("x.bas", numberedSource(5));
        const QString mta = write("x.mta", meta);
        // For each extension that is not BASIC, SaveFile and SaveMetaData both report success, yet
        // x.mta must stay byte-for-byte the same after saving and closing.
        for (const char *name : {"x.txt", "x.dat", "x.log"}) {
            const QString path = write(name, "plain\r\n");
            auto page = open(path);
            page->UpdateVersion({1, 0, 0, 0});
            QVERIFY(page->SaveFile(path));
            QVERIFY(page->SaveMetaData());
            // Closing a loaded page writes metadata for BASIC files, so the close is checked here
            // as well.
            page->close();
            QCOMPARE(read(mta), meta);
        }
    }

    // The second LoadFile must reset the version, notes, bookmarks and folds. Closing then writes
    // b.mta from that clean state, so nothing taken from a.mta can leak into it.
    void loadingAnotherFileLeavesNothingOfTheFirstBehind()
    {
        const QString first = write("a.bas", numberedSource(10));
        write("a.mta", "Major=9\r\nNotes=of a\r\n[Bookmarks]\r\n2\r\n[CodeFolding]\r\n3\r\n6\r\n[End]\r\n");
        const QString second = write("b.bas", numberedSource(10));
        auto page = open(first);
        QCOMPARE(page->GetPageInfo().VersionMajor, 9);
        QVERIFY(page->LoadFile(second));
        QCOMPARE(page->GetPageInfo().VersionMajor, 0);
        QVERIFY(page->Notes().isEmpty());
        QVERIFY(page->Bookmarks().isEmpty());
        QVERIFY(page->AdvMemo->BookmarkedLines().isEmpty());
        QVERIFY(page->AdvMemo->UserFolds().isEmpty());
        page->close();
        QVERIFY(!read(env->root() + "/b.mta").contains("of a"));
    }

    // The extension is recognised whatever its case. The display name keeps the base name's case
    // and drops the extension, and metadata is read from PROG.mta.
    void capitalExtensionLoadsAsABasicPage()
    {
        const QString path = write("PROG.BAS", numberedSource(5));
        write("PROG.mta", ";Meta Data File For - PROG.BAS\r\nMajor=2\r\n[Bookmarks]\r\n[CodeFolding]\r\n[End]\r\n");
        auto page = open(path);
        QCOMPARE(page->GetPageInfo().DisplayName, QString("PROG"));
        QCOMPARE(page->GetPageInfo().VersionMajor, 2);
    }

    // For a non-BASIC file, LoadFile keeps the display name it was given, extension included, but
    // updates Filename to the loaded path. The text is split on CRLF with no empty last line.
    void plainTextPageKeepsTheRecordItWasGiven()
    {
        const QString path = write("notes.txt", "one\r\ntwo\r\n");
        EditorPage page;
        PageRecord given;
        given.DisplayName = "notes.txt";
        page.SetPageInfo(given);
        QVERIFY(page.LoadFile(path));
        QCOMPARE(page.GetPageInfo().DisplayName, QString("notes.txt"));
        QCOMPARE(page.GetPageInfo().Filename, path);
        QCOMPARE(page.SavedState(), ssSaved);
        QCOMPARE(page.AdvMemo->Lines(), QStringList({"one", "two"}));
    }

    // A failed load returns false, leaves the page new and unnamed, and shows no message.
    void missingFileChangesNothing()
    {
        EditorPage page;
        QVERIFY(!page.LoadFile(env->root() + "/none.bas"));
        QCOMPARE(page.SavedState(), ssNewUnsaved);
        QVERIFY(page.GetPageInfo().Filename.isEmpty());
        QVERIFY(prompter->messages().isEmpty());
    }

    // Saving an unmodified page under its own path writes neither the source nor the metadata
    // file. The 20 ms wait makes sure any rewrite would show up in the modification time.
    void savingAnUnchangedPageUnderItsOwnNameWritesNothing()
    {
        const QByteArray bytes = "a  \r\nb\r\n";  // trailing blanks would show any write
        const QString path = write("s.bas", bytes);
        const QDateTime before = QFileInfo(path).lastModified();
        auto page = open(path);
        QTest::qWait(20);
        QVERIFY(page->SaveFile(path));
        QCOMPARE(read(path), bytes);
        QCOMPARE(QFileInfo(path).lastModified(), before);
        QVERIFY(!QFileInfo::exists(env->root() + "/s.mta"));

        // Another spelling is another name: both files are written.
        const QString other = env->root() + "/S.bas";
        // Saving under a different path is a real write: trailing blanks are trimmed, S.mta is
        // created and the page takes the new name.
        QVERIFY(page->SaveFile(other));
        QCOMPARE(read(other), QByteArray("a\r\nb\r\n"));
        QVERIFY(QFileInfo::exists(env->root() + "/S.mta"));
        QCOMPARE(page->FileName(), other);
    }

    void tabsBecomeBlanksAndTrailingBlanksGoOnSave()
    {
        // Each tab becomes as many blanks as the tab width (4 here), so "a\tb" becomes "a" plus
        // four blanks plus "b".
        const QString path = write("t.bas", "a\tb  \r\nc\r\n");
        auto page = open(path);
        CodeEditor &memo = *page->AdvMemo;
        QCOMPARE(memo.LineText(0), QString("a    b  "));  // each tab the same count, not to a stop
        memo.SetActiveLine(0);
        // A bookmark on the trimmed line checks that trimming does not move marks.
        page->AddBookmark();
        editLine(memo, 1, "c!");
        QVERIFY(page->SaveFile(path));
        QCOMPARE(read(path), QByteArray("a    b\r\nc!\r\n"));
        QCOMPARE(memo.LineText(0), QString("a    b"));      // trimmed in the editor too
        QCOMPARE(memo.BookmarkLine(0), 0);                  // marks keep their lines
        memo.undo();                                        // the trimming is one edit
        QCOMPARE(memo.Lines(), QStringList({"a    b  ", "c!"}));
    }

    void tabWidthBelowOneStillKeepsWordsApart()
    {
        // With a width of 0 the test still expects four blanks in place of the tab.
        setTabWidth(0);
        auto page = open(write("t.bas", "Dim\tx\r\n"));
        QCOMPARE(page->AdvMemo->LineText(0), QString("Dim    x"));
    }

    // Each row pairs raw file bytes with the first line they must decode to. Rows that contain NUL
    // bytes pass an explicit size, because the const char* constructor stops at the first NUL.
    void encodingsSurviveARoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFh\xC3\xA9\r\nx\r\n") << QString("h\u00E9");
        QTest::newRow("UTF-8 without BOM") << QByteArray("h\xC3\xA9\r\nx\r\n") << QString("h\u00E9");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEh\0\xE9\0\r\0\n\0x\0\r\0\n\0", 16) << QString("h\u00E9");
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0h\0\xE9\0\r\0\n\0x\0\r\0\n", 16) << QString("h\u00E9");
        QTest::newRow("Windows-1252") << QByteArray("h\xE9\x80\r\nx\r\n") << QString("h\u00E9\u20AC");
        QTest::newRow("NUL character") << QByteArray("a\0b\r\nx\r\n", 8) << QString::fromLatin1("a\0b", 3);
    }
    void encodingsSurviveARoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstLine);
        const QString path = write("e.bas", bytes);
        auto page = open(path);
        QCOMPARE(page->AdvMemo->LineText(0), firstLine);
        // Changing the line and then putting it back leaves the page modified but the text
        // unchanged. That forces a real save, which must reproduce the original bytes exactly, BOM
        // or no BOM.
        editLine(*page->AdvMemo, 1, "y");
        editLine(*page->AdvMemo, 1, "x");
        QVERIFY(page->Modified());
        QVERIFY(page->SaveFile(path));
        QCOMPARE(read(path), bytes);
        // None of these encodings may cause a question or a warning.
        QVERIFY(prompter->messages().isEmpty());
    }

    // The new line holds a character the file's current encoding cannot store. The user is asked
    // once: Cancel leaves both the file and the modified flag untouched, while Yes saves as UTF-8
    // with a BOM and switches the page's encoding.
    void noCharacterIsReplacedSilently()
    {
        const QByteArray bytes = "caf\xE9\r\n";
        const QString path = write("u.bas", bytes);
        auto page = open(path);
        editLine(*page->AdvMemo, 0, QString("caf\u00E9 \u03A9"));

        prompter->answer(mbCancel);
        QVERIFY(!page->SaveFile(path));
        QCOMPARE(prompter->messages().size(), 1);
        QCOMPARE(read(path), bytes);
        QVERIFY(page->Modified());

        prompter->answer(mbYes);
        QVERIFY(page->SaveFile(path));
        QCOMPARE(read(path), QByteArray("\xEF\xBB\xBF") + QString("caf\u00E9 \u03A9\r\n").toUtf8());
        QCOMPARE(page->Encoding(), TextEncoding::Utf8Bom);
        QVERIFY(!page->Modified());
    }

    void savingReplacesTheFileWholeAndKeepsItsPermissions()
    {
        const QString path = write("r.bas", "old\r\n");
        // The owner can read and write and the group can read (0640), so the test can check that
        // saving keeps that mode.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        auto page = open(path);
        editLine(*page->AdvMemo, 0, "new");
        QVERIFY(page->SaveFile(path));
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        // The inode number changes, which shows the old file was replaced by a new one.
        QVERIFY(before.st_ino != after.st_ino);  // a new file renamed over the old, never rewritten in place
        QCOMPARE(after.st_mode & 0777, mode_t(0640));
        QCOMPARE(read(path), QByteArray("new\r\n"));
        // The pattern "r.bas?*" matches any name that starts with "r.bas" and has at least one
        // more character, hidden files included, so no temporary copy may be left behind.
        QVERIFY(QDir(env->root()).entryList({"r.bas?*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // The target's parent is a plain file, so the save must fail. The test expects one message of
    // the form "Cannot save <path>: " followed by a non-empty reason. The page keeps its modified
    // flag, its old name and its saved state, and the original file is untouched.
    void aFailedSaveSaysWhyAndKeepsThePageAsItWas()
    {
        const QString path = write("f.bas", "a\r\n");
        auto page = open(path);
        editLine(*page->AdvMemo, 0, "b");
        const QString blocker = write("blocker", "a file, not a folder");
        const QString target = blocker + "/f.bas";
        QVERIFY(!page->SaveFile(target));
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().at(0).startsWith("Cannot save " + target + ": "), qPrintable(prompter->messages().at(0)));
        QVERIFY(prompter->messages().at(0).size() > QString("Cannot save " + target + ": ").size());
        QVERIFY(page->Modified());
        QCOMPARE(page->FileName(), path);
        QCOMPARE(page->SavedState(), ssSaved);
        QCOMPARE(read(path), QByteArray("a\r\n"));
    }

    void aMetaDataFileThatCannotBeWrittenIsToldOfButNeverHoldsUpAClose()
    {
        const QString path = write("m.bas", "a\r\n");
        // A directory named m.mta makes every attempt to write the metadata file fail.
        QDir().mkpath(env->root() + "/m.mta");  // a folder where the file should go
        auto page = open(path);
        page->show();
        // The metadata failure is reported, but close() still returns true and hides the page.
        QVERIFY(page->close());
        QVERIFY(page->isHidden());
        // The user hears why the bookmarks and folds are not kept.
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().at(0).startsWith("Cannot save " + env->root() + "/m.mta: "));

        // Saving still writes the source and says why the metadata file is missing.
        editLine(*page->AdvMemo, 0, "b");
        QVERIFY(page->SaveFile(path));
        QCOMPARE(read(path), QByteArray("b\r\n"));
        QCOMPARE(prompter->messages().size(), 2);
        QVERIFY(prompter->messages().at(1).startsWith("Cannot save " + env->root() + "/m.mta: "));
    }

    // A page that was only given a record, never loaded or saved, writes no metadata when it
    // closes. A loaded page writes its active line on close.
    void closingWritesMetaDataOnlyForLoadedOrSavedPages()
    {
        {
            EditorPage page;
            PageRecord info;
            info.Filename = env->root() + "/new.bas";
            page.SetPageInfo(info);
            page.close();
            QVERIFY(!QFileInfo::exists(env->root() + "/new.mta"));
        }
        auto page = open(write("c.bas", numberedSource(5)));
        page->AdvMemo->SetActiveLine(3);
        page->close();
        QVERIFY(read(env->root() + "/c.mta").contains("ActiveLine=3\r\n"));
    }

    // With the preference off, an existing .mta is ignored when loading and is left alone by both
    // save and close, so Major=7 survives.
    void theMetaDataPreferenceGatesReadingAndWriting()
    {
        const QString path = write("p.bas", numberedSource(5));
        write("p.mta", ";Meta Data File For - p.bas\r\nMajor=7\r\n[Bookmarks]\r\n1\r\n[CodeFolding]\r\n[End]\r\n");
        setSaveMetaData(false);
        auto page = open(path);
        QCOMPARE(page->GetPageInfo().VersionMajor, 0);
        QVERIFY(page->Bookmarks().isEmpty());
        page->UpdateVersion({1, 1, 1, 1});
        QVERIFY(page->SaveFile(path));
        page->close();
        QVERIFY(read(env->root() + "/p.mta").contains("Major=7"));
    }

    // Changing the version counts as an edit: the build number is stored and the page becomes
    // ssUnsaved and modified.
    void updateVersionMarksThePageChanged()
    {
        auto page = open(write("v.bas", "a\r\n"));
        page->UpdateVersion({1, 0, 0, 7});
        QCOMPARE(page->GetPageInfo().VersionBuild, 7);
        QCOMPARE(page->SavedState(), ssUnsaved);
        QVERIFY(page->Modified());
    }

    void notesKeepEveryLineBreakKind_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
        QTest::newRow("lone CR") << "a\rb" << "a\nb";
        QTest::newRow("lone LF") << "a\nb" << "a\nb";
        QTest::newRow("mixed") << "a\r\nb\nc\rd" << "a\nb\nc\nd";
        QTest::newRow("marker in notes") << "x\n[Bookmarks]\n5" << "x\n[Bookmarks]\n5";
    }
    void notesKeepEveryLineBreakKind()
    {
        QFETCH(QString, notes);
        QFETCH(QString, readBack);
        const QString path = write("n.bas", numberedSource(10));
        {
            auto page = open(path);
            page->SetNotes(notes);
            page->AdvMemo->SetActiveLine(2);
            page->AddBookmark();
            // Writes only the metadata file, without saving the source.
            QVERIFY(page->SaveMetaData());
        }
        auto page = open(path);
        QCOMPARE(page->Notes(), readBack);
        QCOMPARE(page->AdvMemo->BookmarkedLines(), QList<int>{2});
    }

    void userFoldsAreWrittenFromTheirOwnList()
    {
        // Fold lines holding "do" or "if" are kept; a fold inside one already written is left out.
        QByteArray text;
        for (int i = 0; i < 40; ++i)
            text += (i == 5 ? "Dim Done As Bit" : i == 20 ? "If x Then" : "y = " + QByteArray::number(i)) + "\r\n";
        const QString path = write("u.bas", text);
        {
            auto page = open(path);
            page->AdvMemo->AddFold(5, 8);
            page->AdvMemo->AddFold(20, 30);
            page->AdvMemo->AddFold(22, 25);
            QVERIFY(page->SaveMetaData());
        }
        // Only the two outer folds are written; the fold from 22 to 25 inside 20 to 30 is absent.
        QVERIFY(read(env->root() + "/u.mta").endsWith("[CodeFolding]\r\n5\r\n8\r\n20\r\n30\r\n[End]\r\n"));
        auto page = open(path);
        QCOMPARE(page->AdvMemo->UserFolds(), QList<UserFold>({{5, 8}, {20, 30}}));
    }

    // Each row gives a metadata file for a 10-line source, so valid line numbers run from 0 to 9.
    // A zero active line means the row expects no particular active line.
    void aMalformedMetaDataFileLoadsWhatIsValid_data()
    {
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QList<int>>("bookmarks");
        QTest::addColumn<QList<UserFold>>("folds");
        QTest::addColumn<int>("activeLine");
        QTest::newRow("no markers") << QByteArray("ActiveLine=3\r\n4\r\n5\r\n") << QList<int>{}
                                    << QList<UserFold>{} << 3;
        QTest::newRow("no [CodeFolding] nor [End]") << QByteArray("[Bookmarks]\r\n1\r\nabc\r\n2\r\n")
                                                    << QList<int>{1, 2} << QList<UserFold>{} << 0;
        QTest::newRow("folding section runs to the end")
            << QByteArray("[Bookmarks]\r\n[CodeFolding]\r\n1\r\n4\r\n6\r\n") << QList<int>{}
            << QList<UserFold>{{1, 4}} << 0;
        // "-1", "12", "1e3" and " 3" are all rejected, leaving only 9. In the fold list, the pair
        // 2 with "z" is dropped and 4,8 is kept. Then 8,3 ends before it starts, and 10 lies past
        // the last line, so 0,10 is dropped too.
        QTest::newRow("non-numbers and lines out of range")
            << QByteArray("ActiveLine=x\r\n[Bookmarks]\r\n-1\r\n12\r\n1e3\r\n 3\r\n9\r\n[CodeFolding]\r\n2\r\nz\r\n"
                          "4\r\n8\r\n8\r\n3\r\n0\r\n10\r\n[End]\r\n")
            << QList<int>{9} << QList<UserFold>{{4, 8}} << 0;
        // Lists 0 to 9 twice each, 20 entries in all. The row expects each line only once.
        QByteArray many = "[Bookmarks]\r\n";
        for (int i = 0; i < 10; ++i)
            many += QByteArray::number(i) + "\r\n" + QByteArray::number(i) + "\r\n";  // duplicates too
        QTest::newRow("more than ten bookmarks") << many + "[CodeFolding]\r\n[End]\r\n"
                                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QList<UserFold>{} << 0;
        QTest::newRow("empty file") << QByteArray() << QList<int>{} << QList<UserFold>{} << 0;
    }
    void aMalformedMetaDataFileLoadsWhatIsValid()
    {
        QFETCH(QByteArray, meta);
        QFETCH(QList<int>, bookmarks);
        QFETCH(QList<UserFold>, folds);
        QFETCH(int, activeLine);
        const QString path = write("bad.bas", numberedSource(10));
        write("bad.mta", meta);
        auto page = open(path);
        QCOMPARE(page->AdvMemo->BookmarkedLines(), bookmarks);
        QCOMPARE(page->Bookmarks().size(), bookmarks.size());
        QCOMPARE(page->AdvMemo->UserFolds(), folds);
        // Rows whose active-line value is zero do not check the active line.
        if (activeLine)
            QCOMPARE(page->AdvMemo->ActiveLine(), activeLine);
        // Even malformed input must leave the editor repainting and updating again once loading is
        // done.
        QVERIFY(!page->AdvMemo->RepaintSuspended());
        QVERIFY(page->AdvMemo->updatesEnabled());
        QCOMPARE(page->SavedState(), ssSaved);
        QCOMPARE(page->GetPageInfo().PageSize, 4);
    }

    // Page A is shown and has its own bookmark. Loading b.bas into a second page must put b's
    // bookmarks on that second page and leave A untouched.
    void bookmarksReadFromAFileGoToThePageBeingLoaded()
    {
        const QString first = write("a.bas", numberedSource(10));
        const QString second = write("b.bas", numberedSource(10));
        write("b.mta", "[Bookmarks]\r\n4\r\n6\r\n[CodeFolding]\r\n[End]\r\n");
        auto pageA = open(first);
        pageA->AdvMemo->SetActiveLine(1);
        pageA->AddBookmark();
        pageA->show();
        auto pageB = std::make_unique<EditorPage>();  // never shown, never the active page
        QVERIFY(pageB->LoadFile(second));
        QCOMPARE(pageB->AdvMemo->BookmarkedLines(), QList<int>({4, 6}));
        QCOMPARE(pageA->AdvMemo->BookmarkedLines(), QList<int>{1});
        QCOMPARE(pageA->Bookmarks().size(), 1);
    }

    void deviceComesFromTheTextItsIncludesOrTheProject()
    {
        FakeServices services;
        services.cores = {{"16F877", 14}, {"18F452", 16}};

        // Two Device lines: both names, joined, and no device file for that.
        auto both = open(write("two.bas", "Device = 18F452\r\nDevice 16F877\r\n"));
        // Both names are joined with a comma. The joined name has no entry in cores, so the core
        // is 0 and the tab strip stays hidden.
        QCOMPARE(both->GetPageInfo().Device, QString("18F452,16F877"));
        QCOMPARE(both->GetPageInfo().DeviceCore, 0);
        QVERIFY(both->tsEditorTabs->isHidden());

        // No Device line: the first include that names one, read from disk.
        const QString lib = write("lib.inc", "Device = 16F877\r\n");
        // The first include has no Device line and is skipped. The second supplies 16F877, which
        // gives core 14, shows the tab strip and loads the registers.
        services.includes = {write("empty.inc", "' nothing\r\n"), lib};
        auto fromInclude = open(write("prog.bas", "Include \"lib.inc\"\r\n"));
        QCOMPARE(fromInclude->GetPageInfo().Device, QString("16F877"));
        QCOMPARE(fromInclude->GetPageInfo().DeviceCore, 14);
        QVERIFY(!fromInclude->tsEditorTabs->isHidden());
        QCOMPARE(fromInclude->SFRs(), QStringList({"PORTA", "PORTB"}));

        // Nothing in the text or its includes: the open project's device, for its own files only.
        services.includes.clear();
        services.projectOpen = true;
        services.projectDevice = "18F452";
        const QString member = write("member.bas", "' main\r\n");
        services.projectFiles = {member};
        // The project's device applies only to files listed in the project. A file outside it gets
        // no device at all.
        QCOMPARE(open(member)->GetPageInfo().Device, QString("18F452"));
        QCOMPARE(open(write("other.bas", "' main\r\n"))->GetPageInfo().Device, QString());
    }

    // Running UpdatePageInfo again after the Device line has been removed must clear the device,
    // the core and all three register lists, and must refresh the keyword list exactly once.
    void aPageLeftWithoutADeviceHasNoCoreAndNoRegisters()
    {
        FakeServices services;
        services.cores = {{"16F877", 14}};
        const QString path = write("d.bas", "Device = 16F877\r\n");
        auto page = open(path);
        QCOMPARE(page->GetPageInfo().DeviceCore, 14);
        QVERIFY(!page->SFRs().isEmpty());
        editLine(*page->AdvMemo, 0, "' no device now");
        const int updates = services.keywordUpdates;
        page->UpdatePageInfo(path);
        QCOMPARE(page->GetPageInfo().Device, QString());
        QCOMPARE(page->GetPageInfo().DeviceCore, 0);
        QVERIFY(page->SFRs().isEmpty());
        QVERIFY(page->SFRBitNames().isEmpty());
        QVERIFY(page->SFRToBitNames().isEmpty());
        QCOMPARE(services.keywordUpdates, updates + 1);  // the styler forgets the old names too
    }
};

// Creates the application object that the widget tests need and runs every private slot. The moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_EditorPage)
#include "tst_EditorPage.moc"
