// The project manager on its real form inside a running main window: new projects from a new or
// an existing source, opening, editing, saving and closing with their questions, adding, creating,
// removing and opening files, the tree, the project's device on its pages, and shutdown.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "MainWindowRun.h"
#include "project/ProjectSetupDialog.h"
#include "project/ProjectFile.h"
#include "mainwindow/MainWindow.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"
#include "RegistryStore.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

// Each test drives one running main window: init starts a Run and points its preferences at a
// temporary source folder and the fixture compiler, and the test answers questions ahead of time
// through the prompter before reading the tree, the project document and the open pages.
class tst_ProjectManager : public QObject {
    Q_OBJECT

private slots:
    // The environment comes first so src exists before the preferences name it, and the Run comes
    // before IDESettings is used, since the run brings the settings its forms share.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        prompter = std::make_unique<ScriptedPrompter>();
        run = std::make_unique<Run>();
        src = env->root() + "/src";
        QDir().mkpath(src);
        AppPreferences prefs = IDESettings->Preferences();
        prefs.DefSourcePath = src;
        prefs.CompilerPath = TestEnvironment::fixtureCompiler();
        IDESettings->SetPreferences(prefs);
        // The setup dialog reads its device list from PPIPath, here the fixture compiler's.
        fmProjSetup->PPIPath = TestEnvironment::fixtureCompiler();
        // Questions raised while the window started are dropped, so tests see only their own.
        prompter->asked.clear();
    }
    void cleanup()
    {
        // setupDriver is a QPointer: it reads null once its timer is gone, and deleting null does
        // nothing, so tests that never set one need no care.
        delete setupDriver;
        run.reset();
        prompter.reset();
        env.reset();
    }

    void newProjectFromANewSourceThenSaveCloseAndOpen();
    void cancelledNewProjectLeavesNone();
    void newProjectFromAnExistingSourceFollowsItsIncludes();
    void openFailuresLeaveNoProject_data();
    void openFailuresLeaveNoProject();
    void openTakesTheMainSourcesDeviceOrKeepsTheProjects();
    void openingAnotherProjectClosesTheFirst();
    void addingExistingFiles();
    void addingToTheSelectedCategory();
    void aStrayEndMarkerAboveASectionKeepsAddedFilesInIt_data();
    void aStrayEndMarkerAboveASectionKeepsAddedFilesInIt();
    void newFilesArePagesOfTheListedPath();
    void removingFiles();
    void editProject();
    void closeAsksAboutPagesAndTheProject();
    void closeKeepsAPageItCouldNotSave();
    void aProjectThatCannotBeWrittenStaysOpen_data();
    void aProjectThatCannotBeWrittenStaysOpen();
    void cancelledSaveDialogWritesNothing();
    void saveProjectSavesChangedSources();
    void openAllFiles();
    void treeImagesHintsAndMenu();
    void inProjectIsExact();
    void shutdownClosesTheProjectFirst();
    void shutdownReopensANewProjectWhereItWasSaved_data();
    void shutdownReopensANewProjectWhereItWasSaved();
    void saveWritesTheFileTheProjectListsForThePage_data();
    void saveWritesTheFileTheProjectListsForThePage();
    void aUserFileNamedWithoutExtensionKeepsThatName();
    void sameNamedFilesHaveANodeEach();
    void includeNamesAreFoundAsTheCompilerReadsThem_data();
    void includeNamesAreFoundAsTheCompilerReadsThem();

private:
    // Read through the global main form on every call, so after restart() it is the new run's
    // manager.
    static ProjectManager *pm() { return fmIDEMain->fmProjManager; }
    MainWindow *w() const { return run->main(); }
    // The next start, after this run has ended: one main window at a time, as in the program,
    // so the forms' shared settings are the new run's own: true when the new run has them.
    bool restart()
    {
        // The old run ends before the new one starts, so two main windows never exist at once.
        run.reset();
        run = std::make_unique<Run>();
        return IDESettings && IDESettings->Preferences().DefSourcePath == src;
    }

    // Runs the action once the setup dialog shows (it is modal, so this comes from its loop).
    void whenSetupShows(std::function<void(ProjectSetupDialog &)> act)
    {
        // Only one driver at a time: a timer left from an earlier call is deleted first.
        delete setupDriver;
        setupDriver = new QTimer;
        // Every 5 ms the timer looks for the dialog; its ticks still arrive while the dialog's
        // modal loop runs.
        setupDriver->setInterval(5);
        connect(setupDriver, &QTimer::timeout, this, [this, act] {
            // The timer starts before the command that shows the dialog, so earlier ticks do
            // nothing.
            if (!fmProjSetup->isVisible())
                return;
            // Stopped before the action runs, so the action runs once even if it spins the event
            // loop.
            setupDriver->stop();
            act(*fmProjSetup);
        });
        setupDriver->start();
    }
    // A project file on disk with its main source listed first, then the given entries.
    QString writeProject(const QString &name, const QString &main, const QString &device,
                         const QList<QPair<QString, tFileCategory>> &files = {})
    {
        // Always series "18" and clock "20"; only the device varies. InsertMainSource puts the
        // main source first under Sources, the Main value makes the document a project, and
        // AddFile puts each file before its category's end marker.
        ProjectDocument file = ProjectDocument::Create(name, device, "18", "20");
        file.InsertMainSource(main);
        file.SetValue("Main", main);
        for (const auto &[path, category] : files)
            file.AddFile(path, category);
        // Saved into src under the given name; a failed save only warns, so the test's own open
        // then reports it.
        const QString path = src + "/" + name + ".xvproj";
        QString error;
        if (!file.Save(path, &error))
            qWarning() << error;
        return path;
    }
    // Written into src below the environment root, by default a one-line comment ending in CRLF.
    QString source(const QString &name, const QByteArray &text = "' source\r\n") const
    {
        return env->writeFile("src/" + name, text);
    }
    // The project node; null when no project is open, which category() checks on each pass.
    QTreeWidgetItem *root() const { return pm()->tvProjects->topLevelItem(0); }
    // Category nodes are found by their text, such as "Sources"; null when there is no project or
    // no such node.
    QTreeWidgetItem *category(const QString &name) const
    {
        for (int i = 0; root() && i < root()->childCount(); ++i)
            if (root()->child(i)->text(0) == name)
                return root()->child(i);
        return nullptr;
    }
    // Node texts are file names only; the full paths are in the tooltips.
    QStringList children(const QString &name) const
    {
        QStringList out;
        if (QTreeWidgetItem *node = category(name))
            for (int i = 0; i < node->childCount(); ++i)
                out << node->child(i)->text(0);
        return out;
    }
    // Read from the project document, not the tree, so tests can compare what is listed with what
    // is shown.
    QStringList entries(tFileCategory c) const
    {
        QStringList out;
        for (const ProjectEntry &e : pm()->ProjectFile().Entries(c))
            out << e.Path;
        return out;
    }
    // Null when no page holds the file or the page at that index is not an EditorPage.
    EditorPage *pageOf(const QString &file) const
    {
        int index = -1;
        return w()->PageIsOpen(file, index) ? qobject_cast<EditorPage *>(w()->PageForm(index)) : nullptr;
    }
    QString currentTab() const { return w()->TabCaption(w()->EditorTabs->currentIndex()); }

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<Run> run;
    // Reads null if the timer is deleted elsewhere, so cleanup never deletes it twice.
    QPointer<QTimer> setupDriver;
    QString src;
};

