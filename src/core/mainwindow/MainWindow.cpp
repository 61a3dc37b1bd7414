// The main window's life: creation (settings first, then its own forms, geometry, splash),
// first showing (panes filled, welcome page, reopened files), the pane commands, icon sizes,
// and shutdown (the refusal while a tool runs, the page questions, the settings written once).
#include "mainwindow/MainWindow.h"
#include "mainwindow/PageBatch.h"
#include "mainwindow/PageStack.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "build/BuildCommands.h"
#include "language/CodeAnalyser.h"
#include "ElidedItemDelegate.h"
#include "ElidedLabel.h"
#include "FileSystemSnapshot.h"
#include "ColorRef.h"
#include "HelpSystem.h"
#include "hex/HexFileViewer.h"
#include "mainwindow/MainBuildHost.h"
#include "mainwindow/MainToolPages.h"
#include "explorers/EditorLibraryTarget.h"
#include "editor/EditorPage.h"
#include "fuses/FuseConfigurator.h"
#include "mainwindow/IDEPageServices.h"
#include "pages/PdfExplorer.h"
#include "ProcessRunner.h"
#include "Prompter.h"
#include "pages/AboutBox.h"
#include "explorers/CodeExplorer.h"
#include "build/HistoryPane.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "explorers/LibraryExplorer.h"
#include "project/ProjectManager.h"
#include "mainwindow/RecentFilesMenu.h"
#include "ScreenDensity.h"
#include "mainwindow/StartupSplash.h"
#include "pages/WelcomePage.h"
#include "mainwindow/WindowGeometry.h"
#include "build/MessagesPane.h"
#include "build/VersionPane.h"
#include "wizards/PinSelectWizard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>

MainWindow *fmIDEMain = nullptr;

