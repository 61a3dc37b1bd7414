// The main window's life: creation (settings first, then its own forms, geometry, splash),
// first showing (panes filled, welcome page, reopened files), the pane commands, icon sizes,
// and shutdown (the refusal while a tool runs, the page questions, the settings written once).
#include "QMXIDEMain.h"

#include "AdvMemo.h"
#include "ApplicationForms.h"
#include "BuildCommands.h"
#include "CodeAnalyser.h"
#include "ColorRef.h"
#include "HelpSystem.h"
#include "HexFileViewerMAIN.h"
#include "MainBuildHost.h"
#include "MainToolPages.h"
#include "MemoLibExplorerTarget.h"
#include "EditorPage.h"
#include "FuseConfig.h"
#include "IDEIcons.h"
#include "IDEPageServices.h"
#include "PDFExplorer.h"
#include "ProcessRunner.h"
#include "Prompter.h"
#include "QMXAbout.h"
#include "QMXCodeExplorerVT.h"
#include "QMXHistory.h"
#include "QMXIDEOptions.h"
#include "QMXIDEReg.h"
#include "QMXLibExplorer.h"
#include "QMXProjManager.h"
#include "MruUnit.h"
#include "SplashScreen.h"
#include "WelcomePage.h"
#include "WindowGeometry.h"
#include "XVMessages.h"
#include "XVVersion.h"
#include "fmPPSWizardMain.h"

#include <QAction>
#include <QApplication>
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
#include <QStackedLayout>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

// Points at the main window while it exists; the destructor clears it only if it still points at
// that window.
TfmIDEMain *fmIDEMain = nullptr;

const QString TfmIDEMain::DonatePayPalUrl = QStringLiteral("https://www.wextools.com/donate/paypal/");
const QString TfmIDEMain::DonateCardUrl = QStringLiteral("https://www.wextools.com/donate/card/");

namespace {

// The storage path handed to the recent-files list when it is created.
const char *const RecentKey = "\\software\\WexTools\\TavrinNewIDE\\Recent";

// Turns a top-level form into a plain child widget of the panel and adds it to the panel's layout.
// The panel must already have a layout, because it is used without a check.
void embed(QWidget *form, QWidget *panel)
{
    form->setParent(panel);
    form->setWindowFlags(Qt::Widget);
    panel->layout()->addWidget(form);
}

}  // namespace