void tst_ProjectManager::newProjectFromANewSourceThenSaveCloseAndOpen()
{
    // The first OK takes the choice of a new source; the next steps fill in the project, and the
    // second OK creates it.
    whenSetupShows([](ProjectSetupDialog &d) {
        d.rbNewProj->click();
        d.btnOK->click();
        QTest::keyClicks(d.edProjName, "My Project");
        d.cmbSeries->setCurrentIndex(d.cmbSeries->findText("18"));
        // The series handler is called directly, so the device list is refilled for "18" before
        // 18F452 is picked from it.
        d.cmbSeriesChange();
        d.cmbTargetDevice->setCurrentIndex(d.cmbTargetDevice->findText("18F452"));
        d.spedClockSpeed->setValue(20);
        d.btnOK->click();
    });
    pm()->actNewProjectExecute();
    // A new source takes the project name with .bas, in the default source folder.
    const QString main = src + "/My Project.bas";
    QVERIFY(pm()->IsOpen());
    // A project never saved has only a bare file name, not a path.
    QCOMPARE(pm()->ProjectFileName(), QString("My Project.xvproj"));
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssNewUnsaved));
    const ProjectDocument &file = pm()->ProjectFile();
    QCOMPARE(file.Value("Name"), QString("My Project"));
    QCOMPARE(file.Value("Device"), QString("18F452"));
    QCOMPARE(file.Value("Core"), QString("16"));  // the device file's core number
    QCOMPARE(file.Value("Xtal"), QString("20"));
    QCOMPARE(file.Value("Main"), main);
    QCOMPARE(entries(fcSources), QStringList{main});
    // The new main source's page shows the device and clock and stands for the main source.
    EditorPage *page = w()->ActiveEditor;
    QVERIFY(page);
    QCOMPARE(page->GetPageInfo().Filename, main);
    // The page's first lines come from the dialog: its device, and the clock as an Xtal
    // declaration.
    QCOMPARE(page->AdvMemo->Lines(), (QStringList{"Device = 18F452", "Declare Xtal = 20"}));
    QCOMPARE(int(page->SavedState()), int(ssNewUnsaved));
    // With a device the page offers its Fuses, Assembler and HEX views.
    QVERIFY(!page->tsEditorTabs->isHidden());
    QCOMPARE(currentTab(), QString("My Project"));
    // The dialog is left in edit mode for the open project.
    QCOMPARE(int(fmProjSetup->SetUpMode), int(smEdit));
    // The tree.
    QCOMPARE(root()->text(0), QString("My Project"));
    // The device node is the root's first child, before the category nodes.
    QCOMPARE(root()->child(0)->text(0), QString("18F452"));
    QCOMPARE(children("Sources"), QStringList{"My Project.bas"});
    QCOMPARE(category("Sources")->child(0)->toolTip(0), main);
    QVERIFY(pm()->actCloseProject->isEnabled());
    QVERIFY(w()->actSaveProject->isEnabled());

    // Save: the new source first, then the project file where the user says.
    const QString projectFile = src + "/Blinky.xvproj";
    // Answers are taken in order: yes to saving the changed new source, then the file for the
    // project.
    prompter->answer(mbYes);
    prompter->answerFile(src + "/Blinky");  // the default extension is added
    pm()->SaveProject();
    // The save command's question names the full path and ends without a period, unlike the
    // close-time questions, which name the base name and end with one.
    QCOMPARE(prompter->messages(), QStringList{main + " has changed\r\nDo you want to save changes?"});
    QVERIFY(QFileInfo::exists(main));
    QCOMPARE(pm()->ProjectFileName(), projectFile);
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssSaved));
    // On save the Name value becomes the file name, extension included, and the root node follows
    // it.
    QCOMPARE(pm()->ProjectFile().Value("Name"), QString("Blinky.xvproj"));
    QCOMPARE(root()->text(0), QString("Blinky.xvproj"));
    ProjectDocument written;
    // Load with a null error pointer: only its success is checked.
    QVERIFY(written.Load(projectFile, nullptr));
    QCOMPARE(written.Lines, pm()->ProjectFile().Lines);
    QCOMPARE(written.Lines.size(), 23);

    // Close: nothing changed, so nothing is asked; the project's page goes.
    prompter->asked.clear();
    pm()->actCloseProjectExecute();
    // No question, since nothing changed after the save.
    QVERIFY(prompter->asked.isEmpty());
    QVERIFY(!pm()->IsOpen());
    QCOMPARE(pm()->tvProjects->topLevelItemCount(), 0);
    QVERIFY(!pageOf(main));
    QVERIFY(!pm()->actCloseProject->isEnabled() && pm()->actOpenProject->isEnabled());
    QVERIFY(!w()->actCloseProject->isEnabled());

    // Open it again through the open command.
    w()->tsRHTabs->setCurrentIndex(0);
    prompter->answerFile(projectFile);
    pm()->actOpenProjectExecute();
    QCOMPARE(prompter->asked.last().text, QString("Open a Project"));
    QVERIFY(pm()->IsOpen());
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssSaved));
    QCOMPARE(root()->text(0), QString("Blinky.xvproj"));
    QVERIFY(pageOf(main));
    // tsRHTabs was set to index 0 just before, so the open is seen to switch it to index 1.
    QCOMPARE(w()->tsRHTabs->currentIndex(), 1);
    // ProjectPath, the project's folder, ends with a slash.
    QCOMPARE(ProjectPath, src + "/");
}

void tst_ProjectManager::cancelledNewProjectLeavesNone()
{
    const QString main = source("m.bas", "Device = 16F877\r\n");
    pm()->OpenProject(writeProject("first", main, "16F877"));
    QVERIFY(pm()->IsOpen());
    // A change to the first project's main page, so closing that project asks about it.
    pageOf(main)->AdvMemo->insert("' edited\r\n");
    prompter->answer(mbNo);  // the open project's changed page
    whenSetupShows([](ProjectSetupDialog &d) { d.btnCancel->click(); });
    // Starting a new project closes the open one before the dialog shows; cancelling the dialog
    // then leaves no project at all, not the old one.
    pm()->actNewProjectExecute();
    QCOMPARE(prompter->messages(), QStringList{"m has changed.\r\nDo you want to save changes?"});
    QVERIFY(!pm()->IsOpen());
    QCOMPARE(pm()->tvProjects->topLevelItemCount(), 0);
    // The document itself is emptied, not just hidden from the tree.
    QVERIFY(pm()->ProjectFile().Lines.isEmpty());
    QVERIFY(!pageOf(main));
}

void tst_ProjectManager::newProjectFromAnExistingSourceFollowsItsIncludes()
{
    // main includes a.inc; a.inc includes b.inc, itself and a file that does not exist; b.inc
    // includes a.inc again.
    const QString main = source("main.bas", "Device = 18F452\r\nDeclare Xtal = 8\r\nInclude \"a.inc\"\r\n");
    const QString a = source("a.inc", "Include \"b.inc\"\r\nInclude \"a.inc\"\r\nInclude \"missing.inc\"\r\n");
    const QString b = source("b.inc", "Include \"a.inc\"\r\n");
    prompter->answerFile(main);
    whenSetupShows([](ProjectSetupDialog &d) {
        d.rbExisting->click();
        d.btnOK->click();
    });
    pm()->actNewProjectExecute();
    QVERIFY(pm()->IsOpen());
    QCOMPARE(pm()->ProjectFileName(), QString("main.xvproj"));
    QCOMPARE(pm()->ProjectFile().Value("Name"), QString("main"));
    QCOMPARE(pm()->ProjectFile().Value("Device"), QString("18F452"));
    QCOMPARE(pm()->ProjectFile().Value("Xtal"), QString("8"));
    QCOMPARE(entries(fcSources), QStringList{main});
    // Each include once, depth first, though they include each other.
    QCOMPARE(entries(fcLibraries), (QStringList{a, b}));
    QCOMPARE(children("Libraries"), (QStringList{"a.inc", "b.inc"}));
    QVERIFY(pageOf(a) && pageOf(b));
    // The main source, not the last include, is shown, and sets the folder.
    QCOMPARE(currentTab(), QString("main"));
    QCOMPARE(w()->ActiveEditor.data(), pageOf(main));
    QCOMPARE(ProjectPath, src + "/");
    // The missing include raises no message; it is simply left out.
    QVERIFY(prompter->messages().isEmpty());
}