namespace {

const char *const RecentKey = "\\software\\WexTools\\TavrinNewIDE\\Recent";

void embed(QWidget *form, QWidget *panel)
{
    form->setParent(panel);
    form->setWindowFlags(Qt::Widget);
    panel->layout()->addWidget(form);
}

// The width a bar needs to show every button: a bar in a row takes what the row leaves it, so
// its own size hint says nothing of that.
int naturalWidth(const QToolBar *bar)
{
    const QStyle *style = bar->style();
    int width = 2 * (bar->layout()->contentsMargins().left() + style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar));
    if (bar->isMovable())
        width += style->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar);
    for (QAction *action : bar->actions())
        if (const QWidget *item = bar->widgetForAction(action); item && action->isVisible())
            width += item->sizeHint().width() + bar->layout()->spacing();
    return width;
}

}  // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    fmIDEMain = this;
    setObjectName("fmIDEMain");
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreatePanes();

    // The splash shows as soon as the components exist, before anything is loaded.
    SplashScreen = new StartupSplash;
    SplashScreen->SetVersionText(" ");
    SplashScreen->StayAbove(this);
    SplashScreen->ShowOnScreen();

    IDESettings = new Settings();
    BuildCompiledExpressions();

    fmOptions = new OptionsDialog(this);
    fmCodeExplorerVT = new CodeExplorer(this);
    fmLibExplorer = new LibraryExplorer(this);
    fmPDFExplorer = new PdfExplorer(this);
    fmProjManager = new ProjectManager(this);
    fmMessages = new MessagesPane(this);
    fmVersion = new VersionPane(this);
    fmHistory = new HistoryPane(this);
    fmProjManager->SetPageHost(this);
    fmCodeExplorerVT->SetActiveEditorSource([this] { return ActiveEditor.data(); });
    PageServices = std::make_unique<IDEPageServices>(fmOptions->QMXStyler(), fmProjManager, this, fmOptions);
    EditorPageServices::setInstance(PageServices.get());
    BuildHost = std::make_unique<MainBuildHost>(*this);
    Build = std::make_unique<BuildCommands>(*BuildHost, *fmMessages, *fmVersion);
    fmMessages->setHost(BuildHost.get());
    fmVersion->setHost(BuildHost.get());
    connect(fmMessages, &MessagesPane::helpRequested, this, [](int context) { HelpSystem::showHelp(context); });
    connect(fmVersion, &VersionPane::helpRequested, this, [](int context) { HelpSystem::showHelp(context); });
    ConnectBuildCommands();
    qApp->installEventFilter(this);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { clipboardHasText.reset(); });
    ConnectOptions();
    ConnectCommands();
    fmQMXPPSMain = new PinSelectWizard(this);
    for (QWidget *form : {static_cast<QWidget *>(fmCodeExplorerVT), static_cast<QWidget *>(fmLibExplorer),
                          static_cast<QWidget *>(fmPDFExplorer), static_cast<QWidget *>(fmProjManager),
                          static_cast<QWidget *>(fmMessages), static_cast<QWidget *>(fmVersion),
                          static_cast<QWidget *>(fmHistory)})
        form->hide();

    ApplyGeometry();
    CurrentPage = ptNone;
    UpdateAppTitle(QString());

    // The splash closes itself after a while, also while a start-up question waits for the user.
    if (SplashScreen) {
        SplashScreen->SetVersionText("Version: " + SplashScreen->VersionText());
        SplashScreen->AddLine("<b>Loading Tavrin Studio....</b>");
        SplashScreen->AddLine("<b>Loading Tavrin Libraries....</b>");
    }

    MRU = new RecentFilesMenu(this);
    MRU->SetRegPath(RecentKey);
    MRU->SetShowFullPath(true);
    connect(MRU, &RecentFilesMenu::OnMenuClick, this, &MainWindow::MRUMenuClick);
    // The list moves its entries under whichever menu is about to open.
    connect(File1, &QMenu::aboutToShow, this, [this] { MRU->SetOwnerMenuItem(Recent1); });
    if (auto *recent = puRecent->findChild<QMenu *>("puRecentRecent"))
        connect(puRecent, &QMenu::aboutToShow, this, [this, recent] { MRU->SetOwnerMenuItem(recent); });
    connect(actAbout, &QAction::triggered, this, [] {
        if (fmQMXAbout) {
            fmQMXAbout->show();
            fmQMXAbout->raise();
        }
    });

    QToolTip::setFont(font());

    SetIconSize(IDESettings->Preferences().LargeIcons);
    pnlEditHeader->hide();
    mnuLargeIcons->setChecked(IDESettings->Preferences().LargeIcons);

    SetEditorActState(easDisabled);
    SetFileActStates();
}

MainWindow::~MainWindow()
{
    // The shared forms may sit in a page; they belong to the program, not to this window.
    ParkSharedForms();
    if (&EditorPageServices::instance() == PageServices.get())
        EditorPageServices::setInstance(nullptr);
    delete SplashScreen.data();
    if (fmWelcome)
        fmWelcome->setParent(nullptr);
    delete IDESettings;
    IDESettings = nullptr;
    if (fmIDEMain == this)
        fmIDEMain = nullptr;
}

void MainWindow::ApplyGeometry()
{
    const AppPreferences &p = IDESettings->Preferences();
    setGeometry(fitWindowRect(QRect(p.Left, p.Top, p.Width, p.Height), AvailableScreenAreas()));
}

void MainWindow::ApplyPaneSizes()
{
    // The space the panes share with the pages is known once the menus and toolbars have theirs.
    layout()->activate();
    const QSize space(splPanes->width() - 2 * splPanes->handleWidth(), splPanes->height() - splCentre->handleWidth());
    const AppPreferences &p = IDESettings->Preferences();
    const PaneSizes panes = fitPaneSizes({p.LeftHandDock, p.RightHandDock, p.BottomDock}, QSize(p.Width, p.Height),
                                         size(), space);
    splPanes->setSizes({panes.left, qMax(1, space.width() - panes.left - panes.right), panes.right});
    splCentre->setSizes({qMax(1, space.height() - panes.bottom), panes.bottom});
}

QList<QRect> MainWindow::AvailableScreenAreas()
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen *s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screens << s->availableGeometry();
    return screens;
}

