// The main window on its real forms: start-up on a first start and on a stored tree, the reopen
// list, opening by kind, the page switch, the close roads with their questions, and shutdown.
#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "MainWindowRun.h"
#include "pages/DocumentPage.h"
#include "language/BasicScanner.h"
#include "editor/EditorPage.h"
#include "FakeOffice.h"
#include "fuses/FuseConfigurator.h"
#include "pages/PdfPage.h"
#include "ProcessRunner.h"
#include "mainwindow/MainWindow.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"
#include "mainwindow/StartupSplash.h"
#include "TestEnvironment.h"
#include "TestFont.h"
#include "pages/WelcomePage.h"
#include "build/MessagesPane.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <Qsci/qscilexer.h>
#include <QUrl>

#include <memory>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Limits the size of every file this process writes, while it lives: writing past the limit fails
// with the system's "File too large", the way a full disk fails with "No space left on device".
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit limit{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    rlimit saved{};
};

// A device that is always full, as /dev/full is: made in the test's folder where the system lets
// us, else /dev/full itself when nothing in /dev can be replaced by us. Empty when neither.
QString fullDevice(const TestEnvironment &env)
{
    const QString node = env.root() + "/full";
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        return node;
    return ::access("/dev", W_OK) != 0 ? QStringLiteral("/dev/full") : QString();
}

// Makes no temporary file possible beside `file` while it lives, the way asked: a read-only
// folder (which does not bind root), an immutable folder (which needs the right to set the flag),
// or nothing, for a name so long that a temporary name beside it is too long. `holds` tells
// whether it worked for this user.
struct NoTemporaryFileBeside {
    NoTemporaryFileBeside(const QString &file, const QString &how) : folder(QFileInfo(file).path()), how(how)
    {
        if (how == "read-only folder")
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        else if (how == "immutable folder")
            setImmutable(true);
        QFile probe(file + ".XXXXXX");
        holds = !probe.open(QIODevice::WriteOnly);
        if (!holds)
            probe.remove();
    }
    ~NoTemporaryFileBeside()
    {
        if (how == "read-only folder")
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else if (how == "immutable folder")
            setImmutable(false);
    }
    void setImmutable(bool on) const
    {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    QString folder, how;
    bool holds = false;
};

// The tab's caption as the user sees it (and as a screen reader reads it).
QString shownCaption(QTabBar *tabs, int index)
{
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs);
    QAccessibleInterface *tab = bar ? bar->child(index) : nullptr;
    return tab ? tab->text(QAccessible::Name) : QString();
}

void useFixtureCompiler()
{
    AppPreferences prefs = IDESettings->Preferences();
    prefs.CompilerPath = TestEnvironment::fixtureCompiler();
    IDESettings->SetPreferences(prefs);
}

// A first run, closed with `page` open when one is given; then the main window's stored place
// and size and its left, right and bottom pane sizes are replaced.
void storeWindowAfterAFirstRun(const QRect &window, const QList<int> &panes, const QString &page = QString())
{
    {
        Run first;
        if (!page.isEmpty())
            first.main()->OpenPage(page, false, hlTavrin, true);
        QVERIFY(first.close());
    }
    RegistryStore::resetInstance();
    RegistryStore &store = RegistryStore::instance();
    const QString key = Settings::OwnTree + "\\MainWindow";
    const QList<std::pair<const char *, int>> values = {
        {"AppLeft", window.left()},       {"AppTop", window.top()},          {"AppWidth", window.width()},
        {"AppHeight", window.height()},   {"LeftHandDock", panes.value(0)}, {"RightHandDock", panes.value(1)},
        {"BottomDock", panes.value(2)}};
    for (const auto &[name, value] : values)
        store.writeInteger(key, name, value);
    QVERIFY(store.flush());
}

}  // namespace


class tst_MainWindow : public PromptedTests {
    Q_OBJECT

private slots:
    void firstStart();
    void splashGoneWhileTheFirstStartQuestionWaits();
    void storedTreeRestoresPagesAndGeometry();
    void storedSystemColoursTakeThePalette();
    void aTreeWithoutColoursStartsWithTheFirstStartColours();
    void storedGeometryFromALargerScreen();
    void storedPanesLargerThanTheirWindow();
    void reopenListWithMissingFile();
    void openByExtension_data();
    void openByExtension();
    void aConvertingDocumentNeitherDelaysTheStartNorHoldsTheClose();
    void welcomeNameComesBeforeTheFileSystem();
    void unreadableFileLeavesNoPage();
    void pageSwitchBindsToolsToThePage();
    void newPagesGetUniqueNamesInTheSourceFolder();
    void closeAsksAboutAChangedPage_data();
    void closeAsksAboutAChangedPage();
    void closeOfANewPageGoesThroughSaveAs();
    void closeActsOnTheSelectedTabsPage();
    void closeAllStopsAtCancel();
    void closeAllOtherPages();
    void closeAllFreesPagesHoldingTheSharedForms();
    void shutdownWritesSettingsAndReopenList();
    void shutdownCancelWritesNothing();
    void shutdownRefusedWhileAToolRuns();
    void aSettingsSaveThatFailsSaysWhy_data();
    void aSettingsSaveThatFailsSaysWhy();
    void aSettingsFileDamagedWhileRunningIsKeptAndTheSettingsWritten();
    void theHighlightedProgrammerIsTheOneProgramRuns();
    void programmerDetailsFollowTheSelection();
    void removingProgrammersKeepsTheChosenOne_data();
    void removingProgrammersKeepsTheChosenOne();
    void addingProgrammersKeepsTheChosenOne_data();
    void addingProgrammersKeepsTheChosenOne();
    void aFailingProgrammerShowsItsExitCodeAndOutput();
    void aBuildCommandDoesNotStartWhileAnotherRuns_data();
    void aBuildCommandDoesNotStartWhileAnotherRuns();
    void theCloseNamesTheToolStillRunning();
    void linesAToolPrintsTogetherAreAddedAndScrolledTogether();
    void aLineWiderThanTheOutputListCanBeReadToItsEnd();
    void theNextRunIsShownFromTheLinesStart_data();
    void theNextRunIsShownFromTheLinesStart();
    void theSidewaysRangeEndsAtTheLongestLinesEnd_data();
    void theSidewaysRangeEndsAtTheLongestLinesEnd();
    void messagesNamingDriveCJumpThroughALinkedWinePrefix_data();
    void messagesNamingDriveCJumpThroughALinkedWinePrefix();
    void closeOffersToEndAHangingProgrammer();
    void saveFailuresSayWhyAndLoseNothing_data();
    void saveFailuresSayWhyAndLoseNothing();
    void aMetadataFileNotWrittenAtCloseIsToldOf();
    void aWritableFileInAFolderThatTakesNoNewFilesIsSaved_data();
    void aWritableFileInAFolderThatTakesNoNewFilesIsSaved();
    void oneFileHasOnePage_data();
    void oneFileHasOnePage();
    void oneFileHasOnePageThroughLinks_data();
    void oneFileHasOnePageThroughLinks();
    void aFileChangedOnDiskIsAskedAboutBeforeSaving_data();
    void aFileChangedOnDiskIsAskedAboutBeforeSaving();
    void saveAsProposesTheNameAndFolderOfThePagesKind_data();
    void saveAsProposesTheNameAndFolderOfThePagesKind();
    void aClosedPageIsFreed();
    void keyboardFocusIsInTheShownPagesEditor_data();
    void keyboardFocusIsInTheShownPagesEditor();
    void theStatusBarShowsTheShownPagesDevice_data();
    void theStatusBarShowsTheShownPagesDevice();

private:
    // The stand-in compiler registered, the main window shown with its options dialog on the
    // Programmers page, and a BASIC page whose HEX file exists.
    struct ProgrammerRun {
        explicit ProgrammerRun(const TestEnvironment &env)
        {
            registerCompiler(env, TestEnvironment::fixtureCompiler());
            run = std::make_unique<Run>();
            hex = env.writeFile("src/p.hex", ":00000001FF\r\n");
            main()->OpenPage(env.writeFile("src/p.bas", "Device 18F4550\r\n"), false, hlTavrin, true);
            options()->show();
            options()->PageControl->setCurrentIndex(3);
            QVERIFY(QTest::qWaitForWindowExposed(options()));
        }
        MainWindow *main() const { return run->main(); }
        OptionsDialog *options() const { return run->main()->fmOptions; }
        void addCustom(const QString &name, const QString &file, const QString &params) const
        {
            QTest::mouseClick(options()->btnNewProg, Qt::LeftButton);
            options()->edProgName->setText(name);
            options()->edProgFile->setText(file);
            options()->edProgParams->setText(params);
            QTest::mouseClick(options()->btnUpdateProg, Qt::LeftButton);
        }
        void clickRow(QListWidget *list, int row) const
        {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        }
        QStringList selectorItems() const
        {
            QStringList items;
            for (int i = 0; i < main()->cmbCurrentProg->count(); ++i)
                items << main()->cmbCurrentProg->itemText(i);
            return items;
        }
        // The programmer tool that shows the selected entry's details, as the dialog shows them.
        QString selectedName() const
        {
            const int row = options()->lbAvailableProgrammers->currentRow();
            return row > 0 ? IDESettings->AvailableProgrammers().GetProgrammerInfo(row - 1).DisplayName : QString();
        }
        QStringList output() const { return main()->fmMessages->Texts(); }
        // OK, then the toolbar's programmer `index` is chosen.
        void choose(int index) const
        {
            QTest::mouseClick(options()->btnOK, Qt::LeftButton);
            main()->cmbCurrentProg->setCurrentIndex(index);
            QVERIFY(main()->actProgram->isEnabled());
        }
        // Program from the toolbar, on an output list emptied of the page's last result.
        void program() const
        {
            main()->fmMessages->Clear();
            main()->actProgram->trigger();
        }

        std::unique_ptr<Run> run;
        QString hex;
    };
    static QString tool(const TestEnvironment &env, const QString &name, const QByteArray &body)
    {
        const QString path = env.writeFile(name, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }
    static QString programming(const QString &display)
    {
        return R"(<FONT Color="clNavy">Programming<FONT Color="clBlack"><b> p.hex</b> using <b>)" + display +
               "</b> Programmer";
    }

private slots:
};

void tst_MainWindow::firstStart()
{
    Run run;
    MainWindow *w = run.main();
    QCOMPARE(prompter->messages(), QStringList{NotInstalled});
    QVERIFY(w->SplashScreen);
    QCOMPARE(w->SplashScreen->VersionText(), QString("Version:  "));
    QCOMPARE(w->SplashScreen->Lines(),
             (QStringList{"<b>Loading Tavrin Studio....</b>", "<b>Loading Tavrin Libraries....</b>"}));
    // First start shows the welcome page and nothing else.
    QCOMPARE(run.tabs(), QStringList{"Welcome"});
    QCOMPARE(w->CurrentPage, ptWelcom);
    QVERIFY(!w->ActiveEditor);
    QVERIFY(!w->pnlEditHeader->isVisible());
    QVERIFY(w->pnlCodeExpl->isVisible());
    QVERIFY(!w->pnlFileExpl->isVisible());
    QCOMPARE(w->lblRHHeader->fullText(), QString("Drag/drop code to/from from Clip List"));
    QVERIFY(w->pnlCodeList->isVisible());
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio - Welcome"));
    // The window covers the screen, and fits on it with its frame.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(w->frameGeometry()));
    QVERIFY(w->width() >= screen.width() - 10 && w->height() >= screen.height() - 40);
    // Nothing selected in the programmer selector: no programming.
    QCOMPARE(w->cmbCurrentProg->currentIndex(), -1);
    QVERIFY(!w->actProgram->isEnabled());
    QVERIFY(!w->actCompAndProg->isEnabled());
    QVERIFY(!w->actSaveAll->isEnabled());
}

// A user who reads the first-start message for longer than the splash lasts: the splash has
// closed and gone by the time the message is answered, and the start-up goes on without it.
void tst_MainWindow::splashGoneWhileTheFirstStartQuestionWaits()
{
    struct SlowReader : ScriptedPrompter {
        MsgButton message(MsgKind kind, const QString &text, MsgButtons buttons, QWidget *owner) override
        {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "SplashScreen")
                    w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return ScriptedPrompter::message(kind, text, buttons, owner);
        }
    };
    prompter.reset();
    SlowReader reader;
    Run run;
    QCOMPARE(reader.messages(), QStringList{NotInstalled});
    QVERIFY(!run.main()->SplashScreen);
    QCOMPARE(run.tabs(), QStringList{"Welcome"});
}