// The order of creation matters. Actions, menus and panes exist before the connections that refer
// to them. The settings exist before ApplyGeometry and the icon size read them. The options form
// and project manager exist before the page services that are handed them, and the build host
// exists before the commands and forms that use it.
TfmIDEMain::TfmIDEMain(QWidget *parent) : QMainWindow(parent)
{
    fmIDEMain = this;
    setObjectName("fmIDEMain");
    setWindowIcon(ideIcon({":/icons/tavrin.svg"}));
    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreatePanes();

    // The splash shows as soon as the components exist, before anything is loaded.
    SplashScreen = new TSplashScreen;
    SplashScreen->SetVersionText(" ");
    SplashScreen->show();
    // Lets the splash paint now, while keeping the user from acting on a half-built window.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    IDESettings = new TIDESettings();
    BuildCompiledExpressions();

    fmOptions = new TfmOptions(this);
    fmCodeExplorerVT = new TfmCodeExplorerVT(this);
    fmLibExplorer = new TfmLibExplorer(this);
    fmPDFExplorer = new TfmPDFExplorer(this);
    fmProjManager = new TfmProjManager(this);
    fmMessages = new TfmMessages(this);
    fmVersion = new TfmVersion(this);
    fmHistory = new TfmHistory(this);
    // The page services take the options form's styler and the project manager, so both must
    // already exist. Registering the instance lets editor pages reach the services without knowing
    // this window.
    PageServices = std::make_unique<TIDEPageServices>(fmOptions->QMXStyler(), fmProjManager);
    TEditorPageServices::setInstance(PageServices.get());
    BuildHost = std::make_unique<TMainBuildHost>(*this);
    BuildCommands = std::make_unique<TBuildCommands>(*BuildHost, *fmMessages, *fmVersion);
    fmMessages->setHost(BuildHost.get());
    fmVersion->setHost(BuildHost.get());
    connect(fmMessages, &TfmMessages::helpRequested, this, [](int context) { HelpSystem::showHelp(context); });
    connect(fmVersion, &TfmVersion::helpRequested, this, [](int context) { HelpSystem::showHelp(context); });
    ConnectBuildCommands();
    // Watching every event in the application is what lets eventFilter catch the F9 shortcut
    // whatever widget has focus.
    qApp->installEventFilter(this);
    ConnectOptions();
    ConnectCommands();
    fmQMXPPSMain = new TfmQMXPPSMain(this);
    // The pane forms start hidden. FormShow later embeds them into their panels and shows the ones
    // that belong on view.
    for (QWidget *form : {static_cast<QWidget *>(fmCodeExplorerVT), static_cast<QWidget *>(fmLibExplorer),
                          static_cast<QWidget *>(fmPDFExplorer), static_cast<QWidget *>(fmProjManager),
                          static_cast<QWidget *>(fmMessages), static_cast<QWidget *>(fmVersion),
                          static_cast<QWidget *>(fmHistory)})
        form->hide();

    ApplyGeometry();
    CurrentPage = ptNone;

    // The splash closes itself after a while, also while a start-up question waits for the user.
    if (SplashScreen) {
        SplashScreen->SetVersionText("Version: " + SplashScreen->VersionText());
        SplashScreen->AddLine("<b>Loading Tavrin Studio....</b>");
        SplashScreen->AddLine("<b>Loading Tavrin Libraries....</b>");
    }

    MRU = new TMostRecentFiles(this);
    MRU->SetRegPath(RecentKey);
    MRU->SetShowFullPath(true);
    connect(MRU, &TMostRecentFiles::OnMenuClick, this, &TfmIDEMain::MRUMenuClick);
    // The list moves its entries under whichever menu is about to open.
    connect(File1, &QMenu::aboutToShow, this, [this] { MRU->SetOwnerMenuItem(Recent1); });
    // The popup's submenu is found by object name; if it is not there, only the File menu hosts
    // the list.
    if (auto *recent = puRecent->findChild<QMenu *>("puRecentRecent"))
        connect(puRecent, &QMenu::aboutToShow, this, [this, recent] { MRU->SetOwnerMenuItem(recent); });
    connect(actAbout, &QAction::triggered, this, [] {
        if (fmQMXAbout) {
            fmQMXAbout->show();
            fmQMXAbout->raise();
        }
    });

    QToolTip::setFont(font());

    // The icon size and the menu check mark are both set from the same stored preference, so the
    // menu and the icons agree from the start.
    SetIconSize(IDESettings->Preferences().LargeIcons);
    pnlEditHeader->hide();
    mnuLargeIcons->setChecked(IDESettings->Preferences().LargeIcons);

    // Editing actions start disabled, and the file actions take their state from the current
    // pages.
    SetEditorActState(easDisabled);
    SetFileActStates();
}

TfmIDEMain::~TfmIDEMain()
{
    // The shared forms may sit in a page; they belong to the program, not to this window.
    ParkSharedForms();
    // The global services pointer is reset only if it still points at this window's services,
    // which are destroyed together with the window.
    if (&TEditorPageServices::instance() == PageServices.get())
        TEditorPageServices::setInstance(nullptr);
    // The splash was created without a parent, so nothing else deletes it.
    delete SplashScreen.data();
    // Unparenting the welcome form keeps it from being destroyed as one of the window's children.
    if (fmWelcome)
        fmWelcome->setParent(nullptr);
    // The global settings pointer is reset after the delete, so later readers find null instead of
    // freed memory.
    delete IDESettings;
    IDESettings = nullptr;
    if (fmIDEMain == this)
        fmIDEMain = nullptr;
}