void MainWindow::FitFrameOnScreen()
{
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull() || isMaximized() || isFullScreen())
        return;
    const QRect fitted = fitWindowRect(geometry(), AvailableScreenAreas(), frame);
    if (fitted != geometry())
        setGeometry(fitted);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shown)
        return;
    shown = true;
    FormShow();
}

void MainWindow::FormShow()
{
    ConnectDeviceTools();
    RealignToolbars();
    ApplyPaneSizes();
    blankPage = new QWidget(pnlEditPage);
    blankPage->setObjectName("pnlNoPage");
    pageStack->AddPage(blankPage);
    if (fmWelcome)
        pageStack->AddPage(fmWelcome);
    ShowPage(blankPage);

    embed(fmLibExplorer, pnlLibExpl);
    connect(fmLibExplorer, &LibraryExplorer::OnOpenPage, this, &MainWindow::OnOpenPageEvent);
    fmLibExplorer->SetActiveEditorSource([this]() -> std::unique_ptr<LibraryExplorerTarget> {
        if (CurrentPage != ptEditor || !ActiveEditor || ActiveEditor->AdvMemo->isReadOnly())
            return nullptr;
        return std::make_unique<EditorLibraryTarget>(*ActiveEditor->AdvMemo);
    });
    fmLibExplorer->show();
    embed(fmCodeExplorerVT, pnlCodeExpl);
    fmCodeExplorerVT->show();
    connect(fmCodeExplorerVT, &CodeExplorer::OnOpenPage, this, &MainWindow::OnOpenPageEvent);
    embed(fmPDFExplorer, pnlPDFExpl);
    embed(fmProjManager, pnlProjMan);
    fmProjManager->show();
    connect(fmProjManager, &ProjectManager::On_NewPage, this, &MainWindow::OnNewPageEvent);
    for (QWidget *form : {static_cast<QWidget *>(fmMessages), static_cast<QWidget *>(fmVersion),
                          static_cast<QWidget *>(fmHistory)})
        embed(form, pnlMessagesSub);

    if (auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data()))
        connect(this, &MainWindow::On_TabChanged, viewer, &HexFileViewer::UpdateHexFile, Qt::UniqueConnection);

    tsInfoChange(0);
    tsLHTabsChange(0);
    tsRHTabsChange(0);

    connect(fmOptions, &OptionsDialog::OnTitleChanged, this, &MainWindow::UpdateTitle);

    if (IDESettings->Preferences().ShowWelcomePage) {
        actWelcomeExecute();
        if (IDESettings->Preferences().ShowWelcomePage) {
            SelectTab(0);
            EditorTabsChange();
        }
    }
    if (IDESettings->Preferences().OpenLastFilesOnRestart)
        ReopenFiles();

    FillProgrammerSelector(IDESettings->Preferences().DefaultProgrammer);
    QPalette holder = pnlPageHolder->palette();
    holder.setColor(QPalette::Window, colorFromRef(IDESettings->MemoPrefs().PageColour));
    pnlPageHolder->setPalette(holder);
}

