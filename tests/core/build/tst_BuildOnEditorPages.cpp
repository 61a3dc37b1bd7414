// The build road over real editor pages: what Compile saves (the page, its open include pages,
// the metadata with a raised build number), and the jump from a message into a page's line.
#include "CodeEditor.h"
#include "build/BuildCommands.h"
#include "EditorPagesHost.h"
#include "editor/MetaDataFile.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Includes as the analyser would list them for the one source under test.
class IncludeServices : public EditorPageServices {
public:
    // Registers itself through setInstance when built and clears that registration when destroyed,
    // so editor pages take their include list from this object only while it lives; cleanup
    // destroys it before the settings.
    IncludeServices() { setInstance(this); }
    ~IncludeServices() override { setInstance(nullptr); }
    // GetIncludeFiles returns this list for any source path, so each test sets it before
    // compiling.
    QStringList includes;
    QStringList GetIncludeFiles(const QString &) const override { return includes; }
};

// Builds the expected save message for a name; callers pass the source quoted and an include path
// bare, matching the messages compared in the first test.
QString saving(const QString &name) { return R"(<FONT Color="clNavy">Saving <FONT Color="clBlack"><b>)" + name + "<b/>"; }
// A compile stopped because the page was not written.
QString notStarted(const QString &path)
{
    return "<FONT Color=\"clRed\">Compilation not started: <FONT Color=\"clBlack\">\"" + path + "\" was not saved";
}

}  // namespace

class tst_BuildOnEditorPages : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<IncludeServices> services;
    std::unique_ptr<EditorPagesHost> host;
    std::unique_ptr<MessagesPane> messages;
    std::unique_ptr<VersionPane> version;
    std::unique_ptr<BuildCommands> build;
    QString src;

    // Selects the zero-based line from column 0 to its end and replaces it, leaving unsaved text
    // on the page that Compile must write for the file checks to pass.
    static void editLine(CodeEditor &memo, int line, const QString &text)
    {
        memo.setSelection(line, 0, line, int(memo.LineText(line).size()));
        memo.replaceSelectedText(text);
    }

