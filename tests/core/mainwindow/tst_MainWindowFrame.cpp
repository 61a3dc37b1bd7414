// The main window's frame on its real forms: panes and their tab strips, icon sizes, the splash,
// the tab pop-up, titles, and requests from the other forms (projects, recent files).
#include "MainWindowRun.h"
#include "MenuAccessKeys.h"

#include "CodeEditor.h"
#include "DesktopIcons.h"
#include "IDEIcons.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"
#include "ScreenDensity.h"
#include "PromptedTests.h"
#include "ScriptedPrompter.h"
#include "mainwindow/StartupSplash.h"
#include "lists/AsciiTable.h"
#include "pages/AboutBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

class tst_MainWindowFrame : public PromptedTests {
    Q_OBJECT

private slots:
    void paneCommands();
    void paneTabStrips();
    void largeIconsItem();
    void programmerSelectorStaysInSightInANarrowWindow();
    void compileAndProgramShowsAStrongIcon();
    void everyWindowCarriesTheProgramsIcon();
    void bookmarkButtonsShowStrongPictures();
    void splashStepsAsideForAQuestion();
    void splashStaysAboveTheMainWindow();
    void splashShowsTheLatestLinesInItsOwnSize();
    void keysTypedAsTheSplashIsClickedReachTheMainWindow();
    void formsCentreOnTheMainWindowWhileNoWindowIsActive();
    void everyMenuItemHasAnAccessKeyOfItsOwn();
    void tabPopupListsThePages();
    void pageIdentityFollowsTheFileSystem();
    void titleRules();
    void projectRequestsGoToTheProjectManager();
    void reopenListWithAProjectAndTheLastActiveFile();
};

void tst_MainWindowFrame::paneCommands()
{
    Run run;
    MainWindow *w = run.main();
    QVERIFY(w->pnlLeftHandDock->isVisible());
    w->tbtnCloseLHSidebar->click();
    QVERIFY(!w->pnlLeftHandDock->isVisible());
    QVERIFY(!w->actLeftDockWindow->isChecked());
    // View > Library Explorer brings the pane back on its tab.
    w->LibraryExplorer1->trigger();
    QVERIFY(w->pnlLeftHandDock->isVisible());
    QCOMPARE(w->tsLHTabs->currentIndex(), 1);
    QVERIFY(w->pnlLibExpl->isVisible());
    QVERIFY(!w->pnlCodeExpl->isVisible());
    w->CodeExplorer1->trigger();
    QCOMPARE(w->tsLHTabs->currentIndex(), 0);
    QVERIFY(w->pnlCodeExpl->isVisible());

    w->tbtnCloseRHSidebar->click();
    QVERIFY(!w->pnlRightHandDock->isVisible());
    w->actRightDockWindow->trigger();
    QVERIFY(w->pnlRightHandDock->isVisible());
    w->tbtnCloseMessages->click();
    QVERIFY(!w->pnlOutputWindow->isVisible());
    w->actOutputWindow->trigger();
    QVERIFY(w->pnlOutputWindow->isVisible());
}

void tst_MainWindowFrame::paneTabStrips()
{
    Run run;
    MainWindow *w = run.main();
    // Selecting a tab in code runs its handler.
    w->tsRHTabs->setCurrentIndex(1);
    QVERIFY(w->pnlProjMan->isVisible());
    QVERIFY(!w->pnlCodeList->isVisible());
    QCOMPARE(w->lblRHHeader->fullText(), QString());
    w->tsRHTabs->setCurrentIndex(0);
    QCOMPARE(w->lblRHHeader->fullText(), QString("Drag/drop code to/from from Clip List"));

    // Without a PDF page the third left tab is the file explorer.
    w->tsLHTabs->setCurrentIndex(2);
    QCOMPARE(w->tsLHTabs->tabText(2), QString(" File Explorer "));
    QVERIFY(w->pnlFileExpl->isVisible());
    QVERIFY(!w->pnlPDFExpl->isVisible());

    const QWidget *messages = w->findChild<QWidget *>("fmMessages");
    const QWidget *version = w->findChild<QWidget *>("fmVersion");
    QVERIFY(messages && version);
    QVERIFY(messages->isVisible());
    w->tsInfo->setCurrentIndex(1);
    QVERIFY(version->isVisible());
    QVERIFY(!messages->isVisible());
}