void tst_ProjectManager::openFailuresLeaveNoProject_data()
{
    // Each row names one kind of broken open, which the test builds.
    QTest::addColumn<QString>("what");
    QTest::newRow("no project file") << "none";
    QTest::newRow("main source missing") << "gone";
    QTest::newRow("main source no editor page can show") << "pdf";
    QTest::newRow("random bytes") << "bytes";
    QTest::newRow("a source named as a project") << "source";
    QTest::newRow("an empty file") << "empty";
}

void tst_ProjectManager::openFailuresLeaveNoProject()
{
    QFETCH(QString, what);
    // The "none" row keeps these defaults: a project file that was never written.
    QString project = src + "/none.xvproj";
    QString expected = "Unable to find Project File " + project;
    if (what == "gone") {
        // A project whose main source was never written.
        project = writeProject("gone", src + "/gone.bas", "18F452");
        expected = "Unable to find Source file " + src + "/gone.bas";
    } else if (what == "pdf") {
        // A main source that exists but opens in no editor page gets the same message as a missing
        // one.
        const QString manual = env->writeFile("src/manual.pdf", "%PDF-1.4\n");
        project = writeProject("pdf", manual, "18F452");
        expected = "Unable to find Source file " + manual;
    } else if (what == "bytes" || what == "source" || what == "empty") {
        QByteArray bytes;
        // The "bytes" row fills 4096 bytes from a fixed formula, so every run sees the same file;
        // "source" writes a source file's text, and "empty" writes nothing.
        if (what == "bytes")
            for (int i = 0; i < 4096; ++i)
                bytes += char((i * 7919 + 13) % 256);
        else if (what == "source")
            bytes = "Device = 18F452\r\nDeclare Xtal = 20\r\nHigh PORTB.0\r\n";
        // Each of these rows saves its bytes under the project extension, and each must be refused
        // as no project file.
        project = env->writeFile("src/" + what + ".xvproj", bytes);
        expected = project + " is not a project file";
    }
    pm()->OpenProject(project);
    QCOMPARE(prompter->messages(), QStringList{expected});
    QVERIFY(!pm()->IsOpen());
    // No lines are kept from the failed open.
    QVERIFY(pm()->ProjectFile().Lines.isEmpty());
    QCOMPARE(pm()->tvProjects->topLevelItemCount(), 0);
    // Close Project stays disabled, as with no project at all.
    QVERIFY(!pm()->actCloseProject->isEnabled());
}

void tst_ProjectManager::openTakesTheMainSourcesDeviceOrKeepsTheProjects()
{
    // A main source naming no device takes the project's, and the project keeps it.
    const QString plain = source("plain.bas");
    // The main source declares no device, so the project's 18F452 stands.
    pm()->OpenProject(writeProject("keep", plain, "18F452"));
    QVERIFY(pm()->IsOpen());
    // The page's device comes from the project when its source declares none.
    QCOMPARE(pageOf(plain)->GetPageInfo().Device, QString("18F452"));
    QCOMPARE(pm()->ProjectFile().Value("Device"), QString("18F452"));
    QCOMPARE(pm()->ProjectFile().Value("Xtal"), QString("20"));
    QCOMPARE(root()->child(0)->text(0), QString("18F452"));
    pm()->actCloseProjectExecute();

    // A main source with its own device and clock sets them.
    const QString own = source("own.bas", "Device = 16F877\r\nDeclare Xtal = 4\r\n");
    pm()->OpenProject(writeProject("own", own, "18F452"));
    QCOMPARE(pm()->ProjectFile().Value("Device"), QString("16F877"));
    // Core is reset from the device file: 14 for 16F877, where the project was written with 18.
    QCOMPARE(pm()->ProjectFile().Value("Core"), QString("14"));
    QCOMPARE(pm()->ProjectFile().Value("Xtal"), QString("4"));
    // Taking the device and clock from the source does not mark the project changed.
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssSaved));
}

void tst_ProjectManager::openingAnotherProjectClosesTheFirst()
{
    const QString one = source("one.bas", "Device = 16F877\r\n");
    const QString other = source("other.bas");  // not the project's: stays open
    // Opened as an ordinary page before the project; the checks below show it survives the
    // project's close.
    w()->OpenPage(other, false, hlTavrin, true);
    pm()->OpenProject(writeProject("one", one, "16F877"));
    // A change to the first project's page, so opening the second asks about it.
    pageOf(one)->AdvMemo->insert("x = 1\r\n");
    const QString two = source("two.bas", "Device = 18F452\r\n");
    prompter->answer(mbYes);
    pm()->OpenProject(writeProject("two", two, "18F452"));
    QCOMPARE(prompter->messages(), QStringList{"one has changed.\r\nDo you want to save changes?"});
    // The yes answer saved the page before it closed.
    QVERIFY(env->readFile(one).startsWith("x = 1"));
    QVERIFY(!pageOf(one));
    QVERIFY(pageOf(other));
    QVERIFY(pageOf(two));
    QCOMPARE(pm()->ProjectFileName(), src + "/two.xvproj");
}

void tst_ProjectManager::addingExistingFiles()
{
    const QString main = source("main.bas", "Device = 18F452\r\n");
    pm()->OpenProject(writeProject("p", main, "18F452"));
    const struct {
        QString file;
        tFileCategory category;
        QString node;
        bool opens;
    } cases[] = {
        {source("lib.inc"), fcLibraries, "Libraries", true},
        {source("table.dat"), fcData, "Data", true},
        {source("notes.txt"), fcData, "Data", true},
        {source("conf.ini"), fcUser, "User", false},  // an .ini is a user file; no page shows it
        {source("util.BAS"), fcSources, "Sources", true},
    };
    // The add button picks the category from the extension, so util.BAS lands in Sources despite
    // its upper case.
    for (const auto &c : cases) {
        prompter->answerFile(c.file);
        pm()->tbtnAddFile->click();
        QVERIFY2(entries(c.category).contains(c.file), qPrintable(c.file));
        // The tree shows file names, so the node is looked for by QFileInfo's file name.
        QVERIFY(children(c.node).contains(QFileInfo(c.file).fileName()));
        QCOMPARE(bool(pageOf(c.file)), c.opens);
    }
    // Each add marks the project changed but not saved.
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssUnsaved));
    // The main window's Add File runs the same command.
    prompter->answerFile(source("lib.inc"));
    w()->fmProjManager->AddFileToProj();
    QCOMPARE(entries(fcLibraries), (QStringList{src + "/lib.inc", src + "/lib.inc"}));
    QCOMPARE(children("Libraries"), QStringList{"lib.inc"});  // listed twice, shown once
    prompter->asked.clear();
    pm()->tbtnAddFile->click();  // cancelled
    // The cancelled add asked its one question and listed nothing.
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(entries(fcLibraries).size(), 2);
}

void tst_ProjectManager::aStrayEndMarkerAboveASectionKeepsAddedFilesInIt_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("ownEnd");  // the section still ends with its own end marker
    // Sources and Libraries each get two rows: with the section's own end marker below, and
    // without it.
    for (const auto &[added, start, end] : {std::tuple{"util.bas", "[Sources]", "[EndSrcs]"},
                                             std::tuple{"lib.inc", "[Libraries]", "[EndLibs]"}}) {
        QTest::addRow("%s, its own end below", start) << added << start << end << true;
        QTest::addRow("%s, no end of its own", start) << added << start << end << false;
    }
}