void tst_MainWindow::storedTreeRestoresPagesAndGeometry()
{
    const QString a = env->writeFile("src/a.bas", "Device 18F452\r\n");
    const QString b = env->writeFile("src/b.txt", "notes\r\n");
    // Inside the test screen, and larger than the window's least size with any fonts.
    QRect placed(20, 20, 760, 560);
    QList<int> panes;
    {
        Run run;
        run.main()->mnuLargeIcons->trigger();
        run.main()->setGeometry(placed);
        run.main()->splPanes->setSizes({170, 300, 150});
        run.main()->splCentre->setSizes({300, 120});
        run.main()->OpenPage(a, false, hlTavrin, true);
        run.main()->OpenPage(b, false, hlTavrin, true);
        QCoreApplication::processEvents();  // the larger bars laid out
        QCOMPARE(run.main()->geometry(), placed);
        panes = {run.main()->pnlLeftHandDock->width(), run.main()->pnlRightHandDock->width(),
                 run.main()->pnlOutputWindow->height()};
        QVERIFY(run.close());
    }
    Run run;
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
    // The last active file ends up selected.
    QCOMPARE(run.main()->EditorTabs->currentIndex(), 2);
    QCOMPARE(run.main()->ActiveEditor.data(), run.editor(2));
    QCOMPARE(run.main()->geometry(), placed);
    QCOMPARE((QList<int>{run.main()->pnlLeftHandDock->width(), run.main()->pnlRightHandDock->width(),
                         run.main()->pnlOutputWindow->height()}),
             panes);
    QVERIFY(run.main()->mnuLargeIcons->isChecked());
    // Only the first start asks.
    QCOMPARE(prompter->messages(), QStringList{NotInstalled});
}

// The older IDE's tree stores system colours (the window background, the highlight): the pages
// take them from the palette instead of reading their number as a dark red.
void tst_MainWindow::storedSystemColoursTakeThePalette()
{
    const QString a = env->writeFile("src/a.bas", "Device 18F452\r\n");
    {
        Run first;
        QVERIFY(first.close());
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        store.writeInteger(Settings::OwnTree + "\\Options", "PageColor", int(0xFF000005));
        store.writeInteger(Settings::OwnTree + "\\Options", "ActiveLineColor", int(0x8000000D));
        QVERIFY(store.flush());
    }
    Run run;
    run.main()->OpenPage(a, false, hlTavrin, true);
    const QPalette system = QGuiApplication::palette();
    QCOMPARE(run.main()->pnlPageHolder->palette().color(QPalette::Window), system.color(QPalette::Base));
    CodeEditor *memo = run.editor(1)->AdvMemo;
    QCOMPARE(memo->paper(), system.color(QPalette::Base));
    QCOMPARE(memo->lexer()->defaultPaper(), system.color(QPalette::Base));
    const long line = memo->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK);
    QCOMPARE(QColor(line & 0xFF, (line >> 8) & 0xFF, (line >> 16) & 0xFF), system.color(QPalette::Highlight));
}

// A settings file whose tree holds only the Options key (a run that made the tree but never
// reached Save, or a file written by hand): the page, its active line and every style take the
// first-start colours instead of zero, which painted black text on a black page.
void tst_MainWindow::aTreeWithoutColoursStartsWithTheFirstStartColours()
{
    env->writeFile(regFile(*env), "WINE REGISTRY Version 2\n\n[Software\\\\WexTools\\\\TavrinNewIde\\\\Options]\n");
    const QString a = env->writeFile("src/a.bas", "Device 18F452\r\nDim x As Byte\r\nx = $10 ' ten\r\n");
    Run run;
    run.main()->OpenPage(a, false, hlTavrin, true);
    CodeEditor *memo = run.main()->ActiveEditor->AdvMemo;
    const QColor page(0xFF, 0xFB, 0xF0);
    QCOMPARE(memo->paper(), page);
    QCOMPARE(run.main()->pnlPageHolder->palette().color(QPalette::Window), page);
    const long line = memo->SendScintilla(QsciScintillaBase::SCI_GETCARETLINEBACK);
    QCOMPARE(QColor(line & 0xFF, (line >> 8) & 0xFF, (line >> 16) & 0xFF), QColor(0xC0, 0xDC, 0xC0));
    // Every style is written in its own colour on the page, the keywords black, comments navy.
    QsciLexer *lexer = memo->lexer();
    QCOMPARE(lexer->defaultPaper(), page);
    for (int style = 0; style < scStyleCount; ++style) {
        QCOMPARE(lexer->paper(style), page);
        QVERIFY2(lexer->color(style) != page, qPrintable(lexer->description(style)));
    }
    QCOMPARE(lexer->color(scComment), QColor(0, 0, 0x80));
}

// Settings from a session on a 1920 by 1080 screen, started on this smaller one: the window is
// cut to the screen, and the panes keep their share of it rather than crowding out the pages.
void tst_MainWindow::storedGeometryFromALargerScreen()
{
    storeWindowAfterAFirstRun(QRect(0, 0, 1920, 1080), {384, 384, 180});
    Run run;
    MainWindow *w = run.main();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.width() < 1920);
    QVERIFY(screen.contains(w->frameGeometry()));
    // Each side pane keeps its fifth of the width, or the least it can show its bars and tabs
    // in with this machine's fonts.
    const double width = w->splPanes->width();
    for (const QWidget *pane : {w->pnlLeftHandDock, w->pnlRightHandDock}) {
        const double share = qMax(0.2, pane->minimumSizeHint().width() / width);
        QVERIFY2(qAbs(pane->width() / width - share) < 0.02, qPrintable(pane->objectName()));
    }
    QVERIFY(w->pnlOutputWindow->height() < w->height() / 4);
}

// A window stored at 600 by 400 with panes of 320, 320 and 300: the panes are fitted into the
// space they share with the pages, below the menus and toolbars, and the editor keeps its lines.
void tst_MainWindow::storedPanesLargerThanTheirWindow()
{
    QByteArray source = "Device 18F452\r\n";
    for (int i = 1; i < 40; ++i)
        source += "    HRSOut \"Line " + QByteArray::number(i) + "\", 13\r\n";
    const QString a = env->writeFile("src/a.bas", source);
    storeWindowAfterAFirstRun(QRect(0, 0, 600, 400), {320, 320, 300}, a);
    Run run;
    MainWindow *w = run.main();
    QCOMPARE(w->width(), 600);
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a"}));
    const QList<int> across = w->splPanes->sizes(), down = w->splCentre->sizes();
    const long lines = run.editor(1)->AdvMemo->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY2(lines >= 8, qPrintable(QString("%1 lines, pages %2 of %3").arg(lines).arg(down[0]).arg(w->splCentre->height())));
    // Everything fits: no pane pushed out of the window, and none gone.
    QCOMPARE(across[0] + across[1] + across[2] + 2 * w->splPanes->handleWidth(), w->splPanes->width());
    QCOMPARE(down[0] + down[1] + w->splCentre->handleWidth(), w->splCentre->height());
    QVERIFY2(across[1] >= 200 && down[0] >= 200, qPrintable(QString("pages %1 by %2").arg(across[1]).arg(down[0])));
    QVERIFY(across[0] >= 60 && across[2] >= 60 && down[1] >= 60);
}

void tst_MainWindow::reopenListWithMissingFile()
{
    const QString kept = env->writeFile("src/kept.bas", "x\r\n");
    const QString gone = env->writeFile("src/<gone>&.bas", "y\r\n");
    {
        Run run;
        run.main()->OpenPage(kept, false, hlTavrin, true);
        run.main()->OpenPage(gone, false, hlTavrin, true);
        QVERIFY(run.close());
    }
    QVERIFY(QFile::remove(gone));
    Run run;
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "kept"}));
    // File names are escaped into the mark-up.
    QVERIFY(run.main()->SplashScreen);
    const QStringList lines = run.main()->SplashScreen->Lines();
    QVERIFY(lines.contains("<b>Opening </b>kept.bas"));
    QVERIFY(lines.contains("<FONT color=\"clRed\"><i><b>Can't find </b>&lt;gone&gt;&amp;.bas<FONT color=\"clBlack\"></i>"));
}

void tst_MainWindow::openByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");  // ptNone: no page opens
    QTest::addColumn<int>("highlighter");
    QTest::newRow("bas") << "p/a.BAS" << int(ptEditor) << int(hlTavrin);
    QTest::newRow("inc") << "p/b.inc" << int(ptEditor) << int(hlTavrin);
    QTest::newRow("ampersand in the name") << "p/b&c.bas" << int(ptEditor) << int(hlTavrin);
    QTest::newRow("txt") << "p/c.Txt" << int(ptEditor) << int(hlNone);
    QTest::newRow("dat") << "p/d.dat" << int(ptEditor) << int(hlNone);
    QTest::newRow("log") << "p/e.log" << int(ptEditor) << int(hlNone);
    QTest::newRow("pdf") << "p/m.pdf" << int(ptPDF) << -1;
    QTest::newRow("document") << "p/f.docx" << int(ptDoc) << -1;
    QTest::newRow("picture, part of a listed extension") << "p/g.TIF" << int(ptDoc) << -1;
    QTest::newRow("no extension") << "p/h" << int(ptNone) << -1;
    QTest::newRow("unknown extension") << "p/i.jpg" << int(ptNone) << -1;
}

void tst_MainWindow::openByExtension()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(int, highlighter);
    const QString file = env->writeFile(name, "text\r\n");
    Run run;
    MainWindow *w = run.main();
    const int before = w->PageCount();
    w->OpenPage(file, false, hlNone, true);
    if (kind == ptNone) {
        QCOMPARE(w->PageCount(), before);
        QVERIFY(prompter->messages().size() == 1);  // only the first-start message
        return;
    }
    QCOMPARE(w->PageCount(), before + 1);
    QCOMPARE(int(w->PageType(before)), kind);
    QCOMPARE(int(w->CurrentPage), kind);
    QCOMPARE(shownCaption(w->EditorTabs, before), QFileInfo(file).completeBaseName());
    if (kind == ptEditor) {
        QCOMPARE(w->ActiveEditor.data(), run.editor(before));
        QCOMPARE(w->ActiveEditor->GetPageInfo().Filename, file);
        QCOMPARE(int(w->ActiveEditor->Highlighter()), highlighter);
        QCOMPARE(w->ActiveEditor->AdvMemo->text(), QString("text"));  // a final line end adds no line
    } else {
        QVERIFY(!w->ActiveEditor);
    }
    // A second open selects the page instead of opening another (documents excepted).
    w->OpenPage(file, false, hlNone, true);
    QCOMPARE(w->PageCount(), kind == ptDoc ? before + 2 : before + 1);
    // A missing file opens nothing and says nothing.
    w->OpenPage(env->root() + "/p/missing.bas", false, hlTavrin, true);
    QCOMPARE(prompter->messages(), QStringList{NotInstalled});
}