void tst_MainWindowFrame::largeIconsItem()
{
    Run run;
    MainWindow *w = run.main();
    const IconChoice small = w->IconSizes();
    const int dpi = screenDotsPerInch(w->screen());
    QCOMPARE(small.toolbar, chooseIconSizes(dpi, false, IconChoice{}).toolbar);
    w->mnuLargeIcons->trigger();
    QVERIFY(w->mnuLargeIcons->isChecked());
    const IconChoice large = w->IconSizes();
    QCOMPARE(large.toolbar, chooseIconSizes(dpi, true, IconChoice{}).toolbar);
    QCOMPARE(w->tbFiles->iconSize(), QSize(large.toolbar, large.toolbar));
    QCOMPARE(large.menu, small.menu);
    // The check mark is what shutdown stores, and the window state beside the normal place.
    w->showMaximized();
    QVERIFY(run.close());
    RegistryStore::resetInstance();
    RegistryStore &store = RegistryStore::instance();
    QCOMPARE(store.readInteger(Settings::OwnTree + "\\Options", "QMXLargeIcons").value_or(-1), 1);
    QCOMPARE(store.readInteger(Settings::OwnTree + "\\MainWindow", "Maximized").value_or(-1), 2);
}

// The four bars need more than 700 pixels: rather than hide the programmer selector, the compile
// bar starts a second row, and returns to the first when the window is wide enough again.
void tst_MainWindowFrame::programmerSelectorStaysInSightInANarrowWindow()
{
    Run run;
    MainWindow *w = run.main();
    const auto selectorInSight = [w] {
        QCoreApplication::processEvents();
        const QRect selector(w->cmbCurrentProg->mapTo(w, QPoint(0, 0)), w->cmbCurrentProg->size());
        return w->cmbCurrentProg->isVisible() && w->rect().contains(selector);
    };
    // How wide the bars are depends on the machine's fonts and icons: narrower than they need.
    int needed = 0;
    for (const QToolBar *bar : {w->tbFiles, w->tbEdit, w->tbCodeFolding, w->tbCompile})
        needed += bar->sizeHint().width();
    const int narrow = qMax(w->minimumSizeHint().width(), needed * 3 / 4);
    QVERIFY2(narrow < needed, "the bars fit into the narrowest window");
    const auto secondRow = [w] { return w->tbCompile->geometry().top() > w->tbFiles->geometry().top(); };
    w->resize(narrow, 500);
    QVERIFY(selectorInSight());
    QVERIFY(secondRow());
    w->resize(needed + 100, 700);
    QVERIFY(selectorInSight());
    QVERIFY(!secondRow());
    // Larger icons need more room.
    w->mnuLargeIcons->trigger();
    w->resize(900, 700);
    QVERIFY(selectorInSight());
}

void tst_MainWindowFrame::compileAndProgramShowsAStrongIcon()
{
    // An enabled command whose picture is pale reads as disabled: Compile and Program has dark or
    // coloured strokes of its own, whatever icon theme the desktop has.
    initIconTheme();
    Run run;
    MainWindow *w = run.main();
    for (int side : {16, 24}) {
        const QImage image = w->actCompAndProg->icon().pixmap(side, side).toImage();
        int strong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                strong += c.alpha() > 128 && (qGray(c.rgb()) < 140 || c.hsvSaturation() > 100);
            }
        QVERIFY2(strong >= side * side / 4, qPrintable(QString::number(side)));
    }
}