// Fits the stored window rectangle to the screens' usable areas, offering the primary screen
// first. It then sizes the three side-by-side columns and the output pane from the stored sizes,
// within bounds.
void TfmIDEMain::ApplyGeometry()
{
    const TAppPrefs &p = IDESettings->Preferences();
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens << primary->availableGeometry();
    for (QScreen *s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            screens << s->availableGeometry();
    setGeometry(fitWindowRect(QRect(p.Left, p.Top, p.Width, p.Height), screens));
    const int width = geometry().width();
    const int height = geometry().height();
    // The stored sizes, as far as they leave the pages a usable area (a stored value may come
    // from a larger screen, or be damaged).
    constexpr int SmallestPane = 60, SmallestPages = 200;
    // With a 1000-pixel window and a stored left width of 900, the left pane becomes 740. The
    // right pane is then forced to 60, leaving exactly 200 for the pages.
    const int left = qBound(SmallestPane, p.LeftHandDock, qMax(SmallestPane, width - SmallestPages - SmallestPane));
    const int right = qBound(SmallestPane, p.RightHandDock, qMax(SmallestPane, width - SmallestPages - left));
    // On a window narrower than the minimums, qMax keeps the middle column at one pixel instead of
    // a negative size.
    splPanes->setSizes({left, qMax(1, width - left - right), right});
    // The output pane follows the same rule vertically: a 500-pixel window keeps it at no more
    // than 300, so 200 stay for the pages.
    const int bottom = qBound(SmallestPane, p.BottomDock, qMax(SmallestPane, height - SmallestPages));
    splCentre->setSizes({qMax(1, height - bottom), bottom});
}

void TfmIDEMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show event runs FormShow; later show events return here.
    if (shown)
        return;
    shown = true;
    FormShow();
}