void MainWindow::ReopenFiles()
{
    // Each file of a long list costs the same however many came before: every file and folder
    // is looked at once, and the tab row and the page area wait for the end.
    const FileSystemSnapshot snapshot;
    const PageBatch batch(EditorTabs, pageStack);
    for (QString file = IDESettings->GetNextFileItem(); !file.isEmpty(); file = IDESettings->GetNextFileItem()) {
        const QFileInfo info(file);
        const QString name = info.fileName().toHtmlEscaped();
        if (!info.exists()) {
            if (SplashScreen)
                SplashScreen->AddLine("<FONT color=\"clRed\"><i><b>Can't find </b>" + name +
                                      "<FONT color=\"clBlack\"></i>");
            continue;
        }
        if (SplashScreen)
            SplashScreen->AddLine("<b>Opening </b>" + name);
        if (info.suffix().toUpper() == "XVPROJ")
            fmProjManager->OpenProject(file);
        else
            OpenPage(file, false, hlTavrin, true);
        // Without the event loop the events each new page posts to itself wait (a polish request
        // for each control, layout requests, queued calls), and Qt checks each new one against
        // all that wait: delivered page by page, each page costs the same. (Only a delivery of
        // every kind empties Qt's list.)
        QCoreApplication::sendPostedEvents();
    }
    const QString last = IDESettings->Preferences().LastActiveFile;
    if (!last.isEmpty() && !last.endsWith(".xvproj"))
        OpenPage(last, false, hlTavrin, true);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && !exposed && watched == windowHandle() && windowHandle()->isExposed()) {
        exposed = true;
        FitFrameOnScreen();
    }
    if (event->type() == QEvent::KeyPress && QApplication::activeWindow() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The event visits the parents of the widget it was meant for too: act for that one only.
        QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (key->key() == Qt::Key_F9 && held && watched == receiver && actCompile->isEnabled())
            actCompile->trigger();  // the key goes on to the widget as well
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ConnectBuildCommands()
{
    // Selector index 0 is "<none>"; entry i above it is the settings' programmer i - 1.
    const auto programmer = [this] {
        return IDESettings->AvailableProgrammers().GetProgrammerInfo(cmbCurrentProg->currentIndex() - 1);
    };
    connect(actCompile, &QAction::triggered, this, [this] { Build->actCompileExecute(); });
    connect(actCompileIncVer, &QAction::triggered, this, [this] { Build->actCompileIncVerExecute(); });
    connect(actProgram, &QAction::triggered, this,
            [this, programmer] { Build->actProgramExecute(programmer()); });
    connect(actCompAndProg, &QAction::triggered, this,
            [this, programmer] { Build->actCompAndProgExecute(programmer()); });
}

void MainWindow::ConnectOptions()
{
    fmOptions->ActiveSourceMemo = [this]() -> CodeEditor * { return ActiveEditor ? ActiveEditor->AdvMemo : nullptr; };
    fmOptions->SelectedProgrammer = [this] { return cmbCurrentProg->currentIndex(); };
    connect(fmOptions, &OptionsDialog::ProgrammerSelectorRefill, this, &MainWindow::FillProgrammerSelector);
    // Added, renamed and removed programmers show at once; the programmer chosen changes only
    // with Apply, or to "<none>" when it is removed.
    connect(fmOptions, &OptionsDialog::ProgrammerNamesChanged, this,
            [this] { SetProgrammerItems(cmbCurrentProg->currentIndex()); });
    connect(fmOptions, &OptionsDialog::ProgrammerRemoved, this, [this](int Index) {
        SetProgrammerItems(ProgrammerIndexAfterRemoval(cmbCurrentProg->currentIndex(), Index));
        SetProgrammerActStates();
    });
    connect(Options1, &QAction::triggered, this, [this] {
        fmOptions->show();
        fmOptions->raise();
        fmOptions->activateWindow();
    });
}

void MainWindow::FillProgrammerSelector(int Selected)
{
    SetProgrammerItems(Selected);
    cmbCurrentProgChange();
}

void MainWindow::SetProgrammerItems(int Selected)
{
    const QSignalBlocker quiet(cmbCurrentProg);
    cmbCurrentProg->clear();
    for (int i = 0; i < fmOptions->lbAvailableProgrammers->count(); ++i)
        cmbCurrentProg->addItem(fmOptions->lbAvailableProgrammers->item(i)->text());
    cmbCurrentProg->setCurrentIndex(Selected < cmbCurrentProg->count() ? Selected : -1);
}

void MainWindow::cmbCurrentProgChange()
{
    SetProgrammerActStates();
    fmOptions->SetActiveProgrammer(cmbCurrentProg->currentIndex());
}

void MainWindow::SetProgrammerActStates()
{
    const ProgrammerActionStates enabling = ProgrammerEnabling(cmbCurrentProg->currentIndex(), actCompile->isEnabled());
    actProgram->setEnabled(enabling.program);
    actCompAndProg->setEnabled(enabling.compileAndProgram);
}

// ---- Icon sizes and toolbars ----

void MainWindow::SetIconSize(bool Large)
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    icons = chooseIconSizes(screenDotsPerInch(screen), Large, icons);
    iconPixelRatio = screenPixelRatio(screen);
    AssignImages();
    RealignToolbars();
}