void tst_MainWindowFrame::everyWindowCarriesTheProgramsIcon()
{
    const QImage program = QIcon(":/icons/tavrin.svg").pixmap(32, 32).toImage();
    QVERIFY(!program.isNull());
    Run run;
    // The forms of the program's start and those the main window makes, shown or not.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const char *name : {"fmIDEMain", "fmAsciiTable", "fmInterruptWizard", "fmBitNames", "fmProjSetup",
                             "fmSearchPaths", "fmQMXAbout", "fmOptions"})
        QVERIFY2(std::any_of(windows.begin(), windows.end(), [name](QWidget *w) { return w->objectName() == name; }),
                 name);
    for (QWidget *window : windows)
        QVERIFY2(window->windowIcon().pixmap(32, 32).toImage() == program, qPrintable(window->objectName()));
}

void tst_MainWindowFrame::bookmarkButtonsShowStrongPictures()
{
    // A disabled button shows its picture in grey: a picture grey or pale already looks disabled
    // while the command is there to use. The theme's own pictures count, as on a desktop.
    useDesktopIconThemes();
    Run run;
    MainWindow *w = run.main();
    const QSize size = w->tbBookmarks->iconSize();
    for (const char *name : {"tbtnAddBookmark", "tbtnDeleteBookmark", "tbtnDeleteAllBookmarks", "tbtnGoToBookmark"}) {
        const auto *button = w->tbBookmarks->findChild<QToolButton *>(name);
        QVERIFY(button);
        const QImage image = button->icon().pixmap(size).toImage();
        int strong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                strong += c.alpha() > 128 && c.hsvSaturation() > 80;
            }
        QVERIFY2(strong >= size.width() * size.height() / 5, qPrintable(QString("%1: %2").arg(name).arg(strong)));
    }
}

void tst_MainWindowFrame::splashStepsAsideForAQuestion()
{
    auto *splash = new StartupSplash;
    QPointer<StartupSplash> guard = splash;
    splash->show();
    QVERIFY(splash->isVisible());
    QDialog question;
    question.setModal(true);
    question.show();
    QVERIFY(!splash->isVisible());
    question.hide();
    delete guard.data();
}

// The main window shows after the splash; the splash, with its "Opening" and "Can't find" lines,
// must stay in front of it: the desktop keeps it above the window it belongs to.
void tst_MainWindowFrame::splashStaysAboveTheMainWindow()
{
    Run run;
    MainWindow *w = run.main();
    QVERIFY(w->SplashScreen && w->SplashScreen->isVisible());
    QVERIFY(w->SplashScreen->windowHandle());
    QCOMPARE(w->SplashScreen->windowHandle()->transientParent(), w->windowHandle());
}

// A long reopen list gives a line per file: the splash keeps its size on the screen and shows the
// latest lines, as many as fit, a long name cut rather than widening it.
void tst_MainWindowFrame::splashShowsTheLatestLinesInItsOwnSize()
{
    StartupSplash splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const QSize size = splash.size();
    splash.AddLine("<b>Opening </b>" + QString(300, 'n') + ".bas");
    for (int i = 0; i < 300; ++i)
        splash.AddLine(QString("<b>Opening </b>file%1.bas").arg(i));
    QTRY_COMPARE(splash.ShownLines().constLast(), QString("Opening file299.bas"));
    QCOMPARE(splash.size(), size);
    QCOMPARE(splash.Lines().size(), 301);
    const auto *lines = splash.findChild<QLabel *>("SplashLines");
    QVERIFY(lines);
    QVERIFY(splash.ShownLines().size() >= 5);
    QVERIFY2(lines->sizeHint().height() <= lines->height(),
             qPrintable(QString("%1 lines need %2 of %3").arg(splash.ShownLines().size()).arg(lines->sizeHint().height()).arg(lines->height())));
    QCOMPARE(splash.ShownLines().constFirst(), QString("Opening file%1.bas").arg(300 - splash.ShownLines().size()));
}