void tst_MainWindow::aConvertingDocumentNeitherDelaysTheStartNorHoldsTheClose()
{
    const QString doc = env->writeFile("p/notes.docx", "PK fake docx");
    {
        Run first;
        QVERIFY(first.close());
    }
    {
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Settings::OwnTree + "\\FileItems", "F0", doc);
        QVERIFY(store.flush());
        RegistryStore::resetInstance();
    }
    FakeOffice office(*env, FakeOffice::Pace::WhenAllowed);
    {
        Run run;
        QCOMPARE(run.tabs(), (QStringList{"Welcome", "notes"}));
        auto *page = qobject_cast<DocumentPage *>(run.main()->PageForm(1));
        QVERIFY(page);
        QVERIFY2(page->Problem().isEmpty(), qPrintable(page->Problem()));
        QTRY_VERIFY(office.running());  // the window is up while LibreOffice works
        QVERIFY(run.close());
        for (const QString &message : prompter->messages())
            QVERIFY2(!message.startsWith("Waiting for"), qPrintable(message));
    }
    QTRY_VERIFY(!office.running());  // the page took its conversion with it
}

void tst_MainWindow::welcomeNameComesBeforeTheFileSystem()
{
    Run run;
    MainWindow *w = run.main();
    // A file called "Welcome" in the working folder does not hide the welcome page.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(env->root());
    env->writeFile("Welcome", "not a page");
    w->ActCloseAllExecute();
    QCOMPARE(w->PageCount(), 0);
    w->actWelcomeExecute();
    QCOMPARE(run.tabs(), QStringList{"Welcome"});
    // A second Welcome command selects the open welcome tab.
    w->OpenPage(env->writeFile("x.txt", "x"), false, hlNone, true);
    w->actWelcomeExecute();
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "x"}));
    QCOMPARE(w->EditorTabs->currentIndex(), 0);
    QCOMPARE(w->CurrentPage, ptWelcom);
    QVERIFY(fmWelcome->isVisible());
    QDir::setCurrent(saved);
}

void tst_MainWindow::unreadableFileLeavesNoPage()
{
    // A folder named like a source is no file at all.
    const QString dir = env->root() + "/p/folder.bas";
    QDir().mkpath(dir);
    const QString unreadable = env->makeUnreadableFile("p/locked.bas");
    QVERIFY(!unreadable.isEmpty());
    Run run;
    MainWindow *w = run.main();
    const int before = w->PageCount();
    w->OpenPage(dir, false, hlTavrin, true);
    QCOMPARE(w->PageCount(), before);
    w->OpenPage(unreadable, false, hlTavrin, true);
    QCOMPARE(w->PageCount(), before);
    int index = -1;
    QVERIFY(!w->PageIsOpen(unreadable, index));
    QVERIFY(prompter->messages().last().startsWith("Cannot open " + unreadable));
    QCOMPARE(w->CurrentPage, ptWelcom);
    QVERIFY(!w->ActiveEditor);
}

void tst_MainWindow::pageSwitchBindsToolsToThePage()
{
    const QString bas = env->writeFile("p/main.bas", "x\r\n");
    const QString txt = env->writeFile("p/notes.txt", "y\r\n");
    const QString pdf = env->writeFile("p/manual.pdf", "%PDF-1.4\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(bas, false, hlTavrin, true);
    EditorPage *page = w->ActiveEditor;
    QVERIFY(page);
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio - main"));  // OpenPage names the tab
    QVERIFY(w->pnlEditHeader->isVisible());
    QCOMPARE(w->StatusText(0), QString("1:0"));
    QCOMPARE(w->StatusText(1), QString("Insert"));
    QCOMPARE(w->StatusText(4), QString("No device declared"));
    QCOMPARE(fmFuseConfig->ActivePage.data(), static_cast<QWidget *>(page));
    QVERIFY(page->isAncestorOf(fmFuseConfig));
    QVERIFY(page->isAncestorOf(fmHexFileViewer));
    QVERIFY(w->actCompile->isEnabled());
    QVERIFY(w->actSaveAll->isEnabled());  // welcome + main

    w->OpenPage(pdf, false, hlTavrin, true);
    QCOMPARE(w->CurrentPage, ptPDF);
    QVERIFY(!w->ActiveEditor);
    QCOMPARE(w->tsLHTabs->count(), 4);
    QCOMPARE(w->tsLHTabs->tabText(2), QString("PDF Explorer"));
    QCOMPARE(w->tsLHTabs->currentIndex(), 2);
    QVERIFY(w->pnlPDFExpl->isVisible());
    QCOMPARE(w->lblLHHeader->fullText(), QString("PDF Explorer"));
    QVERIFY(!w->actCompile->isEnabled());
    QCOMPARE(fmPDFPage->FileName, pdf);

    // The header names the panel shown in the PDF explorer's place.
    w->OpenPage(txt, false, hlTavrin, true);
    QCOMPARE(w->tsLHTabs->count(), 3);
    QVERIFY(!w->pnlPDFExpl->isVisible());
    QVERIFY(w->pnlFileExpl->isVisible());
    QCOMPARE(w->lblLHHeader->fullText(), QString("File Explorer"));
    QVERIFY(!w->actCompile->isEnabled());
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio - notes"));

    // Back to the BASIC page by a click: the switch names it with its extension.
    w->EditorTabs->setCurrentIndex(1);
    QCOMPARE(w->ActiveEditor.data(), page);
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio - main.bas"));
    QCOMPARE(w->tsLHTabs->currentIndex(), 0);
    QCOMPARE(w->lblLHHeader->fullText(), QString("Code Explorer"));

    // No tab: nothing is current.
    w->ActCloseAllExecute();
    QCOMPARE(w->CurrentPage, ptNone);
    QVERIFY(!w->ActiveEditor);
    QVERIFY(!fmFuseConfig->ActivePage);
    // The title names the program alone, as at start: no dash with nothing after it.
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio"));
    QVERIFY(!w->pnlEditHeader->isVisible());
}

void tst_MainWindow::newPagesGetUniqueNamesInTheSourceFolder()
{
    Run run;
    MainWindow *w = run.main();
    AppPreferences prefs = IDESettings->Preferences();
    prefs.DefSourcePath = env->root() + "/sources";  // no trailing separator
    IDESettings->SetPreferences(prefs);
    w->actNewSourceExecute();
    w->actNewSourceExecute();
    w->actNewTextExecute();
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "Untitled", "Untitled1", "Untitled2"}));
    QCOMPARE(run.editor(1)->GetPageInfo().Filename, env->root() + "/sources/Untitled");
    QCOMPARE(run.editor(2)->GetPageInfo().Filename, env->root() + "/sources/Untitled1");
    QCOMPARE(run.editor(3)->GetPageInfo().Filename, QString("Untitled2"));
    QCOMPARE(int(run.editor(1)->Highlighter()), int(hlTavrin));
    QCOMPARE(int(run.editor(3)->Highlighter()), int(hlNone));
    QCOMPARE(w->ActiveEditor.data(), run.editor(3));
}

void tst_MainWindow::closeAsksAboutAChangedPage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("Yes saves and closes") << int(mbYes) << true << QByteArray("changed\r\n");
    QTest::newRow("No closes without saving") << int(mbNo) << true << QByteArray("original");
    QTest::newRow("Cancel keeps the page") << int(mbCancel) << false << QByteArray("original");
}

void tst_MainWindow::closeAsksAboutAChangedPage()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, onDisk);
    const QString file = env->writeFile("p/page.bas", "original");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(file, false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->setText("changed");
    prompter->answer(MsgButton(answer));
    w->actClose->trigger();
    QCOMPARE(prompter->messages().last(), askFor("page.bas"));
    QCOMPARE(prompter->asked.last().buttons, MsgButtons(mbYes | mbNo | mbCancel));
    QCOMPARE(run.tabs(), closed ? QStringList{"Welcome"} : (QStringList{"Welcome", "page"}));
    QCOMPARE(env->readFile(file), onDisk);
}

void tst_MainWindow::closeOfANewPageGoesThroughSaveAs()
{
    const QString existing = env->writeFile("sources/Untitled", "keep me");
    Run run;
    MainWindow *w = run.main();
    AppPreferences prefs = IDESettings->Preferences();
    prefs.DefSourcePath = env->root() + "/sources/";
    IDESettings->SetPreferences(prefs);
    w->actNewSourceExecute();
    w->ActiveEditor->AdvMemo->setText("new text");

    // Yes, then the Save As dialog cancelled: the page stays, nothing is written.
    prompter->answer(mbYes);
    QVERIFY(!w->actCloseExecute());
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "Untitled"}));
    QCOMPARE(w->ActiveEditor->AdvMemo->text(), QString("new text"));
    QCOMPARE(env->readFile(existing), QByteArray("keep me"));
    QCOMPARE(prompter->asked.last().kind, QString("save"));
    QCOMPARE(prompter->asked.last().text, QString("Save File As"));

    // Close All and shutdown go the same road: never a silent write to "Untitled".
    prompter->answer(mbYes);
    QVERIFY(!w->AllFilesAction(true));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "Untitled"}));
    QCOMPARE(env->readFile(existing), QByteArray("keep me"));

    // Save As names the page's own tab after the chosen file; the dialog offers ".bas".
    const QString chosen = env->root() + "/sources/first.bas";
    prompter->answerFile(chosen);
    w->actSaveAsExecute();
    QCOMPARE(env->readFile(chosen), QByteArray("new text\r\n"));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "first.bas"}));
    QCOMPARE(w->ActiveEditor->GetPageInfo().Filename, chosen);

    // Yes on another new page with a file chosen: saved there, then closed.
    w->actNewTextExecute();
    w->ActiveEditor->AdvMemo->setText("second");
    const QString second = env->root() + "/sources/second.txt";
    prompter->answer(mbYes);
    prompter->answerFile(second);
    QVERIFY(w->actCloseExecute());
    QCOMPARE(env->readFile(second), QByteArray("second\r\n"));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "first.bas"}));
}

void tst_MainWindow::closeActsOnTheSelectedTabsPage()
{
    const QString a = env->writeFile("p/a.bas", "a");
    const QString b = env->writeFile("p/b.bas", "b");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(a, false, hlTavrin, true);
    w->OpenPage(b, false, hlTavrin, true);
    run.editor(1)->AdvMemo->setText("a changed");
    // The tab pop-up selects tab "a" without switching: b stays the active page.
    const QPoint onA = w->EditorTabs->tabRect(1).center();
    w->puTabsPopup(onA);
    w->puTabs->hide();
    QCOMPARE(w->EditorTabs->currentIndex(), 1);
    QCOMPARE(w->ActiveEditor.data(), run.editor(2));
    prompter->answer(mbYes);
    QVERIFY(w->actCloseExecute());
    QCOMPARE(prompter->messages().last(), askFor("a.bas"));
    QCOMPARE(env->readFile(a), QByteArray("a changed\r\n"));
    QCOMPARE(env->readFile(b), QByteArray("b"));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "b"}));
}