// A project file with a stray end marker above a section, as a hand edit may leave it. The main
// window's Add File puts the file into its section, before the section's own end, where the tree
// lists it and Save Project keeps it; a section without an end of its own takes nothing, and the
// message names the damaged file.
void tst_ProjectManager::aStrayEndMarkerAboveASectionKeepsAddedFilesInIt()
{
    QFETCH(QString, added);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, ownEnd);
    const QString main = source("main.bas", "Device = 18F452\r\n");
    const QString project = writeProject("p", main, "18F452");
    // The saved file has CRLF line ends; its text is split on them to edit it line by line.
    QStringList lines = QString::fromLatin1(env->readFile(project)).split("\r\n");
    // The end marker goes directly above the start marker.
    lines.insert(lines.indexOf(start), end);
    // lastIndexOf finds the section's own end below, not the inserted one above, so only the real
    // end is removed.
    if (!ownEnd)
        lines.removeAt(lines.lastIndexOf(end));
    env->writeFile(project, lines.join("\r\n").toLatin1());
    pm()->OpenProject(project);
    // fOpen holds even for the damaged file, so the add below runs on an open project.
    QVERIFY(pm()->fOpen);
    const QString file = source(added);
    // The category comes from the extension, as the main window's Add File chooses it.
    const tFileCategory category = CategoryOfFile(file);
    const QStringList before = entries(category);

    prompter->asked.clear();
    prompter->answerFile(file);
    // Added through the main window's actions and then written, so the file on disk shows where
    // the line went.
    w()->actAddFile->trigger();
    w()->actSaveProject->trigger();
    const QStringList written = QString::fromLatin1(env->readFile(project)).split("\r\n");
    if (ownEnd) {
        QCOMPARE(prompter->messages(), QStringList());
        QCOMPARE(entries(category), before + QStringList{file});
        // A category node's text is its start marker without brackets: "[Sources]" gives
        // "Sources".
        QVERIFY(children(QString(start).mid(1).chopped(1)).contains(added));
        const qsizetype at = written.indexOf(file);
        QVERIFY(at > written.indexOf(start));
        // The added path sits right above the section's own end marker.
        QCOMPARE(written.value(at + 1), end);
    } else {
        QCOMPARE(prompter->messages().size(), 1);
        // The message names the damaged project file.
        QVERIFY2(prompter->messages()[0].contains(project), qPrintable(prompter->messages()[0]));
        QCOMPARE(entries(category), before);
        QVERIFY(!children(QString(start).mid(1).chopped(1)).contains(added));
        QVERIFY(!written.contains(file));
        QVERIFY(!pageOf(file));
    }
}

void tst_ProjectManager::addingToTheSelectedCategory()
{
    const QString main = source("main.bas");
    ProjectDocument file = ProjectDocument::Create("p", "18F452", "18", "20");
    file.InsertMainSource(main);
    file.SetValue("Main", main);
    // Only the start marker is removed; [EndData] stays, and the Data node still exists with no
    // section behind it.
    file.Lines.removeAll("[Data]");  // a file that lost its Data section
    const QString project = src + "/p.xvproj";
    QVERIFY(file.Save(project, nullptr));
    pm()->OpenProject(project);

    // Device node or root: nothing is asked.
    for (QTreeWidgetItem *node : {root(), root()->child(0)}) {
        pm()->tvProjects->setCurrentItem(node);
        pm()->actAddFile->trigger();
        pm()->actAddNew->trigger();
    }
    // Neither the root nor the device node is a category, so neither add command asked for a file.
    QVERIFY(prompter->asked.isEmpty());

    // A file node's category is its parent's; the file is listed, not opened.
    const QString lib = source("x.inc");
    // The main source's node, whose parent is Sources.
    pm()->tvProjects->setCurrentItem(category("Sources")->child(0));
    prompter->answerFile(source("second.bas"));
    pm()->actAddFile->trigger();
    pm()->tvProjects->setCurrentItem(category("Libraries"));
    prompter->answerFile(lib);
    pm()->actAddFile->trigger();
    // lib.inc went to Libraries because that node was selected, and second.bas to Sources through
    // its sibling's node.
    QCOMPARE(entries(fcLibraries), QStringList{lib});
    QCOMPARE(entries(fcSources), (QStringList{main, src + "/second.bas"}));
    QVERIFY(!pageOf(lib));
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssUnsaved));

    // Without its section nothing can be added to Data.
    const QStringList before = pm()->ProjectFile().Lines;
    pm()->tvProjects->setCurrentItem(category("Data"));
    prompter->answerFile(source("t.dat"));
    pm()->actAddFile->trigger();
    // The file's lines are untouched, and the Data node stays empty and grey.
    QCOMPARE(pm()->ProjectFile().Lines, before);
    QCOMPARE(category("Data")->childCount(), 0);
    QCOMPARE(category("Data")->data(0, ProjectManager::ImageRole).toInt(), int(ProjectManager::imgGreyFolder));
}

void tst_ProjectManager::newFilesArePagesOfTheListedPath()
{
    const QString main = source("main.bas");
    pm()->OpenProject(writeProject("p", main, "18F452"));
    // With Sources selected the new-file command adds a source.
    pm()->tvProjects->setCurrentItem(category("Sources"));
    prompter->answerFile(src + "/x.bas");
    pm()->actAddNew->trigger();
    QCOMPARE(currentTab(), QString("x"));
    QCOMPARE(w()->ActiveEditor->GetPageInfo().Filename, src + "/x.bas");
    // The .bas page is highlighted; notes.md below gets hlNone.
    QCOMPARE(int(w()->ActiveEditor->Highlighter()), int(hlTavrin));
    QCOMPARE(entries(fcSources), (QStringList{main, src + "/x.bas"}));

    // The drop-down's user file: a name with any extension keeps its whole base name.
    prompter->answerFile(src + "/notes.md");
    pm()->NewUser->trigger();
    QCOMPARE(currentTab(), QString("notes"));
    QCOMPARE(w()->ActiveEditor->GetPageInfo().Filename, src + "/notes.md");
    QCOMPARE(int(w()->ActiveEditor->Highlighter()), int(hlNone));
    QCOMPARE(entries(fcUser), QStringList{src + "/notes.md"});

    // An existing file chosen in the dialog is opened as it is, never emptied.
    const QString table = source("table.dat", "1,2,3\r\n");
    prompter->answerFile(table);
    pm()->NewData->trigger();
    QCOMPARE(w()->ActiveEditor->GetPageInfo().Filename, table);
    QCOMPARE(w()->ActiveEditor->AdvMemo->text(), QString("1,2,3"));
    // The existing file's bytes on disk stay as they were.
    QCOMPARE(env->readFile(table), QByteArray("1,2,3\r\n"));
    QCOMPARE(entries(fcData), QStringList{table});
}

