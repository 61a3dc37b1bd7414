#pragma once
// The main window: a frame of menus, four toolbars, left, right and bottom panes around the page
// area. Its start-up, first showing and shutdown live in MainWindow.cpp, the building of its
// components in MainWindowFrame.cpp, and the page manager (tabs, pages, saving, closing, action
// states) in MainWindowPages.cpp.
#include "mainwindow/IconSizes.h"
#include "mainwindow/RememberedPlaces.h"
#include "CoreTypes.h"
#include "PageHost.h"
#include "WinPaths.h"

#include <QList>
#include <QMultiHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class PageStack;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeView;
class QPrinter;
class QsciScintilla;
class ClipListView;
class ElidedLabel;
class FindTextDialog;
class ReplaceTextDialog;

class EditorPage;
class OptionsDialog;
class CodeExplorer;
class LibraryExplorer;
class PdfExplorer;
class ProjectManager;
class HistoryPane;
class MessagesPane;
class VersionPane;
class PinSelectWizard;
class RecentFilesMenu;
class StartupSplash;
class BuildCommands;
class MainBuildHost;
class MainToolPages;
class IDEPageServices;

class MainWindow : public QMainWindow, public PageHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);  // FormCreate
    ~MainWindow() override;                          // FormDestroy

    // The toolbars' own menu: the View > Toolbars items, access keys and check marks included.
    QMenu *createPopupMenu() override;

    // The current page: only the page switch and the page adders set these.
    QPointer<EditorPage> ActiveEditor;
    tIDEPageType CurrentPage = ptNone;

    // Page operations other parts of the IDE call.
    EditorPage *ActivePage() const override;
    void OpenPage(const QString &FileName, bool IsReadOnly, tEditHighlighter Highlighter, bool ShowNow) override;
    EditorPage *AddEditPage(const QString &PageName, tEditHighlighter pHighlighter) override;
    bool PageIsOpen(const QString &FileName, int &Index) const override;
    void SelectPage(int Index, bool Announce = true) override;
    void EditorTabsChange() override;
    void CloseTab(int Index) override;
    bool AllFilesAction(bool CloseAll);
    void SetFileActStates() override;
    void ShowProjectPane() override;
    QWidget *VisibleWindow() override { return isVisible() ? this : nullptr; }
    void SetEditorActState(tEditActStates State);
    void UpdateTitle(bool FullName);
    void UpdateAppTitle(const QString &FileName);
    void UpdateDevice(const QString &DeviceName);
    QString MakeUniqueName(const QString &Name) const;
    int QueryCloseAction(const QString &FileName);
    // Saves a page as the Save command does: to its file, or through Save As for a page that has
    // none (a new page). False when the user cancelled or the file could not be written.
    bool SavePage(EditorPage *Editor) override;
    tIDEPageType PageType(int Index) const override;
    QWidget *PageForm(int Index) const override;
    QString TabCaption(int Index) const;  // the page name tab Index shows
    int PageCount() const override;
    QString StatusText(int Panel) const;

    // Commands of the Edit, Code Folding, bookmark, project, tools and help menus and bars
    // (MainWindowCommands.cpp).
    void actUndoExecute();
    void actRedoExecute();
    void actIndentExecute();
    void actOutDentExecute();
    void actHeaderExecute();
    void actFindExecute();
    void actReplaceExecute();
    void FindDialogClose();
    void actPrintExecute();
    void actExpandAllExecute();
    void actCollapseAllExecute();
    void actDeleteAllBookmarksExecute();
    void actOpenProjectExecute();
    void actOpenManualExecute();
    void actOpenManual24Execute();
    void ProjectManager1Click();

    // The clip list (MainWindowClipList.cpp).
    void tbOpenClipsClick();
    void tbSaveClipsClick();
    void tbClearClipsClick();
    void CodeListDragOver(QObject *Source, bool &Accept);
    void CodeListDragDrop(QObject *Source);

    // Frame operations.
    void SetIconSize(bool Large);
    void RealignToolbars();
    IconChoice IconSizes() const { return icons; }

    // Commands of the page area.
    void actNewSourceExecute();
    void actNewTextExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actSaveAllExecute();
    bool actCloseExecute();
    void ActCloseAllExecute();
    void Closeallotherpages1Click();
    void actWelcomeExecute();
    void tbtnAllowEditClick();
    void puTabsPopup(const QPoint &pos);

    // Requests from the welcome page, explorers, project manager and recent-files menu.
    void MRUMenuClick(QObject *Sender, const QString &Filename);
    void OnOpenPageEvent(const QString &FileName, bool AsReadOnly);
    void OnNewPageEvent(const QString &FileName, tFileCategory Category);
    void OnOpenProjEvent();
    void OnNewProjEvent();
    void OnMemoClickEvent();
    void OnMemoChangeEvent();

    // Pane commands.
    void actLeftDockWindowExecute();
    void actRightDockWindowExecute();
    void actOutputWindowExecute();
    void CodeExplorer1Click();
    void LibraryExplorer1Click();
    void FileExplorer1Click();
    void tsLHTabsChange(int Index);
    void tsRHTabsChange(int Index);
    void tsInfoChange(int Index);
    void mnuLargeIconsClick();

    // Actions.
    QAction *actNewSource, *actNewText, *actNewProject, *actOpen, *actOpenProject, *actSave, *actSaveAs,
        *actSaveAll, *actSaveProject, *actClose, *ActCloseAll, *actPrint, *actExit, *actAddFile,
        *actRemoveFile, *actCloseProject, *actWelcome;
    QAction *actUndo, *actRedo, *actCut, *actCopy, *actPaste, *actDelete, *actSelectAll, *actFind,
        *actReplace, *actIndent, *actOutDent, *actBlockComment, *actBlockUncomment, *actHeader;
    QAction *actAddFold, *actRemoveCodeFold, *actExpandAll, *actCollapseAll;
    QAction *actAddBookmark, *actDeleteBookmark, *actDeleteAllBookmarks, *actGoToBookmark;
    QAction *actCompile, *actCompileIncVer, *actCompAndProg, *actProgram;
    QAction *actLeftDockWindow, *actRightDockWindow, *actOutputWindow;
    QAction *actHelp, *actOpenManual, *actOpenManual24, *actAbout;
    QAction *mnuLargeIcons, *Files1, *Edit2, *CodeFolding1, *compile1;
    QAction *CodeExplorer1, *LibraryExplorer1, *FileExplorer1, *ProjectManager1;
    QAction *ProjectInfo1, *P24InterruptWizard1, *PeripheralPinSelect1, *ASCITable1, *Options1;

    // Menus.
    QMenu *File1, *Recent1, *puTabs, *Pages1, *puNew, *puRecent;

    // Toolbars and their named buttons.
    QToolBar *tbFiles, *tbEdit, *tbCodeFolding, *tbCompile, *tbBookmarks, *tbClips;
    QToolButton *tbtnGoToBookmark, *tbtnAllowEdit;
    QAction *tbtnAllowEditAction;
    QComboBox *cmbCurrentProg;

    // Panes.
    QWidget *pnlLeftHandDock, *pnlRightHandDock, *pnlOutputWindow, *pnlPageHolder, *pnlEditPage,
        *pnlEditHeader, *pnlMessagesSub;
    QWidget *pnlCodeExpl, *pnlLibExpl, *pnlFileExpl, *pnlPDFExpl;
    QWidget *pnlCodeList, *pnlProjMan, *pnlLibMan;
    QTabBar *tsLHTabs, *tsRHTabs, *tsInfo, *EditorTabs;
    ElidedLabel *lblLHHeader, *lblRHHeader;
    QToolButton *tbtnCloseLHSidebar, *tbtnCloseRHSidebar, *tbtnCloseMessages;
    QSplitter *splPanes, *splCentre;
    QStatusBar *sbMemo;
    QTreeView *FileExplorerTree;
    ClipListView *CodeList;

    // The search dialogs, aimed at the view shown of the current page.
    FindTextDialog *FindDialog;
    ReplaceTextDialog *FindReplaceDialog;
    // The print set-up: true when the user confirmed. Tests answer it in place of the dialog.
    std::function<bool(QPrinter &)> PrintDialog1;

    // Forms owned by the main window.
    OptionsDialog *fmOptions;
    CodeExplorer *fmCodeExplorerVT;
    LibraryExplorer *fmLibExplorer;
    PdfExplorer *fmPDFExplorer;
    ProjectManager *fmProjManager;
    MessagesPane *fmMessages;
    VersionPane *fmVersion;
    HistoryPane *fmHistory;
    PinSelectWizard *fmQMXPPSMain;
    RecentFilesMenu *MRU;
    QPointer<StartupSplash> SplashScreen;
    std::unique_ptr<MainBuildHost> BuildHost;
    std::unique_ptr<BuildCommands> Build;
    std::unique_ptr<MainToolPages> ToolPages;
    std::unique_ptr<IDEPageServices> PageServices;  // what every editor page asks of the IDE