void tst_MainWindow::closeAllStopsAtCancel()
{
    Run run;
    MainWindow *w = run.main();
    QStringList files;
    for (const char *name : {"a", "b", "c"}) {
        files << env->writeFile(QString("p/%1.bas").arg(name), name);
        w->OpenPage(files.last(), false, hlTavrin, true);
        w->ActiveEditor->AdvMemo->setText(QString(name) + "*");
    }
    prompter->answer(mbNo);      // c
    prompter->answer(mbCancel);  // b
    QVERIFY(!w->AllFilesAction(true));
    QCOMPARE(prompter->messages().mid(1), (QStringList{askFor("c.bas"), askFor("b.bas")}));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
    // The switch ran: the active page is an open one.
    QVERIFY(w->ActiveEditor);
    QVERIFY(w->ActiveEditor.data() == run.editor(1) || w->ActiveEditor.data() == run.editor(2));

    // Save All asks about every changed page and closes none.
    prompter->answer(mbYes);
    prompter->answer(mbYes);
    w->actSaveAllExecute();
    QCOMPARE(env->readFile(files[0]), QByteArray("a*\r\n"));
    QCOMPARE(env->readFile(files[1]), QByteArray("b*\r\n"));
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
}

void tst_MainWindow::closeAllOtherPages()
{
    Run run;
    MainWindow *w = run.main();
    for (const char *name : {"a", "b", "c"}) {
        w->OpenPage(env->writeFile(QString("p/%1.bas").arg(name), name), false, hlTavrin, true);
        w->ActiveEditor->AdvMemo->setText("changed");
    }
    w->EditorTabs->setCurrentIndex(2);  // b
    prompter->answer(mbNo);
    prompter->answer(mbNo);
    w->Closeallotherpages1Click();
    QCOMPARE(prompter->messages().mid(1), (QStringList{askFor("c.bas"), askFor("a.bas")}));
    QCOMPARE(run.tabs(), QStringList{"b"});

    // Cancel ends the command; what was closed stays closed.
    w->OpenPage(env->writeFile("p/d.bas", "d"), false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->setText("changed");
    w->EditorTabs->setCurrentIndex(0);
    prompter->answer(mbCancel);
    w->Closeallotherpages1Click();
    QCOMPARE(run.tabs(), (QStringList{"b", "d"}));
}

void tst_MainWindow::closeAllFreesPagesHoldingTheSharedForms()
{
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("p/one.bas", "1"), false, hlTavrin, true);
    w->OpenPage(env->writeFile("p/two.bas", "2"), false, hlTavrin, true);
    QVERIFY(w->ActiveEditor->isAncestorOf(fmFuseConfig));
    QPointer<EditorPage> freed = w->ActiveEditor.data();
    w->ActCloseAllExecute();
    QVERIFY(!freed);
    // Freed pages were closed first: their metadata files are written.
    QVERIFY(QFile::exists(env->root() + "/p/one.mta"));
    QVERIFY(QFile::exists(env->root() + "/p/two.mta"));
    QVERIFY(fmFuseConfig);
    QVERIFY(fmHexFileViewer);
    QVERIFY(!fmFuseConfig->ActivePage);
    QCOMPARE(w->PageCount(), 0);
    // They can be placed again.
    w->OpenPage(env->writeFile("p/three.bas", "3"), false, hlTavrin, true);
    QVERIFY(w->ActiveEditor->isAncestorOf(fmFuseConfig));
}

void tst_MainWindow::shutdownWritesSettingsAndReopenList()
{
    const QString a = env->writeFile("p/a.bas", "a");
    const QString n = env->writeFile("p/n.txt", "n");
    {
        Run run;
        MainWindow *w = run.main();
        w->OpenPage(a, false, hlTavrin, true);
        w->actNewSourceExecute();  // a new page never saved is left out
        w->OpenPage(env->writeFile("p/m.pdf", "%PDF"), false, hlTavrin, true);
        w->OpenPage(n, false, hlTavrin, true);
        prompter->answer(mbNo);  // the new page
        QVERIFY(run.close());
    }
    RegistryStore::resetInstance();
    RegistryStore &store = RegistryStore::instance();
    const QString items = Settings::OwnTree + "\\FileItems";
    QCOMPARE(store.readString(items, "F0").value_or(QString()), a);
    QCOMPARE(store.readString(items, "F1").value_or(QString()), n);
    QVERIFY(!store.valueExists(items, "F2"));
    QCOMPARE(store.readString(items, "LastFile").value_or(QString()), n);
    QVERIFY(store.valueExists(Settings::OwnTree + "\\MainWindow", "AppWidth"));
    RegistryStore::resetInstance();
}

void tst_MainWindow::shutdownCancelWritesNothing()
{
    const QString a = env->writeFile("p/a.bas", "a");
    {
        Run first;
        QVERIFY(first.close());
    }
    const QByteArray before = env->readFile(regFile(*env));
    QVERIFY(!before.isEmpty());
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(a, false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->setText("changed");
    prompter->answer(mbCancel);
    QVERIFY(!run.close());
    QVERIFY(w->isVisible());
    QCOMPARE(env->readFile(regFile(*env)), before);
    QCOMPARE(env->readFile(a), QByteArray("a"));
}

void tst_MainWindow::shutdownRefusedWhileAToolRuns()
{
    {
        Run first;
        QVERIFY(first.close());
    }
    const QByteArray before = env->readFile(regFile(*env));
    Run run;
    ShellState.ExtAppActive = true;
    ShellState.AppName = "/opt/T/QMX/Zarcomp";
    const bool closed = run.close();
    ShellState = ShellStateCounter();
    QVERIFY(!closed);
    QCOMPARE(prompter->messages().last(),
             QString("Waiting for /opt/T/QMX/Zarcomp to complete\rEnd it and close Tavrin Studio?"));
    QCOMPARE(prompter->asked.last().buttons, MsgButtons(mbYes | mbNo));  // not answered Yes: stays open
    QCOMPARE(env->readFile(regFile(*env)), before);
}

void tst_MainWindow::aSettingsSaveThatFailsSaysWhy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk (past the file size limit)") << "full" << "File too large";
    QTest::newRow("a read-only folder") << "read-only folder" << "Permission denied";
    QTest::newRow("an immutable folder") << "immutable folder" << "Operation not permitted";
}