void tst_ProjectManager::removingFiles()
{
    const QString main = source("main.bas");
    const QString util = source("util.bas", "' util\r\n");
    const QString more = source("more.bas", "' more\r\n");
    pm()->OpenProject(writeProject("p", main, "18F452", {{util, fcSources}, {more, fcSources}}));
    QCOMPARE(children("Sources"), (QStringList{"main.bas", "util.bas", "more.bas"}));

    // The second Sources node, util.bas.
    QTreeWidgetItem *node = category("Sources")->child(1);
    pm()->tvProjects->setCurrentItem(node);
    // No to the remove question leaves the list and the saved state as they were.
    prompter->answer(mbNo);
    pm()->actRemove->trigger();
    QCOMPARE(prompter->messages(), QStringList{"Do you want to remove util.bas from the project?"});
    QCOMPARE(entries(fcSources).size(), 3);
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssSaved));

    pm()->tvProjects->setCurrentItem(category("Sources")->child(1));
    prompter->answer(mbYes);
    // The popup's Remove File runs the same removal, this time answered yes.
    pm()->mnuRemoveFile->trigger();
    QCOMPARE(entries(fcSources), (QStringList{main, more}));
    QCOMPARE(children("Sources"), (QStringList{"main.bas", "more.bas"}));
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssUnsaved));
    // The remaining node points at its own, renewed line.
    emit pm()->tvProjects->itemDoubleClicked(category("Sources")->child(1), 0);
    // After the removal more.bas is the second node; double-clicking it must open more, not
    // whatever that line held before.
    QCOMPARE(currentTab(), QString("more"));

    // The main window's Remove File: the first equal line; an unlisted name changes nothing.
    pm()->RemoveFile(src + "/MORE.bas");
    // Compared exactly, so the name in another case matches no line and nothing is removed.
    QCOMPARE(entries(fcSources).size(), 2);
    pm()->RemoveFile(more);
    QCOMPARE(entries(fcSources), QStringList{main});
    QCOMPARE(children("Sources"), QStringList{"main.bas"});

    // A root or category node is no file: nothing is asked.
    prompter->asked.clear();
    pm()->tvProjects->setCurrentItem(category("Sources"));
    pm()->actRemove->trigger();
    QVERIFY(prompter->asked.isEmpty());
}

void tst_ProjectManager::editProject()
{
    const QString main = source("main.bas");
    ProjectDocument file = ProjectDocument::Create("p", "18F452", "18", "fast");  // a clock that is no number
    file.InsertMainSource(main);
    file.SetValue("Main", main);
    QVERIFY(file.Save(src + "/p.xvproj", nullptr));
    pm()->OpenProject(src + "/p.xvproj");
    QString seen;
    // The clock "fast" comes up as 3 in the spin box, as checked below.
    int clock = 0;
    whenSetupShows([&](ProjectSetupDialog &d) {
        seen = d.edProjName->text() + "|" + d.cmbSeries->currentText() + "|" + d.cmbTargetDevice->currentText();
        clock = d.spedClockSpeed->value();
        d.edProjName->setText("Robot");
        d.cmbSeries->setCurrentIndex(d.cmbSeries->findText("16"));
        d.cmbSeriesChange();
        d.cmbTargetDevice->setCurrentIndex(d.cmbTargetDevice->findText("16F877"));
        d.spedClockSpeed->setValue(40);
        d.btnOK->click();
    });
    pm()->actEditProjectExecute();
    QCOMPARE(seen, QString("p|16|18F452"));  // after an open "Core" holds the core number
    QCOMPARE(clock, 3);
    const ProjectDocument &edited = pm()->ProjectFile();
    QCOMPARE(edited.Value("Name"), QString("Robot"));
    QCOMPARE(edited.Value("Device"), QString("16F877"));
    // The edit writes the chosen series, "16", into Core, whereas an open writes the device's core
    // number, 14 for 16F877.
    QCOMPARE(edited.Value("Core"), QString("16"));
    QCOMPARE(edited.Value("Xtal"), QString("40"));
    QCOMPARE(root()->text(0), QString("Robot"));
    QCOMPARE(root()->child(0)->text(0), QString("16F877"));
    // The edit marks the project changed without saving it.
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssUnsaved));
    QCOMPARE(pm()->ProjectFileName(), src + "/p.xvproj");  // the file keeps its name

    // Cancelled: nothing changes.
    const QStringList before = edited.Lines;
    whenSetupShows([](ProjectSetupDialog &d) {
        d.edProjName->setText("Other");
        d.btnCancel->click();
    });
    pm()->actEditProjectExecute();
    // Cancel leaves every line as it was, the name included.
    QCOMPARE(pm()->ProjectFile().Lines, before);
}

void tst_ProjectManager::closeAsksAboutPagesAndTheProject()
{
    const QString main = source("main.bas", "Device = 18F452\r\n");
    const QString util = source("util.bas");
    const QString data = source("d.dat", "1\r\n");
    const QString loose = source("loose.bas");
    // util is listed twice: asked about and closed once.
    const QString project = writeProject("p", main, "18F452", {{util, fcSources}, {util, fcSources}, {data, fcData}});
    pm()->OpenProject(project);
    // The project's pages plus one that is not the project's.
    for (const QString &f : {util, data, loose})
        w()->OpenPage(f, false, hlTavrin, true);
    pageOf(util)->AdvMemo->insert("u = 1\r\n");
    pageOf(data)->AdvMemo->insert("2\r\n");
    prompter->answerFile(source("new.inc"));
    // The added include changes the project, so the close asks about the project file too.
    pm()->tbtnAddFile->click();  // the project changes
    prompter->asked.clear();
    prompter->answer(mbNo);   // d.dat: pages are walked from the last tab
    prompter->answer(mbYes);  // util
    prompter->answer(mbYes);  // the project file
    pm()->actCloseProjectExecute();
    QCOMPARE(prompter->messages(), (QStringList{"d has changed.\r\nDo you want to save changes?",
                                                "util has changed.\r\nDo you want to save changes?",
                                                "Save Project File?"}));
    // util was saved; d.dat kept its old contents since its answer was no.
    QVERIFY(env->readFile(util).startsWith("u = 1"));
    QCOMPARE(env->readFile(data), QByteArray("1\r\n"));
    // Every project page closes, changed or not, including the main source's and the added
    // include's.
    QVERIFY(!pageOf(util) && !pageOf(data) && !pageOf(main) && !pageOf(src + "/new.inc"));
    // The page that is not the project's stays open.
    QVERIFY(pageOf(loose));
    ProjectDocument written;
    QVERIFY(written.Load(project, nullptr));
    // The saved project lists the added include once.
    QVERIFY(written.Entries(fcLibraries).size() == 1);
    QVERIFY(!pm()->IsOpen());
}

void tst_ProjectManager::closeKeepsAPageItCouldNotSave()
{
    const QString main = env->writeFile("src/sub/main.bas", "' main\r\n");
    pm()->OpenProject(writeProject("p", main, "18F452"));
    pageOf(main)->AdvMemo->insert("m = 1\r\n");
    // The folder becomes a file: nothing can be written there, whoever runs the test.
    QVERIFY(QDir(src + "/sub").removeRecursively());
    // Replaced by a plain file of the same name, so writing into src/sub fails.
    env->writeFile("src/sub", "not a folder");
    prompter->answer(mbYes);
    pm()->actCloseProjectExecute();
    QCOMPARE(prompter->messages().first(), QString("main has changed.\r\nDo you want to save changes?"));
    // After the save question comes at least one message saying why the save failed.
    QVERIFY(prompter->messages().size() >= 2);  // and why it was not saved
    QVERIFY(pageOf(main));
    // The page stays with its unsaved text; the project closes all the same.
    QVERIFY(pageOf(main)->AdvMemo->text().startsWith("m = 1"));
    QVERIFY(!pm()->IsOpen());
}

void tst_ProjectManager::aProjectThatCannotBeWrittenStaysOpen_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("diskFull");
    // Five ways to close the project, each with the file blocked by a full disk or by its folder
    // turned into a file.
    for (const char *road : {"Close Project", "shutdown", "Close All", "open another project", "New Project"}) {
        QTest::addRow("%s, disk full", road) << road << true;
        QTest::addRow("%s, folder gone", road) << road << false;
    }
}