private slots:
    // Runs before every test. The registry store is reset before Settings reads it, SaveMetaData
    // is switched on so that compiles write the metadata file, and the global IDESettings points
    // at these settings. BuildCommands takes the host and both panes by reference, so they are
    // created first, and the panes are then given the host.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        RegistryStore::resetInstance();
        prompter = std::make_unique<ScriptedPrompter>();
        settings = std::make_unique<Settings>(RegistryStore::instance(), ScreenMetrics{});
        AppPreferences prefs = settings->Preferences();
        prefs.SaveMetaData = true;
        settings->SetPreferences(prefs);
        IDESettings = settings.get();
        services = std::make_unique<IncludeServices>();
        host = std::make_unique<EditorPagesHost>();
        messages = std::make_unique<MessagesPane>();
        version = std::make_unique<VersionPane>();
        build = std::make_unique<BuildCommands>(*host, *messages, *version);
        messages->setHost(host.get());
        version->setHost(host.get());
        src = env->root() + "/src";
        QDir().mkpath(src);
        host->compilerFolder = TestEnvironment::fixtureCompiler();
        host->sourceFolder = src;
        // Clears the global version data so that no earlier test's version reaches the next
        // compile.
        VersionInfo = {};
    }
    // Destroys objects in reverse order of creation: build goes first because it holds references
    // to the host and panes, and IDESettings is cleared before the settings it points at are
    // destroyed.
    void cleanup()
    {
        build.reset();
        version.reset();
        messages.reset();
        host.reset();
        services.reset();
        IDESettings = nullptr;
        settings.reset();
        prompter.reset();
        RegistryStore::resetInstance();
        env.reset();
    }

    void compileWritesThePageAndItsOpenIncludePages()
    {
        const QString lib = env->writeFile(src + "/lib.inc", "' library\r\n");
        const QString source = env->writeFile(src + "/p.bas", "Device = 18F452\r\nInclude \"lib.inc\"\r\nx = 1\r\n");
        // closed.inc is listed as an include but never opened, and no save message is expected for
        // it, so only include pages that are open get written.
        services->includes = {lib, src + "/closed.inc"};
        EditorPage *libPage = host->open(lib);
        editLine(*libPage->AdvMemo, 0, "' library, edited");
        EditorPage *page = host->open(source);
        editLine(*page->AdvMemo, 2, "x = 2");

        build->actCompileExecute();

        // Only the first four messages are compared: the source is saved before its include, then
        // compiled, and the success line names the device from the source's first line.
        QCOMPARE(messages->Texts().mid(0, 4),
                 QStringList({saving('"' + source + '"'), saving(lib),
                              R"(<FONT Color="clNavy">Compiling <FONT Color="clBlack"><b>")" + source + R"("<b/>)",
                              R"(<FONT Color="clGreen"><b>Compilation Success for Target Device 18F452</b><FONT color="clBlack">)"}));
        QCOMPARE(env->readFile(source), QByteArray("Device = 18F452\r\nInclude \"lib.inc\"\r\nx = 2\r\n"));
        QCOMPARE(env->readFile(lib), QByteArray("' library, edited\r\n"));
        QVERIFY(!page->Modified() && !libPage->Modified());
        // A successful compile reloads the hex output once; the cancelled compile below expects
        // zero reloads.
        QCOMPARE(host->hexReloads, 1);
    }

    void compileAndIncrementBuildStoresTheNextBuildInTheMetadata()
    {
        const QString source = env->writeFile(src + "/p.bas", "x = 1\r\n");
        MetaData meta;
        meta.Version = {1, 2, 3, 41};
        meta.Notes = "a\nb";
        QString error;
        QVERIFY(MetaDataFile::Write(source, meta, &error));
        host->open(source);
        version->Clear();  // a page switch; the Version tab never shown

        // The raised build starts from the stored 41 even though the Version pane was cleared, so
        // 41 becomes 42 while major, minor and release stay 1, 2 and 3.
        build->actCompileIncVerExecute();

        const MetaData written = MetaDataFile::Read(MetaDataFile::MetaDataPath(source), 1);
        QCOMPARE(written.Version.Build, 42);
        QCOMPARE(written.Version.Major, 1);
        QCOMPARE(written.Version.Minor, 2);
        QCOMPARE(written.Version.Release, 3);
        QCOMPARE(written.Notes, "a\nb");
        // The notes' line break is stored as '|' on a single line and read back as '\n'.
        QVERIFY(env->readFile(MetaDataFile::MetaDataPath(source)).contains("Notes=a|b"));
        QCOMPARE(messages->Texts().size(), 5);
    }

    // The page exists only in memory under an Untitled name. Compile tries to save it, the save
    // does not happen, and compiling stops with no hex reload and no .pbe file.
    void aNewPageWhoseSaveAsIsCancelledIsNotCompiled()
    {
        EditorPage *page = new EditorPage;
        page->UpdatePageInfo(src + "/Untitled1.bas");
        host->pages << page;
        host->active = page;
        build->actCompileExecute();
        QCOMPARE(messages->Texts(), QStringList({saving('"' + src + "/Untitled1.bas\""), notStarted(src + "/Untitled1.bas")}));
        QCOMPARE(host->hexReloads, 0);
        QVERIFY(!QFileInfo::exists(src + "/Untitled1.pbe"));
    }

    void aMessageJumpsToItsLineInTheRightPage()
    {
        const QString source = env->writeFile(src + "/p.bas", "a = 1\r\nb = 2\r\nc = 3 ' STANDIN-FAIL\r\nd = 4\r\n");
        const QString other = env->writeFile(src + "/other.bas", "x\r\n");
        EditorPage *otherPage = host->open(other);
        EditorPage *page = host->open(source);
        build->actCompileExecute();

        QListWidget *list = messages->lbMessages;
        list->setCurrentRow(3);  // the message on the source itself
        messages->lbMessagesDblClick();
        QCOMPARE(page->AdvMemo->ActiveLine(), 2);

        // lib.inc does not exist: no page opens and no caret moves.
        host->active = otherPage;
        otherPage->AdvMemo->SetActiveLine(0);
        list->setCurrentRow(4);
        messages->lbMessagesDblClick();
        QCOMPARE(host->active.data(), otherPage);
        QCOMPARE(otherPage->AdvMemo->ActiveLine(), 0);
        // After both jumps the host holds exactly one break line.
        QCOMPARE(host->breakLines.size(), 1);

        // From the other page, the source's message selects the source's page.
        list->setCurrentRow(3);
        page->AdvMemo->SetActiveLine(0);
        messages->lbMessagesDblClick();
        QCOMPARE(host->active.data(), page);
        QCOMPARE(page->AdvMemo->ActiveLine(), 2);
    }

    void theVersionPaneOutlivesAFreedPage()
    {
        const QString source = env->writeFile(src + "/p.bas", "x = 1\r\n");
        EditorPage *page = host->open(source);
        version->FormShow();
        delete page;  // freed by Close All while the pane still shows it
        version->memNotes->setPlainText("typed after close");
        // With its page freed, Apply stays disabled even after the notes change. Apply,
        // IncrementBuild and Clear are then called on the pane without a page.
        QVERIFY(!version->btnApply->isEnabled());
        version->btnApplyClick();
        version->IncrementBuild();
        version->Clear();
        build->actCompileIncVerExecute();  // no page: nothing at all
        QVERIFY(messages->Texts().isEmpty());
    }
};

// QTEST_MAIN supplies main, which runs each private slot with init before it and cleanup after it.
QTEST_MAIN(tst_BuildOnEditorPages)
#include "tst_BuildOnEditorPages.moc"