// The settings written at shutdown cannot be: the message gives the system's reason, never a
// lock held by another program when none is.
void tst_MainWindow::aSettingsSaveThatFailsSaysWhy()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    {
        Run first;
        QVERIFY(first.close());
    }
    const QByteArray before = env->readFile(regFile(*env));
    Run run;
    run.main()->resize(run.main()->size() + QSize(10, 10));  // something to save
    std::optional<FileSizeLimit> full;
    std::optional<NoTemporaryFileBeside> closed;
    if (how == "full") {
        full.emplace(8);
    } else {
        closed.emplace(regFile(*env), how);
        if (!closed->holds)
            QSKIP("this user can make files in such a folder");
    }
    QVERIFY(run.close());
    full.reset();
    closed.reset();
    QCOMPARE(prompter->messages().size(), 2);  // the first start's, then this one
    const QString message = prompter->messages().last();
    QVERIFY2(message.startsWith("The settings could not be saved to " + regFile(*env)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(!message.contains("locked"), qPrintable(message));
    QCOMPARE(env->readFile(regFile(*env)), before);
}

// Another program damages the settings file while the IDE runs. The save at shutdown keeps the
// damaged file aside, says so as it happens, and writes every setting of the session; the next
// start reads them, with nothing to say.
void tst_MainWindow::aSettingsFileDamagedWhileRunningIsKeptAndTheSettingsWritten()
{
    {
        Run first;
        QVERIFY(first.close());
    }
    const QString page = env->writeFile("p/kept.bas", "x = 1\r\n");
    const QByteArray damaged("WINE REGISTRY Version 2\n\n[A]\n\"X\"=dword:zz\n");
    {
        Run run;
        run.main()->OpenPage(page, false, hlTavrin, true);
        env->writeFile(regFile(*env), damaged);
        prompter->asked.clear();
        QVERIFY(run.close());
    }
    const QDir folder(QFileInfo(regFile(*env)).path());
    const QStringList aside = folder.entryList({"user.reg.bad-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(env->readFile(folder.filePath(aside[0])), damaged);
    QCOMPARE(prompter->messages().size(), 1);
    const QString message = prompter->messages()[0];
    QVERIFY2(message.contains(QDir::toNativeSeparators(folder.filePath(aside[0]))), qPrintable(message));
    QVERIFY2(message.contains("the settings were written"), qPrintable(message));
    QVERIFY2(!message.contains("starts with its default settings"), qPrintable(message));

    prompter->asked.clear();
    Run next;
    QCOMPARE(prompter->messages(), QStringList());
    QCOMPARE(next.tabs(), (QStringList{"Welcome", "kept"}));
}

// Add Custom, Update, a click on the highlighted new entry and OK make it the default: the
// toolbar selects it and Program runs it. Added and renamed entries reach the toolbar at once.
void tst_MainWindow::theHighlightedProgrammerIsTheOneProgramRuns()
{
    ProgrammerRun p(*env);
    OptionsDialog *o = p.options();
    const QString recorder = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
    p.addCustom("Recorder", recorder, "$long-hex-filename$");
    QCOMPARE(o->lbAvailableProgrammers->currentRow(), 1);
    p.clickRow(o->lbAvailableProgrammers, 1);  // the highlighted entry
    QTest::mouseClick(o->btnOK, Qt::LeftButton);
    QCOMPARE(p.main()->cmbCurrentProg->currentIndex(), 1);

    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    p.addCustom("/bin/echo", "/bin/echo", "$long-hex-filename$");
    QCOMPARE(p.selectorItems(), (QStringList{"<none>", "Recorder", "/bin/echo"}));  // before any Apply
    QCOMPARE(p.main()->cmbCurrentProg->currentIndex(), 1);                         // the default stays
    p.clickRow(o->lbAvailableProgrammers, 2);
    QTest::mouseClick(o->btnOK, Qt::LeftButton);
    QCOMPARE(p.main()->cmbCurrentProg->currentIndex(), 2);
    QCOMPARE(IDESettings->Preferences().DefaultProgrammer, 2);

    p.program();
    QCOMPARE(p.output(), (QStringList{programming("/bin/echo"), p.hex, R"(<FONT Color="clNavy">Ready<FONT Color="clBlack">)"}));

    // A rename shows in the toolbar at once; its selection stays on the default.
    o->show();
    QVERIFY(QTest::qWaitForWindowExposed(o));
    p.clickRow(o->lbAvailableProgrammers, 1);
    o->edProgName->setText("Recorder 2");
    QTest::mouseClick(o->btnUpdateProg, Qt::LeftButton);
    QCOMPARE(p.selectorItems(), (QStringList{"<none>", "Recorder 2", "/bin/echo"}));
    QCOMPARE(p.main()->cmbCurrentProg->currentIndex(), 2);
}

// Whatever changes the selection (the toolbar, Apply), the details show the selected entry, so
// Update can write only that one, and never a pre-configured tool.
void tst_MainWindow::programmerDetailsFollowTheSelection()
{
    ProgrammerRun p(*env);
    OptionsDialog *o = p.options();
    const QString recorder = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
    prompter->answerFile(recorder);  // the pre-configured tool is located
    p.clickRow(o->lbProgrammers, 0);
    QTest::mouseClick(o->btnAddPreconfig, Qt::LeftButton);
    p.addCustom("Mine", recorder, "-m");
    QTest::mouseClick(o->btnApply, Qt::LeftButton);
    p.main()->cmbCurrentProg->setCurrentIndex(2);
    QCOMPARE(o->edProgName->text(), QString("Mine"));
    QVERIFY(o->edProgName->isEnabled());

    // The toolbar chooses the pre-configured tool: the dialog shows it, not to be edited.
    p.main()->cmbCurrentProg->setCurrentIndex(1);
    QCOMPARE(o->lbAvailableProgrammers->currentRow(), 1);
    QCOMPARE(o->edProgName->text(), QString("PICkit 3 Programmer"));
    QVERIFY(!o->edProgName->isEnabled());
    QVERIFY(!o->btnUpdateProg->isEnabled());
    o->edProgName->setText("Mine");
    o->btnUpdateProgClick();
    QCOMPARE(IDESettings->AvailableProgrammers().GetProgrammerInfo(0).DisplayName, QString("PICkit 3 Programmer"));

    // An addition shows its details; Apply then selects the programmer still chosen, with its
    // details.
    p.addCustom("Third", recorder, "-t");
    QCOMPARE(o->lbAvailableProgrammers->currentRow(), 3);
    QCOMPARE(o->edProgName->text(), QString("Third"));
    QTest::mouseClick(o->btnApply, Qt::LeftButton);
    QCOMPARE(o->lbAvailableProgrammers->currentRow(), 1);
    QCOMPARE(o->edProgName->text(), p.selectedName());
    QCOMPARE(p.main()->cmbCurrentProg->currentIndex(), 1);
    QCOMPARE(p.main()->cmbCurrentProg->currentText(), QString("PICkit 3 Programmer"));
}

void tst_MainWindow::removingProgrammersKeepsTheChosenOne_data()
{
    QTest::addColumn<QStringList>("removed");  // removed in turn with ">"
    QTest::addColumn<QString>("closedWith");   // the button that ends the dialog afterwards
    QTest::addColumn<QString>("chosen");       // the toolbar's programmer then and after a restart
    QTest::addColumn<QStringList>("left");
    const QList<std::tuple<const char *, QStringList, const char *, QStringList>> removals{
        {"one above it", {"A"}, "Ghost", {"<none>", "B", "Ghost", "C", "D"}},
        {"both above it", {"B", "A"}, "Ghost", {"<none>", "Ghost", "C", "D"}},
        {"one below it", {"C"}, "Ghost", {"<none>", "A", "B", "Ghost", "D"}},
        {"the last one, below another", {"D"}, "Ghost", {"<none>", "A", "B", "Ghost", "C"}},
        {"the chosen one", {"Ghost"}, "<none>", {"<none>", "A", "B", "C", "D"}},
    };
    for (const char *button : {"Cancel", "OK", "Apply"})
        for (const auto &[name, removed, chosen, left] : removals)
            QTest::addRow("%s, %s", name, button) << removed << QString(button) << QString(chosen) << left;
}

// "Ghost" is made the default with OK; in the dialog shown again entries are clicked and removed
// with ">", and the dialog is ended with Cancel, OK, or Apply and then Cancel. The removals stay;
// the programmer the toolbar runs, the one the dialog shows chosen and the one a restart selects
// stay "Ghost", or none once it is removed: a click that highlights an entry to remove it does
// not choose it, nor does its removal choose the entry above.
void tst_MainWindow::removingProgrammersKeepsTheChosenOne()
{
    QFETCH(QStringList, removed);
    QFETCH(QString, closedWith);
    QFETCH(QString, chosen);
    QFETCH(QStringList, left);
    {
        ProgrammerRun p(*env);
        const QString recorder = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
        for (const char *name : {"A", "B", "Ghost", "C", "D"})
            p.addCustom(name, recorder, "$long-hex-filename$");
        p.clickRow(p.options()->lbAvailableProgrammers, 3);
        p.choose(3);
        QCOMPARE(p.main()->cmbCurrentProg->currentText(), QString("Ghost"));

        OptionsDialog *o = p.options();
        o->show();
        QVERIFY(QTest::qWaitForWindowExposed(o));
        for (const QString &name : removed) {
            p.clickRow(o->lbAvailableProgrammers, p.selectorItems().indexOf(name));
            QTest::mouseClick(o->btnRemoveProgrammer, Qt::LeftButton);
            QCOMPARE(p.main()->cmbCurrentProg->currentText(), chosen);  // the toolbar never runs another
            QCOMPARE(o->lbAvailableProgrammers->currentItem()->text(), chosen);
        }
        if (closedWith == "Apply")
            QTest::mouseClick(o->btnApply, Qt::LeftButton);
        QTest::mouseClick(closedWith == "OK" ? o->btnOK : o->btnCancel, Qt::LeftButton);

        QCOMPARE(p.selectorItems(), left);
        QCOMPARE(p.main()->cmbCurrentProg->currentText(), chosen);
        QCOMPARE(p.main()->actProgram->isEnabled(), chosen != "<none>");
        o->show();
        QVERIFY(QTest::qWaitForWindowExposed(o));
        QCOMPARE(o->lbAvailableProgrammers->currentItem()->text(), chosen);
        QTest::mouseClick(o->btnCancel, Qt::LeftButton);
        QVERIFY(p.run->close());
    }
    Run restarted;
    QCOMPARE(restarted.main()->cmbCurrentProg->currentText(), chosen);
    QCOMPARE(restarted.main()->fmOptions->lbAvailableProgrammers->currentItem()->text(), chosen);
}

void tst_MainWindow::addingProgrammersKeepsTheChosenOne_data()
{
    QTest::addColumn<QStringList>("added");   // added in turn: "Add Custom" ... "Update", or "<"
    QTest::addColumn<QString>("closedWith");  // the key or button that ends the dialog afterwards
    const QList<std::pair<QString, QStringList>> additions{
        {"a custom one", {"Add Custom"}},
        {"a pre-configured one", {"<"}},
        {"two custom ones", {"Add Custom", "Add Custom"}},
        {"a custom and a pre-configured one", {"Add Custom", "<"}},
    };
    for (const QString closer : {"OK", "Apply", "Cancel", "Escape"})
        for (const auto &[name, added] : additions)
            QTest::newRow(qPrintable(name + ", " + closer)) << added << closer;
}

// "Wide" is made the default with a click and OK. In the dialog shown again programmers are
// added, each highlighted with its details as it comes, and the dialog is ended with OK, Apply
// and then Cancel, Cancel or Escape. The additions stay; the programmer the toolbar shows and
// Program runs, the one the dialog shows chosen when shown again and the one a restart selects
// stay "Wide": adding a programmer does not choose it.
void tst_MainWindow::addingProgrammersKeepsTheChosenOne()
{
    QFETCH(QStringList, added);
    QFETCH(QString, closedWith);
    const QString recorder = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
    const QString wide = "Wide";
    QStringList items{"<none>", wide};
    {
        ProgrammerRun p(*env);
        OptionsDialog *o = p.options();
        p.addCustom(wide, recorder, "$long-hex-filename$");
        p.clickRow(o->lbAvailableProgrammers, 1);
        QTest::mouseClick(o->btnOK, Qt::LeftButton);
        QCOMPARE(p.main()->cmbCurrentProg->currentText(), wide);

        o->show();
        QVERIFY(QTest::qWaitForWindowExposed(o));
        for (const QString &how : added) {
            if (how == "<") {
                prompter->answerFile(recorder);  // the pre-configured tool is located
                p.clickRow(o->lbProgrammers, 0);
                QTest::mouseClick(o->btnAddPreconfig, Qt::LeftButton);
                items << "PICkit 3 Programmer";
            } else {
                items << QString("Added %1").arg(items.size() - 1);
                p.addCustom(items.last(), "/bin/echo", "$long-hex-filename$");
            }
            QCOMPARE(o->lbAvailableProgrammers->currentItem()->text(), items.last());
            QCOMPARE(o->edProgName->text(), items.last());
            QCOMPARE(p.selectorItems(), items);
            QCOMPARE(p.main()->cmbCurrentProg->currentText(), wide);
        }
        if (closedWith == "Apply")
            QTest::mouseClick(o->btnApply, Qt::LeftButton);
        if (closedWith == "Escape")
            QTest::keyClick(o, Qt::Key_Escape);
        else
            QTest::mouseClick(closedWith == "OK" ? o->btnOK : o->btnCancel, Qt::LeftButton);
        QVERIFY(!o->isVisible());

        QCOMPARE(p.selectorItems(), items);
        QCOMPARE(p.main()->cmbCurrentProg->currentText(), wide);
        QCOMPARE(IDESettings->Preferences().DefaultProgrammer, 1);
        p.program();
        QCOMPARE(p.output().value(0), programming(wide));
        // Shown again, the dialog shows "Wide" chosen, and OK keeps it.
        o->show();
        QVERIFY(QTest::qWaitForWindowExposed(o));
        QCOMPARE(o->lbAvailableProgrammers->currentItem()->text(), wide);
        QCOMPARE(o->edProgName->text(), wide);
        QTest::mouseClick(o->btnOK, Qt::LeftButton);
        QCOMPARE(p.main()->cmbCurrentProg->currentText(), wide);
        QVERIFY(p.run->close());
    }
    Run restarted;
    QCOMPARE(restarted.main()->cmbCurrentProg->currentText(), wide);
    QCOMPARE(restarted.main()->fmOptions->lbAvailableProgrammers->currentItem()->text(), wide);
    QCOMPARE(restarted.main()->cmbCurrentProg->count(), items.size());
}

void tst_MainWindow::aBuildCommandDoesNotStartWhileAnotherRuns_data()
{
    QTest::addColumn<QString>("first");   // the command that runs: "Program" or "Compile"
    QTest::addColumn<QString>("second");  // what the user does 0.3 s later
    QTest::addColumn<QString>("refused");
    const QString programmer = "the programmer Slow is still running";
    const QString compiler = "the compiler is still running";
    QTest::newRow("Program clicked twice") << "Program" << "Program" << "Program not started: " + programmer;
    QTest::newRow("Compile while programming") << "Program" << "Compile" << "Compile not started: " + programmer;
    QTest::newRow("Compile and Program while programming")
        << "Program" << "Compile and Program" << "Compile and Program not started: " + programmer;
    QTest::newRow("F9 while compiling") << "Compile" << "F9" << "Compile not started: " + compiler;
    QTest::newRow("Program while compiling") << "Compile" << "Program" << "Program not started: " + compiler;
    QTest::newRow("Compile and Increment Build while compiling")
        << "Compile" << "Compile and Increment Build" << "Compile and Increment Build not started: " + compiler;
}

// A compile or a programming runs while the window stays live: a second one started meanwhile
// would drive one device twice, or compile twice at once. It is not started, and the output list
// says so in a plain line; the first runs to its end, alone.
void tst_MainWindow::aBuildCommandDoesNotStartWhileAnotherRuns()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refused);
    const QString programmerLog = env->root() + "/programmer.log", compilerLog = env->root() + "/compiler.log";
    qputenv("STANDIN_PROG_LOG", QFile::encodeName(programmerLog));
    qputenv("STANDIN_LOG", QFile::encodeName(compilerLog));
    qputenv("STANDIN_SLEEP", "1");
    const auto unset = qScopeGuard([] {
        for (const char *name : {"STANDIN_PROG_LOG", "STANDIN_LOG", "STANDIN_SLEEP"})
            qunsetenv(name);
    });
    ProgrammerRun p(*env);
    p.addCustom("Slow", TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh", "$long-hex-filename$");
    p.choose(1);
    MainWindow *w = p.main();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->ActiveEditor->AdvMemo->setFocus();
    const int build = w->ActiveEditor->GetPageInfo().VersionBuild;
    const QMap<QString, QAction *> commands{{"Program", w->actProgram},
                                            {"Compile", w->actCompile},
                                            {"Compile and Program", w->actCompAndProg},
                                            {"Compile and Increment Build", w->actCompileIncVer}};
    QTimer::singleShot(300, w, [&] {
        if (second == "F9")
            QTest::keyClick(w->ActiveEditor->AdvMemo, Qt::Key_F9);
        else
            QTest::mouseClick(w->tbCompile->widgetForAction(commands[second]), Qt::LeftButton);
    });
    w->fmMessages->Clear();
    QTest::mouseClick(w->tbCompile->widgetForAction(commands[first]), Qt::LeftButton);

    const QStringList output = p.output();
    QCOMPARE(output.count(refused), 1);
    const int runs = int(env->readFile(first == "Program" ? programmerLog : compilerLog).count("argc="));
    QCOMPARE(runs, 1);
    QVERIFY(!QFile::exists(first == "Program" ? compilerLog : programmerLog));
    if (first == "Program")
        QCOMPARE(output.count(R"(<FONT Color="clNavy">Ready<FONT Color="clBlack">)"), 1);
    QCOMPARE(w->ActiveEditor->GetPageInfo().VersionBuild, build);  // nothing incremented
    QVERIFY(!ShellState.ExtAppActive);
}

// Compile is asked for while the programmer runs; once that request has come and gone, closing
// the window is refused for the programmer, which still runs, and names it.
void tst_MainWindow::theCloseNamesTheToolStillRunning()
{
    qputenv("STANDIN_SLEEP", "1");
    const auto unset = qScopeGuard([] { qunsetenv("STANDIN_SLEEP"); });
    ProgrammerRun p(*env);
    const QString tool = TestEnvironment::fixtureCompiler() + "/Programmers/record-args.sh";
    p.addCustom("Slow", tool, "$long-hex-filename$");
    p.choose(1);
    MainWindow *w = p.main();
    bool closed = true;
    QTimer::singleShot(200, w, [&] {
        qunsetenv("STANDIN_SLEEP");  // a compile, were it run, would end at once
        w->actCompile->trigger();
        QTimer::singleShot(300, w, [&] {
            prompter->answer(mbNo);
            closed = w->close();
        });
    });
    p.program();
    QVERIFY(!closed);
    QCOMPARE(prompter->messages().last(), "Waiting for " + tool + " to complete\rEnd it and close Tavrin Studio?");
    QVERIFY(w->isVisible());
}

void tst_MainWindow::aFailingProgrammerShowsItsExitCodeAndOutput()
{
    ProgrammerRun p(*env);
    const QString failing = tool(*env, "bin/failing",
                                 "echo \"Connecting to $1\"\nseq 1 30\necho 'Target device not found' >&2\nexit 3\n");
    p.addCustom("Failing", failing, "$target-device$");
    p.choose(1);

    p.program();
    QStringList expected{programming("Failing"), "Connecting to 18F4550"};
    for (int i = 1; i <= 30; ++i)
        expected << QString::number(i);
    expected << "Target device not found"
             << R"(<FONT Color="clRed">Programming failed with exit code 3<FONT Color="clBlack">)";
    QCOMPARE(p.output(), expected);
    const TMessageLines lines = p.main()->fmMessages->Lines();
    QVERIFY(lines[1].plain && lines[32].plain);  // the tool's words, never mark-up
    // However long the tool's output, its outcome is in view.
    QListWidget *list = p.main()->fmMessages->lbMessages;
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(list->count() - 1))));
}