// The user wants the changed project saved but its file cannot be written: whatever asked for
// the close, the project stays open with its changes, until its folder can take the file again.
void tst_ProjectManager::aProjectThatCannotBeWrittenStaysOpen()
{
    QFETCH(QString, road);
    QFETCH(bool, diskFull);
    const QString main = source("main.bas", "Device = 18F452\r\n");
    const QString loose = source("loose.bas");
    // The project lives in its own subfolder, so that folder can be broken without touching the
    // sources.
    const QString project = src + "/sub/p.xvproj";
    QDir().mkpath(src + "/sub");
    QVERIFY(QFile::rename(writeProject("p", main, "18F452"), project));
    pm()->OpenProject(project);
    w()->OpenPage(loose, false, hlTavrin, true);
    const QString lib = source("lib.inc");
    prompter->answerFile(lib);
    // Adding the include changes the project, so every road asks to save it.
    pm()->tbtnAddFile->click();
    // The changed lines, compared after the failure and again after the final save.
    const QStringList changed = pm()->ProjectFile().Lines;
    // Written before the disk is blocked; the "open another project" road opens it.
    const QString other = writeProject("other", source("other.bas"), "18F452");
    // The disk takes no more than a few bytes, or the folder becomes a file: nothing can be
    // written there, whoever runs the test.
    std::optional<FileSizeLimit> full;
    // The limit lasts only while the optional holds a value; reset() below lifts it.
    if (diskFull) {
        full.emplace(16);
    } else {
        QVERIFY(QDir(src + "/sub").removeRecursively());
        env->writeFile("src/sub", "not a folder");
    }

    prompter->asked.clear();
    prompter->answer(mbYes);  // save the project
    bool setupShown = false;
    if (road == "Close Project") {
        w()->actCloseProject->trigger();
    } else if (road == "shutdown") {
        // The window refuses to close and stays visible.
        QVERIFY(!run->close());
        QVERIFY(w()->isVisible());
    } else if (road == "Close All") {
        w()->ActCloseAllExecute();
    } else if (road == "open another project") {
        pm()->OpenProject(other);
    } else {
        whenSetupShows([&](ProjectSetupDialog &d) {
            setupShown = true;
            d.btnCancel->click();
        });
        pm()->actNewProjectExecute();
    }
    // On a full disk the pages that close meanwhile say that their bookmarks and folds were not kept.
    QStringList messages = prompter->messages();
    // Those notes are dropped so the checks see only the project's messages.
    messages.removeIf([](const QString &m) { return m.startsWith("Cannot save ") && m.contains(".mta: "); });
    QCOMPARE(messages.value(0), QString("Save Project File?"));
    QVERIFY2(messages.value(1).startsWith("Unable to save Project File " + project), qPrintable(messages.join('|')));
    QCOMPARE(messages.size(), 2);
    // New Project stops before its dialog is ever shown.
    QVERIFY(!setupShown);
    QVERIFY(pm()->IsOpen());
    QCOMPARE(pm()->ProjectFileName(), project);
    QCOMPARE(pm()->ProjectFile().Lines, changed);
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssUnsaved));
    QCOMPARE(children("Libraries"), QStringList{"lib.inc"});
    // Save Project stays enabled, so the user can try again.
    QVERIFY(w()->actSaveProject->isEnabled());
    QVERIFY(pageOf(loose));

    // With room on the disk, or its folder back, the project is written and closes.
    full.reset();
    // The limit is lifted; a folder turned into a file is removed and the folder made again.
    if (!diskFull) {
        QVERIFY(QFile::remove(src + "/sub"));
        QDir().mkpath(src + "/sub");
    }
    prompter->asked.clear();
    prompter->answer(mbYes);
    w()->actCloseProject->trigger();
    // Only the save question is asked now, with no failure message.
    QCOMPARE(prompter->messages(), QStringList{"Save Project File?"});
    QVERIFY(!pm()->IsOpen());
    ProjectDocument written;
    QVERIFY(written.Load(project, nullptr));
    QCOMPARE(written.Lines, changed);
}

void tst_ProjectManager::cancelledSaveDialogWritesNothing()
{
    whenSetupShows([](ProjectSetupDialog &d) {
        d.rbNewProj->click();
        d.btnOK->click();
        QTest::keyClicks(d.edProjName, "Blinky");
        d.btnOK->click();
    });
    pm()->actNewProjectExecute();
    QVERIFY(pm()->IsOpen());
    // No to the new source; no file is queued for the save dialog, so it chooses none.
    prompter->answer(mbNo);  // the new source
    pm()->SaveProject();     // no file chosen
    // Nothing is written, and the project keeps its bare name.
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssNewUnsaved));
    QCOMPARE(pm()->ProjectFileName(), QString("Blinky.xvproj"));
    QVERIFY(QDir(src).entryList({"*.xvproj"}).isEmpty());
    prompter->asked.clear();
    prompter->answer(mbNo);  // the new source again
    prompter->answer(mbNo);  // the project
    pm()->actCloseProjectExecute();
    // The never-saved source is asked about again, then the project.
    QCOMPARE(prompter->messages(),
             (QStringList{"Blinky has changed.\r\nDo you want to save changes?", "Save Project File?"}));
    QVERIFY(!pm()->IsOpen());
}

void tst_ProjectManager::saveProjectSavesChangedSources()
{
    const QString main = source("main.bas", "Device = 18F452\r\n");
    const QString util = source("util.bas");
    const QString project = writeProject("p", main, "18F452", {{util, fcSources}});
    pm()->OpenProject(project);
    w()->OpenPage(util, false, hlTavrin, true);
    pageOf(util)->AdvMemo->insert("u = 2\r\n");
    w()->tsRHTabs->setCurrentIndex(0);
    prompter->answer(mbYes);
    pm()->SaveProject();
    // Full path and no period, the wording of the save command's question.
    QCOMPARE(prompter->messages(), QStringList{util + " has changed\r\nDo you want to save changes?"});
    QVERIFY(env->readFile(util).startsWith("u = 2"));
    // The saved page is no longer modified.
    QVERIFY(!pageOf(util)->AdvMemo->isModified());
    // The page just saved becomes the current tab.
    QCOMPARE(currentTab(), QString("util"));
    // Nothing changed in the project itself: it is not written again.
    QCOMPARE(int(pm()->ProjectSaveState()), int(ssSaved));
}

void tst_ProjectManager::openAllFiles()
{
    const QString main = source("main.bas");
    const QString lib = source("lib.inc");
    const QString util = source("util.bas");
    pm()->OpenProject(writeProject("p", main, "18F452",
                                   {{src + "/gone.bas", fcSources}, {util, fcSources}, {lib, fcLibraries}}));
    // The main source's page is closed first, so Open All Files must open it again.
    w()->CloseTab(w()->EditorTabs->currentIndex());  // the main source's page
    pm()->actOpenAllFiles->trigger();
    // The listed file that does not exist is reported; the others still open.
    QCOMPARE(prompter->messages(), QStringList{"Unable to find " + src + "/gone.bas"});
    // Pages open in listed order after the welcome tab.
    QCOMPARE(run->tabs(), (QStringList{"Welcome", "main", "util", "lib"}));
    // The main source ends up as the current tab.
    QCOMPARE(currentTab(), QString("main"));
    QVERIFY(!pageOf(main)->AdvMemo->isReadOnly());  // opened as one of the sources

    // A main file that is not listed as a source is opened to read.
    w()->CloseTab(1);
    pm()->RemoveFile(main);
    prompter->asked.clear();
    pm()->actOpenAllFiles->trigger();
    QCOMPARE(currentTab(), QString("main"));
    // Still opened as the project's Main value, but read-only now that it is no listed source.
    QVERIFY(pageOf(main)->AdvMemo->isReadOnly());
}