// The splash is clicked as the desktop takes a click: a window that takes the focus is made the
// active one, then the click reaches it and closes it. Alt+T pressed at once opens the Tools
// menu, again the second time, and types nothing into the page.
void tst_MainWindowFrame::keysTypedAsTheSplashIsClickedReachTheMainWindow()
{
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("src/p.bas", "Device = 18F452\r\n"), false, hlTavrin, true);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    CodeEditor *memo = w->ActiveEditor->AdvMemo;
    QTRY_COMPARE(QApplication::focusWidget(), memo);
    const QString text = memo->text();

    QPointer<StartupSplash> splash = w->SplashScreen;
    QVERIFY(splash && splash->isVisible());
    if (!splash->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        splash->windowHandle()->requestActivate();
    QCoreApplication::processEvents();
    QTest::mouseClick(splash, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(!splash);

    auto *tools = w->findChild<QMenu *>("Tools1");
    for (int time = 1; time <= 2; ++time) {
        // Where the window system hands a key: the focus widget of the window it was typed in.
        QTest::keyClick(w->focusWidget(), Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY2(tools->isVisible(), qPrintable(QString("time %1").arg(time)));
        QTest::keyClick(tools, Qt::Key_Escape);
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);  // out of the menu bar
        QTRY_VERIFY(!tools->isVisible());
    }
    QCOMPARE(memo->text(), text);
    QVERIFY(!memo->isModified());
}

// While no window is active (the desktop gave the focus elsewhere, or the window that had it
// closed), the ASCII table and the About box open centred on the main window, not at the
// screen's edge.
void tst_MainWindowFrame::formsCentreOnTheMainWindowWhileNoWindowIsActive()
{
    Run run;
    MainWindow *w = run.main();
    const QRect screen = w->screen()->availableGeometry();
    w->showNormal();
    w->setGeometry(screen.left() + screen.width() / 3, screen.top() + 40, screen.width() / 2, screen.height() - 120);
    QCoreApplication::processEvents();
    const QList<std::pair<QAction *, QWidget *>> forms{{w->ASCITable1, fmAsciiTable.data()},
                                                       {w->actAbout, fmQMXAbout.data()}};
    for (const auto &[command, form] : forms) {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        command->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QPoint off = form->frameGeometry().center() - w->frameGeometry().center();
        QVERIFY2(std::abs(off.x()) <= 2, qPrintable(form->objectName() + QString(" is %1 px to the side").arg(off.x())));
        // A form taller than the room left is fitted into the screen instead.
        if (form->frameGeometry().height() < screen.height())
            QVERIFY2(std::abs(off.y()) <= 2, qPrintable(form->objectName() + QString(" is %1 px off").arg(off.y())));
        form->close();
    }
}

// Every menu of the window, its submenus, and the menus of its toolbars, tabs, panes and editor,
// filled as they are in use (pages, recent files, bookmarks): each item a keyboard user sees has
// an access key, and no other item of its menu has the same. The menu bar's own keys too.
void tst_MainWindowFrame::everyMenuItemHasAnAccessKeyOfItsOwn()
{
    Run run;
    MainWindow *w = run.main();
    auto *file = w->findChild<QMenu *>("File1");
    file->popup(QPoint(0, 0));  // from now on, opened files are recent ones
    file->hide();
    w->OpenPage(env->writeFile("p/Rock & Roll.bas", "Device = 18F452\r\nDim x As Byte\r\nx = 1\r\n"), false, hlTavrin,
                true);
    w->OpenPage(env->writeFile("p/notes.txt", "n"), false, hlTavrin, true);
    w->OpenPage(env->writeFile("p/main.bas", "Device = 18F452\r\nx = 1 ' & 2\r\n"), false, hlTavrin, true);
    for (int line : {0, 1}) {
        w->ActiveEditor->AdvMemo->setCursorPosition(line, 0);
        w->actAddBookmark->trigger();
    }

    QStringList faults = accessKeyFaults(w->menuBar()->actions(), "menu bar");
    QList<QMenu *> walked;
    const auto walk = [&](QMenu *menu, const QString &name) {
        QVERIFY2(menu, qPrintable(name));
        walked << menu;
        faults << accessKeyFaults(menu, name);
    };
    for (QAction *top : w->menuBar()->actions())
        walk(top->menu(), top->iconText());
    for (QToolButton *button : w->findChildren<QToolButton *>())
        if (button->menu() && !walked.contains(button->menu()))
            walk(button->menu(), button->objectName());
    w->puTabsPopup(w->EditorTabs->tabRect(0).center());
    QVERIFY(w->puTabs->isVisible());
    w->puTabs->hide();
    QCOMPARE(w->Pages1->actions().size(), 4);  // the welcome page and the three files
    walk(w->puTabs, "page tabs");
    emit w->ActiveEditor->AdvMemo->customContextMenuRequested(QPoint(5, 5));
    walk(qobject_cast<QMenu *>(QApplication::activePopupWidget()), "editor");
    std::unique_ptr<QMenu> toolbars(w->createPopupMenu());
    walk(toolbars.get(), "toolbars");
    // The rest: the panes' own menus (the project tree's), each one on its own.
    for (QMenu *menu : w->findChildren<QMenu *>())
        if (!walked.contains(menu) && !qobject_cast<QMenu *>(menu->parentWidget()) &&
            menu->objectName() != "MemoPopUpExt")  // its items show in the editor's menu
            walk(menu, menu->objectName());
    // A window so narrow that the bookmark and clip bars list the buttons that do not fit in a menu.
    w->resize(w->minimumSizeHint().width(), w->height());
    QCoreApplication::processEvents();
    int listed = 0;
    for (QToolBar *bar : {w->tbBookmarks, w->tbClips})
        for (QToolButton *more : bar->findChildren<QToolButton *>("qt_toolbar_ext_button"))
            if (more->isVisible() && more->menu()) {
                walk(more->menu(), bar->objectName());
                ++listed;
            }
    QCOMPARE(listed, 2);
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
    QStringList names;
    for (const QMenu *menu : walked)
        names << menu->objectName();
    for (const char *name : {"File1", "Edit1", "View1", "Project1", "Compile1", "Tools1", "Help1", "puNew", "puRecent",
                             "BookmarkMenu", "PopupMenu1", "puNewFile", "puProjects", "puTabs"})
        QVERIFY2(names.contains(name), name);
    QCOMPARE(w->Recent1->actions().size(), 3);  // the three files
    // The access keys stay out of the buttons' tooltips.
    for (QToolButton *button : w->findChildren<QToolButton *>())
        QVERIFY2(!button->toolTip().contains('&'), qPrintable(button->toolTip()));
}

void tst_MainWindowFrame::tabPopupListsThePages()
{
    Run run;
    MainWindow *w = run.main();
    w->OpenPage(env->writeFile("p/a.bas", "a"), false, hlTavrin, true);
    w->OpenPage(env->writeFile("p/b.txt", "b"), false, hlTavrin, true);
    // Over no tab the menu opens for the selected tab; nothing is selected or listed.
    const int selected = w->EditorTabs->currentIndex();
    w->puTabsPopup(QPoint(-50, -50));
    QVERIFY(w->Pages1->actions().isEmpty());
    QCOMPARE(w->EditorTabs->currentIndex(), selected);
    QVERIFY(w->puTabs->isVisible());
    w->puTabs->hide();
    w->puTabsPopup(w->EditorTabs->tabRect(0).center());
    w->puTabs->hide();
    QStringList items;
    for (QAction *a : w->Pages1->actions())
        items << shownText(a->text());
    QCOMPARE(items, run.tabs());
    QCOMPARE(w->EditorTabs->currentIndex(), 0);
    QCOMPARE(w->CurrentPage, ptEditor);  // selected without the switch
    w->Pages1->actions().at(1)->trigger();
    QCOMPARE(w->ActiveEditor.data(), run.editor(1));
}

void tst_MainWindowFrame::pageIdentityFollowsTheFileSystem()
{
    Run run;
    MainWindow *w = run.main();
    const QString file = env->writeFile("p/Main.bas", "m");
    w->OpenPage(file, false, hlTavrin, true);
    int index = -1;
    QVERIFY(w->PageIsOpen(file, index));
    QCOMPARE(index, 1);
    // Linux keeps "MAIN.BAS" and "Main.bas" apart.
    QVERIFY(!w->PageIsOpen(env->root() + "/p/MAIN.BAS", index));
    QCOMPARE(index, w->PageCount());
    QVERIFY(!w->PageIsOpen("Welcome", index));
}

void tst_MainWindowFrame::titleRules()
{
    Run run;
    MainWindow *w = run.main();
    const QString file = env->writeFile("p/main.bas", "m");
    w->OpenPage(file, false, hlTavrin, true);
    w->UpdateTitle(true);
    QCOMPARE(w->windowTitle(), "Tavrin Studio - " + file);
    w->UpdateTitle(false);
    QCOMPARE(w->windowTitle(), QString("Tavrin Studio - main"));
    AppPreferences prefs = IDESettings->Preferences();
    prefs.ShowFullFileNamePathinAppTitle = true;
    IDESettings->SetPreferences(prefs);
    w->UpdateAppTitle(file);
    QCOMPARE(w->windowTitle(), "Tavrin Studio - " + file);
    // Read-only pages say so, and the allow-edit button makes them writable.
    const QString other = env->writeFile("p/other.inc", "o");
    w->OpenPage(other, true, hlTavrin, true);
    QCOMPARE(w->StatusText(2), QString("Read Only"));
    QVERIFY(w->ActiveEditor->AdvMemo->isReadOnly());
    QVERIFY(w->tbtnAllowEditAction->isVisible());
    w->tbtnAllowEdit->click();
    QVERIFY(!w->ActiveEditor->AdvMemo->isReadOnly());
    QVERIFY(!w->tbtnAllowEditAction->isVisible());
    QCOMPARE(w->StatusText(2), QString());
}

void tst_MainWindowFrame::projectRequestsGoToTheProjectManager()
{
    Run run;
    MainWindow *w = run.main();
    const QString main = env->writeFile("p/robot.bas", "r");
    const QString project =
        env->writeFile("p/robot.xvproj", ("Main=" + main + "\r\n[Sources]\r\n" + main + "\r\n[EndSrcs]\r\n").toUtf8());
    const int before = w->PageCount();
    w->OnOpenPageEvent(project, false);
    QVERIFY(w->fmProjManager->fOpen);
    QCOMPARE(w->fmProjManager->fProjectFilename, project);
    QCOMPARE(w->tsRHTabs->currentIndex(), 1);
    QCOMPARE(w->PageCount(), before + 1);  // the project's main source
    w->SetFileActStates();
    QVERIFY(w->actCloseProject->isEnabled());
    // A recent file opens as a page; a vanished one does nothing.
    const QString source = env->writeFile("p/recent.bas", "r");
    w->MRUMenuClick(nullptr, source);
    QCOMPARE(w->EditorTabs->tabText(w->EditorTabs->currentIndex()), QString("recent"));
    w->MRUMenuClick(nullptr, env->root() + "/p/vanished.bas");
    QCOMPARE(w->PageCount(), before + 2);
}

void tst_MainWindowFrame::reopenListWithAProjectAndTheLastActiveFile()
{
    const QString a = env->writeFile("p/a.bas", "a");
    const QString main = env->writeFile("p/q.bas", "q");
    const QString project = env->writeFile("p/q.XVPROJ", ("Main=" + main + "\r\n").toUtf8());
    {
        Run first;
        QVERIFY(first.close());
    }
    {
        RegistryStore::resetInstance();
        RegistryStore &store = RegistryStore::instance();
        const QString items = Settings::OwnTree + "\\FileItems";
        store.writeString(items, "F0", a);
        store.writeString(items, "F1", project);
        // Lower case ".xvproj" is never handed to the page manager.
        store.writeString(items, "LastFile", env->root() + "/p/x.xvproj");
        QVERIFY(store.flush());
        RegistryStore::resetInstance();
    }
    Run run;
    QCOMPARE(run.tabs(), (QStringList{"Welcome", "a", "q"}));
    QVERIFY(run.main()->fmProjManager->fOpen);
    QCOMPARE(run.main()->fmProjManager->fProjectFilename, project);
    const QStringList lines = run.main()->SplashScreen->Lines();
    QVERIFY(lines.contains("<b>Opening </b>q.XVPROJ"));
}

QTEST_MAIN(tst_MainWindowFrame)
#include "tst_MainWindowFrame.moc"