// A tool's lines that arrive together go into the output list in one insertion with one
// scroll, so the list's work does not grow with every line already in it.
void tst_MainWindow::linesAToolPrintsTogetherAreAddedAndScrolledTogether()
{
    ProgrammerRun p(*env);
    p.addCustom("Printing", tool(*env, "bin/printing", "seq 1 800\n"), "");  // one write
    p.choose(1);
    QListWidget *list = p.main()->fmMessages->lbMessages;
    p.main()->fmMessages->Clear();
    QSignalSpy insertions(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy scrolls(list->verticalScrollBar(), &QScrollBar::valueChanged);

    p.main()->actProgram->trigger();

    QCOMPARE(list->count(), 802);
    QCOMPARE(list->item(800)->text(), QString("800"));
    // "Programming", the tool's 800 lines, "Ready".
    QCOMPARE(insertions.count(), 3);
    QCOMPARE(insertions[1].at(1).toInt(), 1);
    QCOMPARE(insertions[1].at(2).toInt(), 800);
    QVERIFY2(scrolls.count() <= 2, qPrintable(QString::number(scrolls.count())));
    QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(801))));
}

// The list scrolls sideways to the end of a tool's line wider than itself, and the tool's outcome
// stays in view above that scroll bar, which comes with the tool's last line. Short lines leave
// nothing to scroll to.
void tst_MainWindow::aLineWiderThanTheOutputListCanBeReadToItsEnd()
{
    ProgrammerRun p(*env);
    const QByteArray wide = "Verifying " + QByteArray(150, '.') + " the end of the long line";
    p.addCustom("Wordy", tool(*env, "bin/wordy", "seq 1 10\necho '" + wide + "'\n"), "");
    p.choose(1);
    p.program();
    QListWidget *list = p.main()->fmMessages->lbMessages;
    QApplication::processEvents();
    QCOMPARE(list->item(11)->text(), QString::fromLatin1(wide));  // the tool's last line
    QScrollBar *sideways = list->horizontalScrollBar();
    QVERIFY(sideways->isVisible());
    const int needed = list->fontMetrics().horizontalAdvance(QString::fromLatin1(wide));
    QVERIFY2(sideways->maximum() + list->viewport()->width() >= needed,
             qPrintable(QString("%1 + %2 px for %3").arg(sideways->maximum()).arg(list->viewport()->width()).arg(needed)));
    QCOMPARE(list->item(list->count() - 1)->text(), QString("Ready"));
    // Every entry is as wide as the widest; the last one stands whole above the scroll bar.
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    QVERIFY2(last.top() >= 0 && last.bottom() <= list->viewport()->rect().bottom(),
             qPrintable(QString("%1 to %2 in %3").arg(last.top()).arg(last.bottom()).arg(list->viewport()->height())));

    MessagesPane *messages = p.main()->fmMessages;
    messages->Clear();
    messages->AddLines({MessageLine::literal("one"), MessageLine::literal("two")});
    QApplication::processEvents();
    QVERIFY(!sideways->isVisible());
}

namespace {

// Drags a scroll bar's handle to the bar's far end with the mouse, as a user does to read a long
// line to its end.
void dragToTheEnd(QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(bar, QPoint(bar->width() - 1, handle.center().y()));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() - 1, handle.center().y()));
}

// The right-most column of the viewport's pixels, over the item's row, that is not the list's
// background: where the item's drawn text ends.
int inkEnd(QListWidget *list, QListWidgetItem *item)
{
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(item).intersected(list->viewport()->rect());
    const QRgb background = image.pixel(image.width() - 1, row.top());
    for (int x = row.right(); x >= 0; --x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

}  // namespace

void tst_MainWindow::theNextRunIsShownFromTheLinesStart_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("last");  // the run's last line
    const QString ready = R"(<FONT Color="clNavy">Ready<FONT Color="clBlack">)";
    QTest::newRow("Program") << "Program" << ready;
    QTest::newRow("Program, scrolled by the keyboard") << "Program, End key" << ready;
    QTest::newRow("Program twice") << "Program twice" << ready;
    QTest::newRow("Compile and Program") << "Compile and Program" << ready;
    QTest::newRow("a failing Program") << "failing" << R"(<FONT Color="clRed">Programming failed with exit code 3<FONT Color="clBlack">)";
    QTest::newRow("Compile") << "Compile" << QString();
}

// The user scrolled sideways to read a tool's long line to its end; the next run's lines, short
// ones mostly, are shown from their start: the "Programming" line, the tool's lines, the outcome.
void tst_MainWindow::theNextRunIsShownFromTheLinesStart()
{
    QFETCH(QString, command);
    QFETCH(QString, last);
    ProgrammerRun p(*env);
    const QByteArray wide = "Verifying " + QByteArray(280, '.') + " the end of the long line";
    p.addCustom("Wordy", tool(*env, "bin/wordy", "echo 'Connecting'\necho '" + wide + "'\necho 'Erasing'\n"
                              + (command == "failing" ? "exit 3\n" : "")), "");
    p.choose(1);
    MainWindow *w = p.main();
    QListWidget *list = w->fmMessages->lbMessages;
    QScrollBar *sideways = list->horizontalScrollBar();
    const auto scrollRight = [&] {
        QApplication::processEvents();
        QVERIFY(sideways->isVisible() && sideways->maximum() > 0);
        if (command.endsWith("End key"))
            QTest::keyClick(sideways, Qt::Key_End);
        else
            dragToTheEnd(sideways);
        QCOMPARE(sideways->value(), sideways->maximum());
        QVERIFY(list->visualItemRect(list->item(0)).left() < 0);
    };
    p.program();
    scrollRight();
    if (command == "Program twice") {
        w->actProgram->trigger();
        scrollRight();
    }

    const int before = list->count();
    const QMap<QString, QAction *> commands{
        {"Compile", w->actCompile}, {"Compile and Program", w->actCompAndProg}, {"Program", w->actProgram}};
    QTest::mouseClick(w->tbCompile->widgetForAction(commands.value(command, w->actProgram)), Qt::LeftButton);
    QApplication::processEvents();
    if (!last.isEmpty())
        QCOMPARE(p.output().last(), last);
    const bool clears = command.startsWith("Compile");  // a compile empties the list first
    QVERIFY(clears ? p.output().first().contains("Saving") : list->count() > before);
    QCOMPARE(sideways->value(), sideways->minimum());
    // The new lines stand at the list's left edge, the outcome in view.
    for (int row = clears ? 0 : before; row < list->count(); ++row)
        QCOMPARE(list->visualItemRect(list->item(row)).left(), 0);
    const QRect outcome = list->visualItemRect(list->item(list->count() - 1));
    QVERIFY(list->viewport()->rect().contains(outcome.topLeft()) && outcome.bottom() <= list->viewport()->rect().bottom());
    QVERIFY(inkEnd(list, list->item(list->count() - 1)) > 0);  // its text drawn where it can be read
}

void tst_MainWindow::theSidewaysRangeEndsAtTheLongestLinesEnd_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("testFont");  // else the window's own font
    for (int letters : {3000, 12000}) {
        QTest::addRow("%d letters, the test font", letters) << letters << true;
        QTest::addRow("%d letters, the window's font", letters) << letters << false;
    }
}