void tst_ProjectManager::treeImagesHintsAndMenu()
{
    const QString main = source("main.bas");
    const QString gone = src + "/gone.bas";
    pm()->OpenProject(writeProject("p", main, "18F452", {{gone, fcSources}}));
    // The tree keeps its images in custom data roles; these lambdas read them for one node.
    const auto image = [](QTreeWidgetItem *n) { return n->data(0, ProjectManager::ImageRole).toInt(); };
    const auto selectedImage = [](QTreeWidgetItem *n) {
        return n->data(0, ProjectManager::SelectedImageRole).toInt();
    };
    QTreeWidgetItem *sources = category("Sources");
    QTreeWidgetItem *libraries = category("Libraries");
    // Sources starts expanded after the open, so it shows the open folder; Libraries has no files
    // and is grey.
    QCOMPARE(image(sources), int(ProjectManager::imgOpenFolder));  // expanded
    QCOMPARE(image(libraries), int(ProjectManager::imgGreyFolder));
    QCOMPARE(image(root()->child(0)), int(ProjectManager::imgGreyFolder));
    QCOMPARE(image(sources->child(0)), int(ProjectManager::imgDocument));
    // A file node shows a document, and the open folder when selected.
    QCOMPARE(selectedImage(sources->child(0)), int(ProjectManager::imgOpenFolder));
    QCOMPARE(sources->child(0)->toolTip(0), main);
    // Only file nodes have tooltips: their full paths.
    QVERIFY(sources->toolTip(0).isEmpty() && libraries->toolTip(0).isEmpty() && root()->toolTip(0).isEmpty());
    sources->setExpanded(false);
    QCOMPARE(image(sources), int(ProjectManager::imgClosedFolder));
    // The root stays expanded, so it still shows the open folder.
    QCOMPARE(image(root()), int(ProjectManager::imgOpenFolder));
    QCOMPARE(image(libraries), int(ProjectManager::imgGreyFolder));
    pm()->actCollapse->trigger();
    // Collapse closes the root and makes it the current item.
    QCOMPARE(image(root()), int(ProjectManager::imgClosedFolder));
    QCOMPARE(pm()->tvProjects->currentItem(), root());
    pm()->actExpand->trigger();
    QVERIFY(sources->isExpanded());

    // Double-click on a file that is gone says so and changes nothing.
    const int pages = w()->PageCount();
    // The second Sources node, gone.bas.
    emit pm()->tvProjects->itemDoubleClicked(sources->child(1), 0);
    QCOMPARE(prompter->messages(), QStringList{"Cannot find " + gone});
    QCOMPARE(w()->PageCount(), pages);

    // The menu: not on the root; "Remove File" only for a file node.
    pm()->tvProjects->setCurrentItem(root());
    // With the root current the menu does not show.
    emit pm()->tvProjects->customContextMenuRequested(QPoint(1, 1));
    QVERIFY(!pm()->puProjects->isVisible());
    pm()->tvProjects->setCurrentItem(libraries);
    emit pm()->tvProjects->customContextMenuRequested(QPoint(1, 1));
    QVERIFY(pm()->puProjects->isVisible());
    // With Libraries current the menu shows, but without Remove File.
    QVERIFY(!pm()->mnuRemoveFile->isEnabled());
    pm()->puProjects->hide();
    pm()->tvProjects->setCurrentItem(sources->child(0));
    const QRect other = pm()->tvProjects->visualItemRect(libraries);
    // A right click over Libraries leaves the current item on the file node.
    QTest::mouseClick(pm()->tvProjects->viewport(), Qt::RightButton, {}, other.center());
    QCOMPARE(pm()->tvProjects->currentItem(), sources->child(0));
    // The menu follows the current item, not the click position, so Remove File is enabled for the
    // file node.
    emit pm()->tvProjects->customContextMenuRequested(other.center());  // what the click asks for
    QVERIFY(pm()->puProjects->isVisible());
    QVERIFY(pm()->mnuRemoveFile->isEnabled());
    pm()->puProjects->hide();

    // F1 asks for the project manager's help; without the help file that is said.
    prompter->asked.clear();
    // One question: F1 in the tree reaches the help, which reports that its file is missing.
    QTest::keyClick(pm()->tvProjects, Qt::Key_F1);
    QCOMPARE(prompter->asked.size(), 1);
}

void tst_ProjectManager::inProjectIsExact()
{
    const QString main = source("main.bas");
    const QString lib = source("lib.inc");
    const QString data = source("t.dat");
    // With no project open, nothing is in it.
    QVERIFY(!pm()->InProject(main));
    pm()->OpenProject(writeProject("p", main, "18F452", {{lib, fcLibraries}, {data, fcData}}));
    QVERIFY(pm()->InProject(main));
    QVERIFY(pm()->InProject(lib));
    QVERIFY(!pm()->InProject(src + "/MAIN.bas"));
    // A data file is listed but does not count; only Sources and Libraries do.
    QVERIFY(!pm()->InProject(data));
    QCOMPARE(pm()->ProjectDevice(), QString("18F452"));
    // A library of the project without a device of its own shows the project's.
    w()->OpenPage(lib, false, hlTavrin, true);
    QCOMPARE(pageOf(lib)->GetPageInfo().Device, QString("18F452"));
    pm()->actCloseProjectExecute();
    QVERIFY(!pm()->InProject(main));
    // Once closed, there is no project device either.
    QCOMPARE(pm()->ProjectDevice(), QString());
}

void tst_ProjectManager::shutdownClosesTheProjectFirst()
{
    const QString main = source("main.bas", "Device = 18F452\r\n");
    const QString project = writeProject("p", main, "18F452");
    pm()->OpenProject(project);
    pageOf(main)->AdvMemo->insert("m = 1\r\n");
    prompter->answer(mbYes);
    // close() returns true: the shutdown goes ahead after the one question, answered yes.
    QVERIFY(run->close());
    QCOMPARE(prompter->messages(), QStringList{"main has changed.\r\nDo you want to save changes?"});
    // The page was saved during the shutdown.
    QVERIFY(env->readFile(main).startsWith("m = 1"));
    // The next start opens the project again.
    QVERIFY(restart());
    // The restarted run opened the project again, main page included.
    QVERIFY(pm()->IsOpen());
    QCOMPARE(pm()->ProjectFileName(), project);
    QVERIFY(pageOf(main));
}

void tst_ProjectManager::shutdownReopensANewProjectWhereItWasSaved_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved at the question") << true;
    QTest::newRow("not saved") << false;
}

// A new project has no folder until the shutdown's question saves it: the reopen list must hold
// the file it was saved to, and no bare name that the next start cannot find.
void tst_ProjectManager::shutdownReopensANewProjectWhereItWasSaved()
{
    QFETCH(bool, saved);
    const QString main = source("main.bas", "Device = 18F452\r\n");
    prompter->answerFile(main);
    whenSetupShows([](ProjectSetupDialog &d) {
        d.rbExisting->click();
        d.btnOK->click();
    });
    pm()->actNewProjectExecute();
    // The new project has only a bare name until it is saved.
    QCOMPARE(pm()->ProjectFileName(), QString("main.xvproj"));
    const QString project = src + "/kept.xvproj";
    // Answers in order: the main page, then whether to save the project and, when yes, where.
    prompter->answer(mbNo);  // the main page, which a new project counts as never saved
    if (saved) {
        prompter->answer(mbYes);
        prompter->answerFile(project);
    } else {
        prompter->answer(mbNo);
    }
    QVERIFY(run->close());
    QCOMPARE(prompter->messages().last(), QString("Save Project File?"));
    // The file exists only when the answer was yes.
    QCOMPARE(QFileInfo::exists(project), saved);

    RegistryStore::resetInstance();
    RegistryStore &store = RegistryStore::instance();
    // F0 holds the first reopen entry; no F1 means no page is listed apart from the project.
    const QString items = Settings::OwnTree + "\\FileItems";
    // The project's pages closed with it; the project brings them back.
    QCOMPARE(store.readString(items, "F0").value_or(QString()), saved ? project : QString());
    QVERIFY(!store.valueExists(items, "F1"));
    QVERIFY(restart());
    // The project reopens only when it was saved.
    QCOMPARE(pm()->IsOpen(), saved);
    if (saved)
        QCOMPARE(pm()->ProjectFileName(), project);
}