signals:
    void On_TabChanged(QObject *Sender);
    void On_PageCreated(QObject *Sender, const QString &FileName);
    // The window has closed for good; the program ends its message loop on it.
    void Closed();

protected:
    // F9 with Shift, Ctrl or Alt, pressed anywhere in the window, compiles as F9 alone does.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Building the frame (MainWindowFrame.cpp).
    void CreateActions();
    void CreateMenus();
    void CreateToolbars();
    void CreatePanes();
    QWidget *CreateLeftPane();
    QWidget *CreateRightPane();
    QWidget *CreateCentre();
    QWidget *CreateBottomPane();
    void AssignImages();

    // Start-up and shutdown (MainWindow.cpp).
    void FormShow();
    void ReopenFiles();
    void ApplyGeometry();
    void ApplyPaneSizes();
    static QList<QRect> AvailableScreenAreas();  // the primary screen's first
    // Once the desktop has drawn the window, its frame is known: the frame must fit too.
    void FitFrameOnScreen();
    void WrapToolbars();
    // The selector takes the Available Programmers items and selects Selected, then its change
    // handling runs; the items alone are refreshed (the selection kept) when names change.
    void FillProgrammerSelector(int Selected);
    void SetProgrammerItems(int Selected);
    void cmbCurrentProgChange();
    // Program and Compile and Program follow the selector's entry.
    void SetProgrammerActStates();
    void ConnectBuildCommands();
    void ConnectOptions();
    void ConnectDeviceTools();  // MainWindowDeviceTools.cpp
    void ConnectCommands();     // MainWindowCommands.cpp
    void ConnectPageCommands(EditorPage *Editor);
    void AimSearchDialogs(QsciScintilla *Target);
    // The project commands, on exactly while a project is open; both action updates end with it.
    void SetProjectActStates();
    void OpenManual(const QString &Path);
    QString ClipFolder() const;
    bool FormClose();
    bool SaveSettings(const QStringList *FilesOpenLst, const QString &ActFile);
    void ShowLeftPanel(QWidget *panel);
    void ShowRightPanel(QWidget *panel, const QString &header);
    void SelectPaneTab(QTabBar *bar, int Index);

    // Page manager internals (MainWindowPages.cpp).
    struct PageEntry {
        tIDEPageType kind;
        QPointer<QWidget> form;
    };
    void AddPage(tIDEPageType Kind, QWidget *Form);
    void RemovePage(int Index);
    void SelectTab(int Index);
    int TabOfForm(const QWidget *Form) const;
    void SetTabCaption(int Index, const QString &Caption);
    void ShowPage(QWidget *Form);
    void ShowViewerPage(tIDEPageType Kind, QWidget *Page, const QString &Name);
    void AddPDFPage(const QString &Name);
    void AddDocPage(const QString &Name);
    void AddWelcome();
    bool FileSaveAs(EditorPage *Editor);
    bool QuerySavePage(EditorPage *Editor, bool &Cancelled);
    void FreeEditor(EditorPage *Editor);
    // Closes the page of tab Index and removes its tab, without the page switch: every page but
    // the welcome page, which lives for the run, is freed.
    void ClosePageOfTab(int Index);
    void ParkSharedForms();
    void ClearOutput();
    void RemovePDFExplorerTab();
    QIcon PageIcon(tIDEPageType Kind) const;
    bool HasEditableChanges(EditorPage *Editor) const;
    void ShowAllowEdit(bool Visible);
    void ShowEditState();  // read-only or modified, of the active editor page

    QList<PageEntry> FormsList;
    RememberedPlaces<const QWidget *> formPlaces;  // the place of each form in FormsList
    // While a file system snapshot lives (a long list opened in one go): the files of the pages
    // by identity, so that finding a file's page does not ask every page.
    struct PageFileIndex {
        quint64 snapshot = 0;
        qsizetype indexed = 0;  // FormsList entries indexed, from the first
        QMultiHash<FileIdentity, QPointer<QWidget>> pages;
    };
    mutable PageFileIndex pageFiles;
    QString PageFile(int Index) const;  // the file of an editor or PDF page, else empty
    int IndexedPageOf(const FileIdentity &Identity, const WinPaths::SameFileAs &Wanted) const;
    bool ClipboardHasText();
    std::optional<bool> clipboardHasText;  // known until the clipboard changes or the event loop runs
    PageStack *pageStack = nullptr;
    QWidget *blankPage = nullptr;  // shown while no tab is open
    QList<QLabel *> statusPanels;
    IconChoice icons;
    qreal iconPixelRatio = 1;  // the icon sizes are in the screen's pixels
    bool shown = false;
    bool exposed = false;
    bool closing = false;
    QString lastClipFolder;
};

extern MainWindow *fmIDEMain;