// The sideways range ends where the longest line's drawing ends: no blank beyond it, no letter
// cut. Letters have fractional widths and pairs of them are kerned; the line is measured so.
void tst_MainWindow::theSidewaysRangeEndsAtTheLongestLinesEnd()
{
    QFETCH(int, letters);
    QFETCH(bool, testFont);
    ProgrammerRun p(*env);
    QString line;
    while (line.size() < letters)
        line += "Verifying block 0x1F2E at AVAWAY; To Tyre, \"quoted\" [7/8] ";
    line.truncate(letters - 3);
    line += "END";
    p.addCustom("Wordy", tool(*env, "bin/wordy", "echo 'Connecting'\necho '" + line.toLatin1() + "'\n"), "");
    p.choose(1);
    QListWidget *list = p.main()->fmMessages->lbMessages;
    if (testFont)
        list->setFont(TestFont::font(9));  // letters 7.1875 px wide
    p.program();
    QApplication::processEvents();
    QCOMPARE(list->item(2)->text(), line);

    QScrollBar *sideways = list->horizontalScrollBar();
    // The line as the list draws it: one document margin on its left.
    const qreal drawn = 1 + QFontMetricsF(list->font()).horizontalAdvance(line);
    const int rangeEnd = sideways->maximum() + list->viewport()->width();
    QVERIFY2(rangeEnd >= drawn && rangeEnd <= drawn + 4,
             qPrintable(QString("the range ends at %1 px, the line at %2 px").arg(rangeEnd).arg(drawn)));

    dragToTheEnd(sideways);
    QCOMPARE(sideways->value(), sideways->maximum());
    QApplication::processEvents();
    const int gap = list->viewport()->width() - 1 - inkEnd(list, list->item(2));
    QVERIFY2(gap >= 1 && gap <= 6, qPrintable(QString("%1 px of blank after the line's end").arg(gap)));
}

void tst_MainWindow::messagesNamingDriveCJumpThroughALinkedWinePrefix_data()
{
    QTest::addColumn<QString>("linked");  // what reaches the Wine prefix through a symbolic link
    QTest::newRow("WINEPREFIX") << "WINEPREFIX";
    QTest::newRow("HOME, with the prefix in it") << "HOME";
}

// A compiler run through Wine names files on drive C:, which is reached through the prefix's own
// links; the page was opened through the user's link to the prefix. The message still names the
// page's file, so the double-click jumps in that page.
void tst_MainWindow::messagesNamingDriveCJumpThroughALinkedWinePrefix()
{
    QFETCH(QString, linked);
    QString prefix;
    if (linked == "WINEPREFIX") {
        QVERIFY(QFile::link(env->winePrefix(), env->root() + "/wine-link"));
        qputenv("WINEPREFIX", QFile::encodeName(env->root() + "/wine-link"));
        prefix = env->root() + "/wine-link";
    } else {
        QVERIFY(QFile::link(env->home(), env->root() + "/home-link"));
        qputenv("HOME", QFile::encodeName(env->root() + "/home-link"));
        qunsetenv("WINEPREFIX");
        prefix = env->root() + "/home-link/.wine";
    }
    QDir().mkpath(prefix + "/dosdevices");
    QVERIFY(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    const QString source = env->writeFile(prefix + "/drive_c/Proj/p.bas", "a = 1\r\nb = 2\r\nc = 3\r\n");
    env->writeFile(prefix + "/drive_c/Proj/p.pbe",
                   "ERRORS: 1\r\nError Line [3] Syntax error\tin file [C:\\PROJ\\P.BAS]\r\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(source, false, hlTavrin, true);  // its last result shows
    EditorPage *page = w->ActiveEditor;
    QCOMPARE(w->fmMessages->Texts().size(), 2);

    w->fmMessages->lbMessages->setCurrentRow(1);
    w->fmMessages->lbMessagesDblClick();

    QCOMPARE(run.tabs().size(), 2);  // the welcome page and this one: no second page for the file
    QCOMPARE(w->ActiveEditor.data(), page);
    QCOMPARE(page->FileName(), source);
    QCOMPARE(page->AdvMemo->ActiveLine(), 2);
    QCOMPARE(page->AdvMemo->BreakLines(), QList<int>{2});
}

// The close refused while a tool runs offers to end it; ended, the IDE closes.
void tst_MainWindow::closeOffersToEndAHangingProgrammer()
{
    ProgrammerRun p(*env);
    p.addCustom("Hanging", tool(*env, "bin/hanging", "echo started\nsleep 30\necho finished\n"), "");
    p.choose(1);
    bool closedAtOnce = true;
    QTimer::singleShot(300, p.main(), [&] {
        prompter->answer(mbYes);
        closedAtOnce = p.main()->close();
    });
    p.program();
    QVERIFY(!closedAtOnce);  // the build road is still returning from the tool
    QCOMPARE(prompter->messages().last(), "Waiting for " + env->root() + "/bin/hanging to complete\rEnd it and close Tavrin Studio?");
    QCOMPARE(p.output(), (QStringList{programming("Hanging"), "started",
                                      R"(<FONT Color="clRed">Programming failed: the programmer stopped before it completed<FONT Color="clBlack">)"}));
    QVERIFY(p.main()->isVisible());
    QCoreApplication::processEvents();  // the close that follows
    QVERIFY(!p.main()->isVisible());
    QVERIFY(!ShellState.ExtAppActive);
}

void tst_MainWindow::saveFailuresSayWhyAndLoseNothing_data()
{
    QTest::addColumn<QString>("target");  // "device": saved as to a full device; else its own file
    QTest::addColumn<int>("textSize");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full device") << "device" << 20 << "No space left on device";
    QTest::newRow("a short text past the file size limit") << "file" << 100 << "File too large";
    QTest::newRow("a long text past the file size limit") << "file" << 100000 << "File too large";
}

void tst_MainWindow::saveFailuresSayWhyAndLoseNothing()
{
    QFETCH(QString, target);
    QFETCH(int, textSize);
    QFETCH(QString, reason);
    const QString file = env->writeFile("p/page.bas", "original\r\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(file, false, hlTavrin, true);
    const QString text(textSize, 'x');
    w->ActiveEditor->AdvMemo->setText(text);
    QString written = file;
    if (target == "device") {
        written = fullDevice(*env);
        if (written.isEmpty())
            QSKIP("no device that is always full can be used here");
        prompter->answerFile(written);
        w->actSaveAs->trigger();
    } else {
        const FileSizeLimit limit(10);  // the file as it is, not a byte more
        w->actSave->trigger();
    }
    QCOMPARE(prompter->messages().last(), "Cannot save " + written + ": " + reason);
    QCOMPARE(env->readFile(file), QByteArray("original\r\n"));
    QCOMPARE(w->ActiveEditor->AdvMemo->text(), text);
    QVERIFY(w->ActiveEditor->AdvMemo->isModified());
    QCOMPARE(w->ActiveEditor->FileName(), file);
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "page"}));
}

void tst_MainWindow::aMetadataFileNotWrittenAtCloseIsToldOf()
{
    const QString file = env->writeFile("p/page.bas", "a\r\nb\r\nc\r\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(file, false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->SetActiveLine(1);
    w->actAddBookmark->trigger();
    {
        const FileSizeLimit limit(10);  // the bookmarks and folds take more
        w->actClose->trigger();
    }
    QCOMPARE(prompter->messages().last(), "Cannot save " + env->root() + "/p/page.mta: File too large");
    QCOMPARE(run.tabs(), QStringList{"Welcome"});  // the close goes on
    QVERIFY(!QFileInfo::exists(env->root() + "/p/page.mta"));
}

void tst_MainWindow::aWritableFileInAFolderThatTakesNoNewFilesIsSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder") << "read-only folder";
    QTest::newRow("immutable folder") << "immutable folder";
    QTest::newRow("name too long for a temporary name beside it") << "long name";
}

void tst_MainWindow::aWritableFileInAFolderThatTakesNoNewFilesIsSaved()
{
    QFETCH(QString, how);
    const QString base = how == "long name" ? QString(251, 'n') : QString("page");
    const QString file = env->writeFile("p/" + base + ".bas", "original\r\n");
    env->writeFile("p/" + base + ".mta", "");  // saved there before, as any page
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(file, false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->setText("changed");
    const NoTemporaryFileBeside closed(file, how);
    if (!closed.holds)
        QSKIP("this user can make files in such a folder");
    w->actSave->trigger();
    QCOMPARE(prompter->messages().join('\n'), NotInstalled);
    QCOMPARE(env->readFile(file), QByteArray("changed\r\n"));
    QVERIFY(!w->ActiveEditor->AdvMemo->isModified());
}

void tst_MainWindow::oneFileHasOnePage_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("dropped on another page") << "drop";
    QTest::newRow("saved as from another page") << "save as";
    QTest::newRow("typed into the save dialog of another page") << "save as typed";
}

void tst_MainWindow::oneFileHasOnePage()
{
    QFETCH(QString, road);
    const QString a = env->writeFile("p/a.bas", "a\r\n");
    const QString b = env->writeFile("p/b.bas", "b\r\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(a, false, hlTavrin, true);
    w->ActiveEditor->AdvMemo->setText("a edited");
    w->OpenPage(b, false, hlTavrin, true);
    EditorPage *pageB = w->ActiveEditor;
    pageB->AdvMemo->setText("b edited");
    if (road == "drop") {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(a)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(pageB->AdvMemo->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        prompter->answer(mbNo);  // were b's edits asked about, they would not be saved
        QCoreApplication::sendEvent(pageB->AdvMemo->viewport(), &drop);
        // The page of the dropped file is shown instead; nothing is asked.
        QCOMPARE(prompter->messages(), QStringList{NotInstalled});
        QCOMPARE(w->ActiveEditor.data(), run.editor(1));
    } else if (road == "save as") {
        prompter->answerFile(a);
        w->actSaveAs->trigger();
        QCOMPARE(prompter->messages().last(), a + " is open in another page: save under another name, or close that page first.");
        QCOMPARE(w->ActiveEditor.data(), pageB);
    } else {
        prompter.reset();
        prompter = std::make_unique<RealSaveDialogPrompter>();
        // The user types a's name into the dialog, then, told it is refused, cancels. Any question
        // of the dialog's own is recorded and answered Yes.
        QStringList dialogQuestions;
        int namesTyped = 0;
        QTimer user;
        connect(&user, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                dialogQuestions << box->text();
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    yes->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                if (namesTyped++ == 0) {
                    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(a);
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // this hand stays free
                } else {
                    dialog->reject();
                }
            }
        });
        user.start(20);
        w->actSaveAs->trigger();
        // Refused at once, without the question whether to replace a; the dialog stays for another name.
        QCOMPARE(dialogQuestions, QStringList{});
        QCOMPARE(prompter->messages().last(), a + " is open in another page: save under another name, or close that page first.");
        QCOMPARE(namesTyped, 2);
        QCOMPARE(w->ActiveEditor.data(), pageB);
    }
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "b"}));
    QCOMPARE(run.editor(1)->FileName(), a);
    QCOMPARE(run.editor(1)->AdvMemo->text(), QString("a edited"));
    QCOMPARE(run.editor(2)->FileName(), b);
    QCOMPARE(run.editor(2)->AdvMemo->text(), QString("b edited"));
    QCOMPARE(env->readFile(a), QByteArray("a\r\n"));
    QCOMPARE(env->readFile(b), QByteArray("b\r\n"));
}