void tst_ProjectManager::saveWritesTheFileTheProjectListsForThePage_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("new project from a new source") << "new source";
    QTest::newRow("new project from an existing source") << "existing source";
    QTest::newRow("new file of the project") << "new file";
}

void tst_ProjectManager::saveWritesTheFileTheProjectListsForThePage()
{
    QFETCH(QString, road);
    QString file;
    if (road == "new source") {
        // The new-source road: the file is the one the new project names.
        file = src + "/Flow.bas";
        whenSetupShows([](ProjectSetupDialog &d) {
            d.rbNewProj->click();
            d.btnOK->click();
            QTest::keyClicks(d.edProjName, "Flow");
            d.btnOK->click();
        });
        pm()->actNewProjectExecute();
    } else if (road == "existing source") {
        file = source("flow.bas", "' flow\r\n");
        prompter->answerFile(file);
        whenSetupShows([](ProjectSetupDialog &d) {
            d.rbExisting->click();
            d.btnOK->click();
        });
        pm()->actNewProjectExecute();
    } else {
        // The new-file road: an opened project gets a new source through NewSource.
        pm()->OpenProject(writeProject("p", source("main.bas"), "18F452"));
        file = src + "/extra.bas";
        prompter->answerFile(file);
        pm()->NewSource->trigger();
    }
    QVERIFY(pm()->IsOpen());
    EditorPage *page = w()->ActiveEditor;
    // The page's file is the path the project lists, not a placeholder name.
    QCOMPARE(page->FileName(), file);
    prompter->asked.clear();
    page->AdvMemo->setCursorPosition(0, 0);
    // Typing marks the page modified.
    QTest::keyClicks(page->AdvMemo, "x = 1");
    w()->actSave->trigger();
    // No question: the page is saved straight to its own file.
    QVERIFY(prompter->asked.isEmpty());  // no Save As: the page has its file
    QVERIFY(env->readFile(file).startsWith("x = 1"));
    QVERIFY(!page->AdvMemo->isModified());
    // No placeholder file and no doubled extension are left in src.
    QVERIFY(QDir(src).entryList({"Untitled*", "*.bas.bas"}).isEmpty());

    // The project, saved and opened again, finds its sources.
    prompter->answerFile(src + "/again.xvproj");  // for a project never saved
    pm()->SaveProject();
    // The project's file after the save, whichever road made it.
    const QString project = pm()->ProjectFileName();
    pm()->actCloseProjectExecute();
    pm()->OpenProject(project);
    QVERIFY(pm()->IsOpen());
    // The reopened project lists the same file, and the typed text is on disk.
    QVERIFY(entries(fcSources).contains(file));
    QVERIFY(env->readFile(file).startsWith("x = 1"));
}

// The real save dialog, typed into as a user would; every other question stays scripted.
void tst_ProjectManager::aUserFileNamedWithoutExtensionKeepsThatName()
{
    pm()->OpenProject(writeProject("p", source("main.bas"), "18F452"));
    // The scripted prompter is replaced by one whose save dialogs are real.
    prompter.reset();
    prompter = std::make_unique<RealSaveDialogPrompter>();
    // Runs once the dialog's modal loop starts; a failing QVERIFY here returns only from this
    // lambda.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The file name field of Qt's own file dialog, found by its object name.
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText("README");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    pm()->NewUser->trigger();
    // The user category's default pattern "*.*" is suggested.
    QCOMPARE(prompter->asked.last().suggested, QString("*.*"));
    // No extension is added, unlike the project file, where the dialog added .xvproj.
    QCOMPARE(entries(fcUser), QStringList{src + "/README"});
    QCOMPARE(w()->ActiveEditor->FileName(), src + "/README");
    QCOMPARE(currentTab(), QString("README"));
}

void tst_ProjectManager::sameNamedFilesHaveANodeEach()
{
    const QString main = source("main.bas");
    const QString first = env->writeFile("src/lib1/a.inc", "' one\r\n");
    const QString second = env->writeFile("src/lib2/a.inc", "' two\r\n");
    pm()->OpenProject(writeProject("p", main, "18F452", {{first, fcLibraries}, {second, fcLibraries}}));
    // Both nodes read "a.inc"; only the tooltips tell them apart.
    QCOMPARE(children("Libraries"), (QStringList{"a.inc", "a.inc"}));
    QCOMPARE(category("Libraries")->child(0)->toolTip(0), first);
    QCOMPARE(category("Libraries")->child(1)->toolTip(0), second);
    // Each node opens its own file, and removes its own line.
    emit pm()->tvProjects->itemDoubleClicked(category("Libraries")->child(0), 0);
    QCOMPARE(w()->ActiveEditor->FileName(), first);
    pm()->tvProjects->setCurrentItem(category("Libraries")->child(0));
    prompter->answer(mbYes);
    // Removing the first node removes the first line only; the remaining node now carries the
    // second path.
    pm()->actRemove->trigger();
    QCOMPARE(entries(fcLibraries), QStringList{second});
    QCOMPARE(category("Libraries")->child(0)->toolTip(0), second);
}

void tst_ProjectManager::includeNamesAreFoundAsTheCompilerReadsThem_data()
{
    // written is the name in the Include line; file is where the library really is, in its own
    // case.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("file");
    QTest::newRow("another letter case") << "LIB1.INC" << "lib1.inc";
    QTest::newRow("a folder after a backslash") << "sub\\Two.Inc" << "sub/Two.Inc";
    QTest::newRow("folders in another letter case") << "SUB\\deeper\\three.inc" << "sub/Deeper/Three.inc";
    QTest::newRow("a folder after a slash") << "sub/Two.Inc" << "sub/Two.Inc";
}

// Without regard to case, as the compiler on Windows finds them, and with a backslash
// separating folders.
void tst_ProjectManager::includeNamesAreFoundAsTheCompilerReadsThem()
{
    QFETCH(QString, written);
    QFETCH(QString, file);
    // The include name is written into the main source's bytes as UTF-8.
    const QString main = source("main.bas", "Device = 18F452\r\nInclude \"" + written.toUtf8() + "\"\r\n");
    const QString lib = source(file, "' library\r\n");
    prompter->answerFile(main);
    whenSetupShows([](ProjectSetupDialog &d) {
        d.rbExisting->click();
        d.btnOK->click();
    });
    pm()->actNewProjectExecute();
    // The project lists the library by its path on disk, not as the Include wrote it.
    QCOMPARE(entries(fcLibraries), QStringList{lib});
    QCOMPARE(children("Libraries"), QStringList{QFileInfo(lib).fileName()});
    // The library is opened as a page too.
    QVERIFY(pageOf(lib));
}

// QTEST_MAIN runs each private slot between init() and cleanup(); the test functions declared in
// the class are defined outside it.
QTEST_MAIN(tst_ProjectManager)
#include "tst_ProjectManager.moc"