// The one-time setup that needs the window shown. It connects the device tools and adds a blank
// page and the welcome form to the page stack. It embeds and wires the pane forms and sets each
// pane's tabs to their first entry. It then opens the welcome page and the reopened files, and
// finally fills the programmer list and sets the page colour.
void TfmIDEMain::FormShow()
{
    ConnectDeviceTools();
    RealignToolbars();
    blankPage = new QWidget(pnlEditPage);
    blankPage->setObjectName("pnlNoPage");
    pageStack->addWidget(blankPage);
    if (fmWelcome)
        pageStack->addWidget(fmWelcome);
    pageStack->setCurrentWidget(blankPage);

    embed(fmLibExplorer, pnlLibExpl);
    connect(fmLibExplorer, &TfmLibExplorer::OnOpenPage, this, &TfmIDEMain::OnOpenPageEvent);
    fmLibExplorer->SetActiveEditorSource([this]() -> std::unique_ptr<TLibExplorerTarget> {
        // The library explorer may write only into an editable editor page; for any other page,
        // and with no editor, it gets no target.
        if (CurrentPage != ptEditor || !ActiveEditor || ActiveEditor->AdvMemo->isReadOnly())
            return nullptr;
        return std::make_unique<TMemoLibExplorerTarget>(*ActiveEditor->AdvMemo);
    });
    fmLibExplorer->show();
    embed(fmCodeExplorerVT, pnlCodeExpl);
    fmCodeExplorerVT->show();
    connect(fmCodeExplorerVT, &TfmCodeExplorerVT::OnOpenPage, this, &TfmIDEMain::OnOpenPageEvent);
    embed(fmPDFExplorer, pnlPDFExpl);
    embed(fmProjManager, pnlProjMan);
    fmProjManager->show();
    connect(fmProjManager, &TfmProjManager::On_NewPage, this, &TfmIDEMain::OnNewPageEvent);
    for (QWidget *form : {static_cast<QWidget *>(fmMessages), static_cast<QWidget *>(fmVersion),
                          static_cast<QWidget *>(fmHistory)})
        embed(form, pnlMessagesSub);

    // Qt::UniqueConnection stops a second, duplicate connection from forming between this window
    // and the viewer.
    if (auto *viewer = qobject_cast<tfmHexFileViewer *>(fmHexFileViewer.data()))
        connect(this, &TfmIDEMain::On_TabChanged, viewer, &tfmHexFileViewer::UpdateHexFile, Qt::UniqueConnection);

    // Calling the tab handlers directly with index 0 shows each pane's first panel. A tab bar that
    // already sits at 0 would not signal a change on its own.
    tsInfoChange(0);
    tsLHTabsChange(0);
    tsRHTabsChange(0);

    connect(fmOptions, &TfmOptions::OnTitleChanged, this, &TfmIDEMain::UpdateTitle);

    if (IDESettings->Preferences().ShowWelcomePage) {
        actWelcomeExecute();
        // The setting is read again after actWelcomeExecute, so the first tab is selected only if
        // the setting still holds once that has run.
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

void TfmIDEMain::ReopenFiles()
{
    // Takes stored file names one at a time until an empty one comes back. Missing files are
    // reported in red on the splash and skipped, project files go to the project manager, and the
    // rest open as editable pages. The stored last active file is opened again at the end unless
    // it is a project.
    for (QString file = IDESettings->GetNextFileItem(); !file.isEmpty(); file = IDESettings->GetNextFileItem()) {
        const QFileInfo info(file);
        // The name is HTML-escaped because splash lines are rich text, as their bold and font tags
        // show.
        const QString name = info.fileName().toHtmlEscaped();
        if (!info.exists()) {
            if (SplashScreen)
                SplashScreen->AddLine("<FONT color=\"clRed\"><i><b>Can't find </b>" + name +
                                      "<FONT color=\"clBlack\"></i>");
            continue;
        }
        if (SplashScreen)
            SplashScreen->AddLine("<b>Opening </b>" + name);
        // A project file is recognised by its suffix in any letter case.
        if (info.suffix().toUpper() == "XVPROJ")
            fmProjManager->OpenProject(file);
        else
            OpenPage(file, false, hlTavrin, true);
    }
    const QString last = IDESettings->Preferences().LastActiveFile;
    if (!last.isEmpty() && !last.endsWith(".xvproj"))
        OpenPage(last, false, hlTavrin, true);
}

// Triggers a compile when F9 is pressed together with Shift, Ctrl or Alt while this window is
// active and compiling is enabled. The event is never consumed here.
bool TfmIDEMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && QApplication::activeWindow() == this) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only these three modifiers count, so a bare F9, or F9 with only Meta, does nothing here.
        const Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The event visits the parents of the widget it was meant for too: act for that one only.
        QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (key->key() == Qt::Key_F9 && held && watched == receiver && actCompile->isEnabled())
            actCompile->trigger();  // the key goes on to the widget as well
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmIDEMain::ConnectBuildCommands()
{
    // Selector index 0 is "<none>"; entry i above it is the settings' programmer i - 1.
    const auto programmer = [this] {
        // With index 0 or no selection (-1) this asks for entry -1 or -2, and GetProgrammerInfo
        // answers both with an empty entry.
        return IDESettings->AvailableProgrammers().GetProgrammerInfo(cmbCurrentProg->currentIndex() - 1);
    };
    connect(actCompile, &QAction::triggered, this, [this] { BuildCommands->actCompileExecute(); });
    connect(actCompileIncVer, &QAction::triggered, this, [this] { BuildCommands->actCompileIncVerExecute(); });
    // The programmer is read when the action fires, so the selection at that moment is what gets
    // used.
    connect(actProgram, &QAction::triggered, this,
            [this, programmer] { BuildCommands->actProgramExecute(programmer()); });
    connect(actCompAndProg, &QAction::triggered, this,
            [this, programmer] { BuildCommands->actCompAndProgExecute(programmer()); });
}

void TfmIDEMain::ConnectOptions()
{
    // The options form reaches the active memo through this callback, and gets null when no editor
    // is active.
    fmOptions->ActiveSourceMemo = [this]() -> TAdvMemo * { return ActiveEditor ? ActiveEditor->AdvMemo : nullptr; };
    connect(fmOptions, &TfmOptions::ProgrammerSelectorRefill, this, &TfmIDEMain::FillProgrammerSelector);
    connect(Options1, &QAction::triggered, this, [this] {
        fmOptions->show();
        fmOptions->raise();
        fmOptions->activateWindow();
    });
}

void TfmIDEMain::FillProgrammerSelector(int Selected)
{
    // Signals are blocked so that clearing and refilling fire no change handler; the handler is
    // run once by hand at the end.
    const QSignalBlocker quiet(cmbCurrentProg);
    cmbCurrentProg->clear();
    for (int i = 0; i < fmOptions->lbAvailableProgrammers->count(); ++i)
        cmbCurrentProg->addItem(fmOptions->lbAvailableProgrammers->item(i)->text());
    // An index past the list selects nothing: Selected 5 with three entries gives -1.
    cmbCurrentProg->setCurrentIndex(Selected < cmbCurrentProg->count() ? Selected : -1);
    cmbCurrentProgChange();
}

void TfmIDEMain::cmbCurrentProgChange()
{
    // The program actions depend both on the selected programmer and on whether compiling is
    // possible. The choice is then passed back to the options form.
    const TProgrammerEnabling enabling = ProgrammerEnabling(cmbCurrentProg->currentIndex(), actCompile->isEnabled());
    actProgram->setEnabled(enabling.program);
    actCompAndProg->setEnabled(enabling.compileAndProgram);
    fmOptions->SetActiveProgrammer(cmbCurrentProg->currentIndex());
}

// ---- Icon sizes and toolbars ----

void TfmIDEMain::SetIconSize(bool Large)
{
    // Falls back to the primary screen before the window has a screen of its own, and to 96 dpi
    // when there is no screen at all.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    icons = chooseIconSizes(dpi, Large, icons);
    AssignImages();
    RealignToolbars();
}

void TfmIDEMain::mnuLargeIconsClick()
{
    // The item checks itself on the click; the check mark is what shutdown stores.
    SetIconSize(mnuLargeIcons->isChecked());
    RealignToolbars();
}

void TfmIDEMain::RealignToolbars()
{
    // Qt lays the bars out left to right; only which of them show is ours to decide.
    tbFiles->setVisible(Files1->isChecked());
    tbEdit->setVisible(Edit2->isChecked());
    tbCodeFolding->setVisible(CodeFolding1->isChecked());
    tbCompile->setVisible(compile1->isChecked());
}

// ---- Panes ----

void TfmIDEMain::actLeftDockWindowExecute()
{
    pnlLeftHandDock->setVisible(actLeftDockWindow->isChecked());
}

void TfmIDEMain::actRightDockWindowExecute()
{
    pnlRightHandDock->setVisible(actRightDockWindow->isChecked());
}

void TfmIDEMain::actOutputWindowExecute()
{
    pnlOutputWindow->setVisible(actOutputWindow->isChecked());
}

void TfmIDEMain::CodeExplorer1Click()
{
    // Makes sure the left pane is checked and shown before switching to its first tab, which
    // tsLHTabsChange maps to the code explorer.
    if (!pnlLeftHandDock->isVisible() || !actLeftDockWindow->isChecked()) {
        actLeftDockWindow->setChecked(true);
        actLeftDockWindowExecute();
    }
    SelectPaneTab(tsLHTabs, 0);
}

void TfmIDEMain::LibraryExplorer1Click()
{
    if (!actLeftDockWindow->isChecked()) {
        actLeftDockWindow->setChecked(true);
        actLeftDockWindowExecute();
    }
    SelectPaneTab(tsLHTabs, 1);
}

void TfmIDEMain::FileExplorer1Click()
{
    // The menu item has never done anything; the tab shows the folder tree.
}

void TfmIDEMain::SelectPaneTab(QTabBar *bar, int Index)
{
    bar->setCurrentIndex(Index);  // runs the tab's handler when the tab changes
}

void TfmIDEMain::ShowLeftPanel(QWidget *panel)
{
    // Exactly one of the four left panels stays visible; a widget that is none of them hides all
    // four.
    for (QWidget *p : {pnlCodeExpl, pnlLibExpl, pnlFileExpl, pnlPDFExpl})
        p->setVisible(p == panel);
}

void TfmIDEMain::tsLHTabsChange(int Index)
{
    switch (Index) {
    case 0:
        ShowLeftPanel(pnlCodeExpl);
        break;
    case 1:
        ShowLeftPanel(pnlLibExpl);
        break;
    case 2:
        // Tab 2 shows the PDF explorer only while a PDF page is current. Otherwise it falls
        // through and shows the folder tree, as tab 3 does.
        if (CurrentPage == ptPDF) {
            ShowLeftPanel(pnlPDFExpl);
            break;
        }
        [[fallthrough]];
    case 3:
        // The folder tree is built on first use. It shows only folders and drives, with the name
        // column only and no header, and opens at the home folder.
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

void TfmIDEMain::ShowRightPanel(QWidget *panel, const QString &header)
{
    for (QWidget *p : {pnlCodeList, pnlProjMan, pnlLibMan})
        p->setVisible(p == panel);
    // Only the clip list has header text; the other panels clear it.
    lblRHHeader->setText(header);
}

void TfmIDEMain::tsRHTabsChange(int Index)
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

void TfmIDEMain::tsInfoChange(int Index)
{
    const QList<QWidget *> forms{fmMessages, fmVersion, fmHistory};
    // Out-of-range indexes, including the -1 an emptied tab bar reports, leave the forms as they
    // are.
    if (Index < 0 || Index >= forms.size())
        return;
    for (int i = 0; i < forms.size(); ++i)
        forms[i]->setVisible(i == Index);
}

// ---- Shutdown ----

void TfmIDEMain::closeEvent(QCloseEvent *event)
{
    // Once FormClose has agreed, closing stays set, so a later close event is accepted without
    // asking again. Closed is emitted on every accepted close.
    if (closing || FormClose()) {
        closing = true;
        event->accept();
        emit Closed();
    } else {
        event->ignore();
    }
}

bool TfmIDEMain::FormClose()
{
    // Refuses while an external tool runs. Otherwise it closes the project and gathers, for the
    // next start, the existing files of open editor pages plus the saved project. It then runs
    // AllFilesAction, and a false answer from it keeps the window open with no settings written.
    if (ShellState.ExtAppActive) {
        Prompter::instance().message(MsgKind::Warning, "Waiting for " + ShellState.AppName + " to complete", mbOK);
        return false;
    }
    QString ActFile;
    // The active file is remembered only when the current tab is an editor page.
    if (EditorTabs->count() > 0 && PageType(EditorTabs->currentIndex()) == ptEditor && ActiveEditor)
        ActFile = ActiveEditor->GetPageInfo().Filename;

    QString project;
    if (fmProjManager->fOpen) {
        fmProjManager->actCloseProjectExecute();
        // Read after the close: a new project gets its folder only when the close saves it;
        // a bare name (never saved) could not be found at the next start.
        if (QFileInfo(fmProjManager->fProjectFilename).isAbsolute())
            project = fmProjManager->fProjectFilename;
    }
    // With no pages open there is nothing to ask about, so the settings are written at once with
    // no file list.
    if (EditorTabs->count() == 0) {
        SaveSettings(nullptr, QString());
        return true;
    }
    QStringList reopen;
    for (int i = 0; i < EditorTabs->count(); ++i)
        if (PageType(i) == ptEditor)
            if (auto *editor = qobject_cast<TfmEditor *>(PageForm(i)))
                if (QFileInfo::exists(editor->GetPageInfo().Filename))
                    reopen << editor->GetPageInfo().Filename;
    if (!project.isEmpty())
        reopen << project;
    if (!AllFilesAction(true))
        return false;
    SaveSettings(&reopen, ActFile);
    return true;
}

bool TfmIDEMain::SaveSettings(const QStringList *FilesOpenLst, const QString &ActFile)
{
    TWindowState state = wsNormal;
    // Minimised takes precedence over maximised, and full screen is stored as maximised.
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