void tst_MainWindow::oneFileHasOnePageThroughLinks_data()
{
    QTest::addColumn<QString>("road");  // how the file is reached the second time
    QTest::addColumn<QString>("other");  // the path it is reached by, under the test's root
    QTest::newRow("opened through a linked folder") << "open" << "link/x.bas";
    QTest::newRow("opened through a hard link") << "open" << "data/hard.bas";
    QTest::newRow("opened through ..") << "open" << "data/../link/x.bas";
    QTest::newRow("dropped through a linked folder") << "drop" << "link/x.bas";
    QTest::newRow("reopened through a linked folder") << "reopen" << "link/x.bas";
    QTest::newRow("reopened through a hard link") << "reopen" << "data/hard.bas";
    QTest::newRow("reopened twice by one name") << "reopen" << "data/x.bas";
    QTest::newRow("a PDF reopened through a linked folder") << "reopen" << "link/x.pdf";
    QTest::newRow("a PDF opened through a linked folder") << "open" << "link/x.pdf";
}

void tst_MainWindow::oneFileHasOnePageThroughLinks()
{
    QFETCH(QString, road);
    QFETCH(QString, other);
    const bool pdf = other.endsWith(".pdf");
    const QString real = env->writeFile(pdf ? "data/x.pdf" : "data/x.bas", pdf ? QByteArray("%PDF") : "x = 1\r\n");
    QVERIFY(QFile::link(env->root() + "/data", env->root() + "/link"));
    QVERIFY(::link(QFile::encodeName(real).constData(), QFile::encodeName(env->root() + "/data/hard.bas").constData()) == 0);
    const QString second = env->root() + "/" + other;
    if (road == "reopen") {
        {
            Run first;
            QVERIFY(first.close());
        }
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Settings::OwnTree + "\\FileItems", "F0", real);
        store.writeString(Settings::OwnTree + "\\FileItems", "F1", second);
        store.writeString(Settings::OwnTree + "\\FileItems", "LastFile", second);
        QVERIFY(store.flush());
        RegistryStore::resetInstance();
    }
    Run run;
    MainWindow *w = run.main();
    if (road != "reopen")
        w->OpenPage(real, false, hlTavrin, true);
    if (road == "open") {
        w->OpenPage(second, false, hlTavrin, true);
    } else if (road == "drop") {
        w->actNewSourceExecute();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(second)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->ActiveEditor->AdvMemo->viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->ActiveEditor->AdvMemo->viewport(), &drop);
        QCOMPARE(w->EditorTabs->currentIndex(), 1);  // the file's page is shown; nothing is asked
        QCOMPARE(prompter->messages(), QStringList{NotInstalled});
    }
    // One page, which keeps the path it was first opened by for its caption and title.
    QCOMPARE(run.tabs(), road == "drop" ? (QStringList{"Welcome", "x", "Untitled"}) : (QStringList{"Welcome", "x"}));
    if (pdf)
        QCOMPARE(qobject_cast<PdfPage *>(w->PageForm(1))->FileName, real);
    else
        QCOMPARE(run.editor(1)->FileName(), real);
    QVERIFY(!w->windowTitle().contains("link") && !w->windowTitle().contains("hard"));
}

void tst_MainWindow::aFileChangedOnDiskIsAskedAboutBeforeSaving_data()
{
    QTest::addColumn<QString>("change");  // what another program did to the file: "size", "time" or nothing
    QTest::addColumn<QString>("road");    // "save" or "compile", which saves first
    QTest::addColumn<int>("answer");      // mbNone: no question is expected
    QTest::addColumn<bool>("written");
    QTest::newRow("other size, Yes overwrites") << "size" << "save" << int(mbYes) << true;
    QTest::newRow("other size, No keeps the file") << "size" << "save" << int(mbNo) << false;
    QTest::newRow("other time, No keeps the file") << "time" << "save" << int(mbNo) << false;
    QTest::newRow("unchanged: no question") << "" << "save" << int(mbNone) << true;
    QTest::newRow("compile, other size, No keeps the file") << "size" << "compile" << int(mbNo) << false;
    QTest::newRow("compile, other size, Yes overwrites") << "size" << "compile" << int(mbYes) << true;
    QTest::newRow("compile, unchanged: no question") << "" << "compile" << int(mbNone) << true;
}

void tst_MainWindow::aFileChangedOnDiskIsAskedAboutBeforeSaving()
{
    QFETCH(QString, change);
    QFETCH(QString, road);
    QFETCH(int, answer);
    QFETCH(bool, written);
    const QString file = env->writeFile("p/page.bas", "Device = 18F452\r\n");
    Run run;
    MainWindow *w = run.main();
    useFixtureCompiler();
    w->OpenPage(file, false, hlTavrin, true);
    EditorPage *page = w->ActiveEditor;
    page->AdvMemo->insert("' mine\r\n");
    if (change == "size") {
        env->writeFile(file, "Device = 18F452\r\n' theirs\r\n");
    } else if (change == "time") {
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QByteArray onDisk = env->readFile(file);
    if (answer != mbNone)
        prompter->answer(MsgButton(answer));
    (road == "save" ? w->actSave : w->actCompile)->trigger();
    const QString question = file + " was changed on disk since this page read or wrote it.\rOverwrite it?";
    QCOMPARE(prompter->messages().contains(question), answer != mbNone);
    // A compile that found its page not written says it did not run.
    const QString notStarted = R"(<FONT Color="clRed">Compilation not started: <FONT Color="clBlack">")" + file +
                               "\" was not saved";
    QCOMPARE(w->fmMessages->Texts().contains(notStarted), road == "compile" && !written);
    if (written) {
        QVERIFY(env->readFile(file).startsWith("' mine\r\n"));
        QVERIFY(!page->AdvMemo->isModified());
    } else {
        QCOMPARE(env->readFile(file), onDisk);
        QVERIFY(page->AdvMemo->isModified());
    }
}

void tst_MainWindow::saveAsProposesTheNameAndFolderOfThePagesKind_data()
{
    QTest::addColumn<QString>("page");  // a new page's kind, or a file to open
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("new BASIC source") << "source" << "sources" << "Untitled.bas";
    QTest::newRow("new text page") << "text" << "sources" << "Untitled.txt";
    QTest::newRow("opened text file") << "p/notes.txt" << "p" << "notes.txt";
    QTest::newRow("opened include file") << "p/lib.inc" << "p" << "lib.inc";
}

void tst_MainWindow::saveAsProposesTheNameAndFolderOfThePagesKind()
{
    QFETCH(QString, page);
    QFETCH(QString, folder);
    QFETCH(QString, suggested);
    Run run;
    MainWindow *w = run.main();
    AppPreferences prefs = IDESettings->Preferences();
    prefs.DefSourcePath = env->root() + "/sources/";
    IDESettings->SetPreferences(prefs);
    QDir().mkpath(env->root() + "/sources");
    if (page == "source")
        w->actNewSourceExecute();
    else if (page == "text")
        w->actNewTextExecute();
    else
        w->OpenPage(env->writeFile(page, "x\r\n"), false, hlTavrin, true);
    w->actSaveAs->trigger();
    QCOMPARE(prompter->asked.last().kind, QString("save"));
    QCOMPARE(QDir::cleanPath(prompter->asked.last().folder), env->root() + "/" + folder);
    QCOMPARE(prompter->asked.last().suggested, suggested);
}

void tst_MainWindow::aClosedPageIsFreed()
{
    const QString file = env->writeFile("p/page.bas", "Device = 18F452\r\n");
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(file, false, hlTavrin, true);
    QPointer<EditorPage> page = w->ActiveEditor.data();
    page->AdvMemo->insert("x = 1\r\n");
    QVERIFY(page->Timer1->isActive());  // its change timer runs
    QVERIFY(page->isAncestorOf(fmFuseConfig));
    prompter->answer(mbNo);
    w->actClose->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!page);
    QVERIFY(!QFile::exists(env->root() + "/p/page.mta"));  // nothing kept of the text given up
    // The shared forms were taken out first, and serve the next page.
    QVERIFY(fmFuseConfig && fmHexFileViewer);
    w->OpenPage(file, false, hlTavrin, true);
    QVERIFY(w->ActiveEditor->isAncestorOf(fmFuseConfig));
    QVERIFY(w->ActiveEditor->isAncestorOf(fmHexFileViewer));
}

void tst_MainWindow::keyboardFocusIsInTheShownPagesEditor_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("start-up with reopened files") << "start-up";
    QTest::newRow("opening a file") << "open";
    QTest::newRow("switching to a page") << "switch";
    QTest::newRow("closing a page with Ctrl+W") << "close";
}

void tst_MainWindow::keyboardFocusIsInTheShownPagesEditor()
{
    QFETCH(QString, road);
    const QString a = env->writeFile("p/a.bas", "a\r\n");
    const QString b = env->writeFile("p/b.bas", "b\r\n");
    if (road == "start-up") {
        Run first;
        first.main()->OpenPage(a, false, hlTavrin, true);
        first.main()->OpenPage(b, false, hlTavrin, true);
        QVERIFY(first.close());
    }
    Run run;
    MainWindow *w = run.main();
    if (road != "start-up") {
        w->OpenPage(a, false, hlTavrin, true);
        if (road != "open") {
            w->OpenPage(b, false, hlTavrin, true);
            w->cmbCurrentProg->setFocus();  // the user was busy elsewhere
        }
        if (road == "switch")
            w->EditorTabs->setCurrentIndex(1);
        else if (road == "close")
            QTest::keyClick(w->cmbCurrentProg, Qt::Key_W, Qt::ControlModifier);
    }
    QVERIFY(w->ActiveEditor);
    QCOMPARE(w->ActiveEditor->FileName(), road == "start-up" ? b : a);
    QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->ActiveEditor->AdvMemo));
    // What is typed next goes into that page.
    QTest::keyClicks(w->focusWidget(), "z");
    QVERIFY(w->ActiveEditor->AdvMemo->text().startsWith('z'));
}

void tst_MainWindow::theStatusBarShowsTheShownPagesDevice_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("the edited page was closed") << "close";
    QTest::newRow("the edited page is behind another") << "switch";
}

void tst_MainWindow::theStatusBarShowsTheShownPagesDevice()
{
    QFETCH(QString, road);
    const QString quiet = env->writeFile("p/quiet.bas", "' no device\r\n");
    const QString edited = env->writeFile("p/edited.bas", "Device = 16F877\r\n");
    Run run;
    MainWindow *w = run.main();
    useFixtureCompiler();
    w->OpenPage(quiet, false, hlTavrin, true);
    w->OpenPage(edited, false, hlTavrin, true);
    QPointer<EditorPage> page = w->ActiveEditor.data();
    page->AdvMemo->setText("Device = 18F452\r\n");  // another device: its change timer runs
    if (road == "close") {
        prompter->answer(mbNo);
        w->actClose->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        w->EditorTabs->setCurrentIndex(1);
    }
    QCOMPARE(w->ActiveEditor->FileName(), quiet);
    QCOMPARE(w->StatusText(4), QString("No device declared"));
    // A second after the edit the page's change timer reads its device again, when it still runs.
    if (page)
        page->Timer1Timer();
    QCOMPARE(w->StatusText(4), QString("No device declared"));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