void MainWindow::mnuLargeIconsClick()
{
    // The item checks itself on the click; the check mark is what shutdown stores.
    SetIconSize(mnuLargeIcons->isChecked());
    RealignToolbars();
}

void MainWindow::RealignToolbars()
{
    // Qt lays the bars out left to right; which of them show, and whether they need a second
    // row, is ours to decide.
    tbFiles->setVisible(Files1->isChecked());
    tbEdit->setVisible(Edit2->isChecked());
    tbCodeFolding->setVisible(CodeFolding1->isChecked());
    tbCompile->setVisible(compile1->isChecked());
    WrapToolbars();
}

void MainWindow::WrapToolbars()
{
    // A bar cut short hides its last buttons, and the compile bar ends with the programmer
    // selector: when one row is too narrow, the compile bar starts a second one.
    int needed = 0;
    for (const QToolBar *bar : {tbFiles, tbEdit, tbCodeFolding, tbCompile})
        if (!bar->isHidden())
            needed += naturalWidth(bar);
    const bool wrap = needed > width();
    if (wrap != toolBarBreak(tbCompile)) {
        if (wrap)
            insertToolBarBreak(tbCompile);
        else
            removeToolBarBreak(tbCompile);
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    WrapToolbars();
}

// ---- Panes ----

void MainWindow::actLeftDockWindowExecute()
{
    pnlLeftHandDock->setVisible(actLeftDockWindow->isChecked());
}

void MainWindow::actRightDockWindowExecute()
{
    pnlRightHandDock->setVisible(actRightDockWindow->isChecked());
}

void MainWindow::actOutputWindowExecute()
{
    pnlOutputWindow->setVisible(actOutputWindow->isChecked());
}

void MainWindow::CodeExplorer1Click()
{
    if (!pnlLeftHandDock->isVisible() || !actLeftDockWindow->isChecked()) {
        actLeftDockWindow->setChecked(true);
        actLeftDockWindowExecute();
    }
    SelectPaneTab(tsLHTabs, 0);
}

void MainWindow::LibraryExplorer1Click()
{
    if (!actLeftDockWindow->isChecked()) {
        actLeftDockWindow->setChecked(true);
        actLeftDockWindowExecute();
    }
    SelectPaneTab(tsLHTabs, 1);
}

void MainWindow::FileExplorer1Click()
{
    // The menu item has never done anything; the tab shows the folder tree.
}

void MainWindow::SelectPaneTab(QTabBar *bar, int Index)
{
    bar->setCurrentIndex(Index);  // runs the tab's handler when the tab changes
}

void MainWindow::ShowLeftPanel(QWidget *panel)
{
    for (QWidget *p : {pnlCodeExpl, pnlLibExpl, pnlFileExpl, pnlPDFExpl})
        p->setVisible(p == panel);
}

void MainWindow::tsLHTabsChange(int Index)
{
    // The header names the panel shown, also when the page switch removes the PDF explorer's tab.
    lblLHHeader->setFullText(tsLHTabs->tabText(Index).trimmed());
    switch (Index) {
    case 0:
        ShowLeftPanel(pnlCodeExpl);
        break;
    case 1:
        ShowLeftPanel(pnlLibExpl);
        break;
    case 2:
        if (CurrentPage == ptPDF) {
            ShowLeftPanel(pnlPDFExpl);
            break;
        }
        [[fallthrough]];
    case 3:
        if (!FileExplorerTree) {
            auto *model = new QFileSystemModel(this);
            model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
            model->setRootPath(QDir::rootPath());
            FileExplorerTree = new QTreeView(pnlFileExpl);
            FileExplorerTree->setObjectName("ShellTreeView");
            FileExplorerTree->setModel(model);
            for (int column = 1; column < model->columnCount(); ++column)
                FileExplorerTree->hideColumn(column);
            FileExplorerTree->header()->hide();
            // A name the pane cuts short shows whole as the pointer rests on it.
            FileExplorerTree->setItemDelegate(new ElidedItemDelegate(FileExplorerTree));
            FileExplorerTree->setCurrentIndex(model->index(QDir::homePath()));
            FileExplorerTree->scrollTo(FileExplorerTree->currentIndex());
            pnlFileExpl->layout()->addWidget(FileExplorerTree);
        }
        ShowLeftPanel(pnlFileExpl);
        break;
    default:
        break;
    }
}

void MainWindow::ShowRightPanel(QWidget *panel, const QString &header)
{
    for (QWidget *p : {pnlCodeList, pnlProjMan, pnlLibMan})
        p->setVisible(p == panel);
    lblRHHeader->setFullText(header);
}

void MainWindow::tsRHTabsChange(int Index)
{
    switch (Index) {
    case 0:
        ShowRightPanel(pnlCodeList, "Drag/drop code to/from from Clip List");
        break;
    case 1:
        ShowRightPanel(pnlProjMan, QString());
        break;
    case 2:
        ShowRightPanel(pnlLibMan, QString());
        break;
    default:
        break;
    }
}

void MainWindow::tsInfoChange(int Index)
{
    const QList<QWidget *> forms{fmMessages, fmVersion, fmHistory};
    if (Index < 0 || Index >= forms.size())
        return;
    for (int i = 0; i < forms.size(); ++i)
        forms[i]->setVisible(i == Index);
}

// ---- Shutdown ----

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (closing || FormClose()) {
        closing = true;
        event->accept();
        emit Closed();
    } else {
        event->ignore();
    }
}

bool MainWindow::FormClose()
{
    if (ShellState.ExtAppActive) {
        // A tool that hangs must not keep the IDE open: ended on request, the close follows
        // once the build road has returned from it.
        const QString waiting = "Waiting for " + ShellState.AppName + " to complete";
        if (Prompter::instance().message(MsgKind::Warning, waiting + "\rEnd it and close Tavrin Studio?",
                                         mbYes | mbNo) == mbYes)
            EndRunningPrograms([window = QPointer<MainWindow>(this)] {
                if (window)
                    QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            });
        return false;
    }
    QString ActFile;
    if (EditorTabs->count() > 0 && PageType(EditorTabs->currentIndex()) == ptEditor && ActiveEditor)
        ActFile = ActiveEditor->GetPageInfo().Filename;

    QString project;
    if (fmProjManager->fOpen) {
        if (!fmProjManager->actCloseProjectExecute())
            return false;  // the window stays, so the project's changes can still be saved
        // Read after the close: a new project gets its folder only when the close saves it;
        // a bare name (never saved) could not be found at the next start.
        if (QFileInfo(fmProjManager->fProjectFilename).isAbsolute())
            project = fmProjManager->fProjectFilename;
    }
    if (EditorTabs->count() == 0) {
        SaveSettings(nullptr, QString());
        return true;
    }
    QStringList reopen;
    for (int i = 0; i < EditorTabs->count(); ++i)
        if (PageType(i) == ptEditor)
            if (auto *editor = qobject_cast<EditorPage *>(PageForm(i)))
                if (QFileInfo::exists(editor->GetPageInfo().Filename))
                    reopen << editor->GetPageInfo().Filename;
    if (!project.isEmpty())
        reopen << project;
    if (!AllFilesAction(true))
        return false;
    SaveSettings(&reopen, ActFile);
    return true;
}

bool MainWindow::SaveSettings(const QStringList *FilesOpenLst, const QString &ActFile)
{
    TWindowState state = wsNormal;
    if (isMinimized())
        state = wsMinimized;
    else if (isMaximized() || isFullScreen())
        state = wsMaximized;
    // What is shown when normal; a maximised window keeps the place it returns to.
    const QRect r = state == wsNormal ? geometry() : normalGeometry();
    const bool saved = IDESettings->Save(r.top(), r.left(), r.height(), r.width(), pnlLeftHandDock->width(),
                                         pnlRightHandDock->width(), pnlOutputWindow->height(),
                                         mnuLargeIcons->isChecked(), state, FilesOpenLst, ActFile);
    return saved;  // a failure has been told, with its reason, by the settings object
}
