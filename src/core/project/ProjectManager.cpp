/*
 * Shows the open project as a tree and carries out the project commands: opening, creating,
 * editing, saving and closing a project, and adding and removing its files. Every change goes into
 * fProjectFile's lines first, and then the tree is rebuilt from them, in full through Rebuild or
 * only for new entries through PopulateTree. Each file node stores its path and the index of its
 * line (LineRole); double-click and Remove read that index, so the tree must be refreshed after
 * any change that shifts lines. fOpen says whether a project is open, and fSavedState whether it
 * still has to be written, with ssNewUnsaved meaning no file name has been chosen yet. Pages are
 * opened, selected and closed through fPages. ProjectPath is the folder in which most of the file
 * dialogs start.
 */
#include "project/ProjectManager.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "language/CodeAnalyser.h"
#include "language/IncludeFiles.h"
#include "editor/EditorPage.h"
#include "FlowLayout.h"
#include "HelpSystem.h"
#include "project/ProjectSetupDialog.h"
#include "Prompter.h"
#include "PageHost.h"
#include "settings/Settings.h"
#include "StringUtils.h"
#include "WinPaths.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Starts as the default source folder from the preferences and then follows the main source's
// folder, or the folder chosen in the setup dialog.
QString ProjectPath;

namespace {

// These texts are the category node captions and, in brackets, the section start markers, so
// GetCategory can map a node back to its category; both arrays keep the same order.
const QStringList CategoryNames{"Sources", "Libraries", "Data", "User"};
constexpr tFileCategory Categories[] = {fcSources, fcLibraries, fcData, fcUser};

QIcon themeIcon(const QString &name, const QString &fallback)
{
    // When the theme has no icon under the first name, the second theme name is tried.
    return QIcon::fromTheme(name, QIcon::fromTheme(fallback));
}

// The manager's image list: closed folder, grey folder, open folder, document.
QIcon imageOf(int image)
{
    switch (image) {
    case ProjectManager::imgClosedFolder:
        return themeIcon("folder", "inode-directory");
    case ProjectManager::imgGreyFolder: {
        // The grey folder is the folder icon's disabled rendering at three sizes, so it looks dim
        // at either tree icon size.
        const QIcon folder = themeIcon("folder", "inode-directory");
        QIcon grey;
        for (int size : {16, 24, 32})
            grey.addPixmap(folder.pixmap(size, QIcon::Disabled));
        return grey;
    }
    case ProjectManager::imgOpenFolder:
        return themeIcon("folder-open", "folder");
    default:
        return themeIcon("text-x-generic", "document-new");
    }
}

QAction *makeAction(QObject *owner, const char *name, const QString &text, const QString &hint,
                    const QString &icon)
{
    auto *action = new QAction(QIcon::fromTheme(icon), text, owner);
    action->setObjectName(name);
    // The hint serves as both the tooltip and the status bar text.
    action->setToolTip(hint);
    action->setStatusTip(hint);
    return action;
}

bool isFileNode(const QTreeWidgetItem *item)
{
    // A file node sits two levels below the root: root, then a category or the device node, then
    // the file.
    return item && item->parent() && item->parent()->parent();
}

}  // namespace

ProjectManager::ProjectManager(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmProjManager");
    // This runs for each new manager, so it resets the shared folder to the preferences.
    ProjectPath = IDESettings ? IDESettings->Preferences().DefSourcePath : QString();

    // CreateActions builds ToolBar1, which is used below, so it must run first.
    CreateActions();
    tvProjects = new QTreeWidget(this);
    tvProjects->setObjectName("tvProjects");
    tvProjects->setHeaderHidden(true);
    tvProjects->setRootIsDecorated(false);
    tvProjects->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvProjects->setContextMenuPolicy(Qt::CustomContextMenu);
    // Double-click opens a file, so expanding is left to the arrows and the Expand and Collapse
    // buttons.
    tvProjects->setExpandsOnDoubleClick(false);
    // The tree itself gets the keys (F1) and its viewport gets the mouse presses, so the filter is
    // installed on both.
    tvProjects->installEventFilter(this);
    tvProjects->viewport()->installEventFilter(this);

    // Above 96 DPI the tree and the toolbar use 24-pixel icons, otherwise 16-pixel ones.
    const int size = logicalDpiX() > 96 ? 24 : 16;
    tvProjects->setIconSize(QSize(size, size));
    for (QToolButton *b : ToolBar1->findChildren<QToolButton *>())
        b->setIconSize(QSize(size, size));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(tvProjects, 1);

    connect(tvProjects, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { tvProjectsDblClick(item); });
    connect(tvProjects, &QWidget::customContextMenuRequested, this, &ProjectManager::tvProjectsContextMenu);
    // Only nodes with children show their folder opening and closing.
    connect(tvProjects, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (item->childCount() > 0)
            SetImage(item, imgOpenFolder, imgOpenFolder);
    });
    connect(tvProjects, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        if (item->childCount() > 0)
            SetImage(item, imgClosedFolder, imgClosedFolder);
    });
    // With no tree yet, only Open Project and New Project are enabled.
    SetButtonEnables();
}

void ProjectManager::CreateActions()
{
    actOpenProject = makeAction(this, "actOpenProject", "Open Project", "Open Project", "document-open");
    actNewProject = makeAction(this, "actNewProject", "New Project", "Start a new Project", "folder-new");
    actOpenAllFiles = makeAction(this, "actOpenAllFiles", "Open All Files", "Open all QMX files in Project",
                                 "document-open-recent");
    actCloseProject = makeAction(this, "actCloseProject", "Close Project", "Close Project", "window-close");
    actEditProject = makeAction(this, "actEditProject", "Edit Project", "Edit Current Project", "document-properties");
    actAddFileToProj = makeAction(this, "actAddFileToProj", "Add File", "Add a file to the project", "list-add");
    actAddNew = makeAction(this, "actAddNew", "Add &New", "Add New file to project", "document-new");
    actRemove = makeAction(this, "actRemove", "Remove", "Remove file from project", "list-remove");
    actExpand = makeAction(this, "actExpand", "Expand", "Expand all nodes", "go-down");
    actCollapse = makeAction(this, "actCollapse", "Collapse", "Collapse all nodes", "go-up");
    // actAddFile, from the context menu, adds to the selected category; actAddFileToProj, on the
    // toolbar, chooses the category from the file's extension.
    actAddFile = makeAction(this, "actAddFile", "&Add File", "Add existing file to project", "list-add");
    mnuRemoveFile = makeAction(this, "mnuRemoveFile", "&Remove File", "Remove file from project", "list-remove");

    puNewFile = new QMenu(this);
    puNewFile->setObjectName("puNewFile");
    NewSource = puNewFile->addAction("&Source file");
    NewSource->setObjectName("NewSource");
    NewData = puNewFile->addAction("&Data File");
    NewData->setObjectName("NewData");
    NewUser = puNewFile->addAction("&User File");
    NewUser->setObjectName("NewUser");

    puProjects = new QMenu(this);
    puProjects->setObjectName("puProjects");
    puProjects->addAction(actAddFile);
    puProjects->addAction(actAddNew);
    puProjects->addSeparator();
    puProjects->addAction(mnuRemoveFile);

    // Every button in sight: in a narrow pane the bar wraps onto a second row instead of hiding
    // buttons behind an extension arrow.
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    auto *bar = new FlowLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(0);
    const auto button = [this, bar](QAction *action) {
        auto *b = new QToolButton(ToolBar1);
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        // The buttons take no focus, so clicking one leaves the keyboard focus, and the current
        // node, where they were.
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    for (QAction *action : {actOpenProject, actNewProject, actOpenAllFiles, actCloseProject, actEditProject})
        button(action);
    tbtnAddFile = button(actAddFileToProj);
    tbtnAddFile->setObjectName("tbtnAddFile");
    tbtnAddNew = button(actAddNew);
    tbtnAddNew->setObjectName("tbtnAddNew");
    tbtnAddNew->setMenu(puNewFile);
    // A click on the button itself adds a file of the selected category; the arrow opens puNewFile
    // to choose the category.
    tbtnAddNew->setPopupMode(QToolButton::MenuButtonPopup);
    for (QAction *action : {actRemove, actExpand, actCollapse})
        button(action);

    connect(actOpenProject, &QAction::triggered, this, &ProjectManager::actOpenProjectExecute);
    connect(actNewProject, &QAction::triggered, this, &ProjectManager::actNewProjectExecute);
    connect(actOpenAllFiles, &QAction::triggered, this, &ProjectManager::actOpenAllFilesExecute);
    connect(actCloseProject, &QAction::triggered, this, &ProjectManager::actCloseProjectExecute);
    connect(actEditProject, &QAction::triggered, this, &ProjectManager::actEditProjectExecute);
    connect(actAddFileToProj, &QAction::triggered, this, &ProjectManager::actAddFileToProjExecute);
    connect(actAddNew, &QAction::triggered, this, &ProjectManager::actAddNewExecute);
    connect(actRemove, &QAction::triggered, this, &ProjectManager::actRemoveExecute);
    // The context menu's Remove File and the toolbar's Remove share one handler, which acts on the
    // current node.
    connect(mnuRemoveFile, &QAction::triggered, this, &ProjectManager::actRemoveExecute);
    connect(actExpand, &QAction::triggered, this, &ProjectManager::actExpandExecute);
    connect(actCollapse, &QAction::triggered, this, &ProjectManager::actCollapseExecute);
    connect(actAddFile, &QAction::triggered, this, &ProjectManager::actAddFileExecute);
    connect(NewSource, &QAction::triggered, this, [this] { NewFile(fcSources); });
    connect(NewData, &QAction::triggered, this, [this] { NewFile(fcData); });
    connect(NewUser, &QAction::triggered, this, [this] { NewFile(fcUser); });
}

void ProjectManager::showEvent(QShowEvent *event)
{
    // The enables are refreshed each time the pane is shown.
    SetButtonEnables();
    QWidget::showEvent(event);
}

// F1 on the form is its own help, before the main window's help shortcut sees it.
bool ProjectManager::eventFilter(QObject *watched, QEvent *event)
{
    // A right click shows the menu for the selected node; it never selects another one.
    if (watched == tvProjects->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        return true;
    // The help key is handled here, and the event is consumed, before it reaches the main window.
    if (HelpSystem::handleHelpKey(event, [] { HelpSystem::showHelp(HelpContext::ProjectManager); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- The tree ----

void ProjectManager::SetImage(QTreeWidgetItem *Item, int Image, int SelectedImage)
{
    // The image numbers are kept in the item so that BuildList can tell whether a category node is
    // still grey.
    Item->setData(0, ImageRole, Image);
    Item->setData(0, SelectedImageRole, SelectedImage);
    QIcon icon;
    for (const QSize &size : {QSize(16, 16), QSize(24, 24)}) {
        icon.addPixmap(imageOf(Image).pixmap(size), QIcon::Normal);
        icon.addPixmap(imageOf(SelectedImage).pixmap(size), QIcon::Selected);
    }
    Item->setIcon(0, icon);
}

// The tree starts empty: the root shows the project's name, its first child shows the device, and
// the four category nodes follow, all grey until they get files.
void ProjectManager::PopulateTreeHeader()
{
    tvProjects->clear();
    auto *root = new QTreeWidgetItem(tvProjects, {fProjectFile.Value("Name")});
    SetImage(root, imgClosedFolder, imgOpenFolder);
    auto *device = new QTreeWidgetItem(root, {fProjectFile.Value("Device")});
    SetImage(device, imgGreyFolder, imgGreyFolder);
    for (const QString &name : CategoryNames)
        SetImage(new QTreeWidgetItem(root, {name}), imgGreyFolder, imgGreyFolder);
}

QTreeWidgetItem *ProjectManager::CategoryNode(tFileCategory Category) const
{
    QTreeWidgetItem *root = tvProjects->topLevelItem(0);
    if (!root)
        return nullptr;
    // The search starts at child 1, which skips the device node, whose text is the device name.
    const QString text = CategoryNames.value(int(Category) - int(fcSources));
    for (int i = 1; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == text)
            return root->child(i);
    return nullptr;
}

// A file node shows the file's name. Each file has its own, also when another file has the same
// name; a file listed twice has one, pointing at its later line.
QTreeWidgetItem *ProjectManager::NewFileNode(const QString &Path)
{
    // The node shows only the file name; the full path is in the tooltip and in PathRole.
    auto *node = new QTreeWidgetItem({WinPaths::extractFileName(Path)});
    node->setData(0, PathRole, Path);
    node->setToolTip(0, Path);
    SetImage(node, imgDocument, imgOpenFolder);
    return node;
}

// The nodes of a category's files, found by file and added in one go, so that a project of any
// size builds its tree in time proportional to its entries.
void ProjectManager::BuildList(tFileCategory Category, QTreeWidgetItem *Parent)
{
    // Existing children are looked up by path, so running this again keeps their nodes and only
    // updates their line indexes. A second entry for the same path reuses the first one's node.
    QHash<QString, QTreeWidgetItem *> nodes;
    for (int i = 0; i < Parent->childCount(); ++i)
        nodes.insert(Parent->child(i)->data(0, PathRole).toString(), Parent->child(i));
    QList<QTreeWidgetItem *> created;
    for (const ProjectEntry &entry : fProjectFile.Entries(Category)) {
        // Blank lines in the section give an empty file name and get no node.
        if (WinPaths::extractFileName(entry.Path).isEmpty())
            continue;
        QTreeWidgetItem *&node = nodes[entry.Path];
        if (!node)
            created << (node = NewFileNode(entry.Path));
        node->setData(0, LineRole, entry.Line);
    }
    if (created.isEmpty())
        return;
    // A category's first files turn its grey folder into a normal one.
    if (Parent->childCount() == 0 && Parent->data(0, ImageRole).toInt() == imgGreyFolder)
        SetImage(Parent, imgClosedFolder, imgOpenFolder);
    Parent->addChildren(created);
}

void ProjectManager::PopulateTree()
{
    // Existing nodes are not removed here. Removals go through Rebuild, which starts from an empty
    // tree.
    for (tFileCategory category : Categories)
        if (QTreeWidgetItem *node = CategoryNode(category))
            BuildList(category, node);
}

void ProjectManager::Rebuild()
{
    // The header is rebuilt from the current Name and Device values, so edits to them show after a
    // Rebuild.
    PopulateTreeHeader();
    PopulateTree();
    tvProjects->expandAll();
}

void ProjectManager::actExpandExecute()
{
    // Selecting the root first means the current node never ends up hidden inside a collapsed
    // category.
    if (QTreeWidgetItem *root = tvProjects->topLevelItem(0))
        tvProjects->setCurrentItem(root);
    tvProjects->expandAll();
}

void ProjectManager::actCollapseExecute()
{
    if (QTreeWidgetItem *root = tvProjects->topLevelItem(0))
        tvProjects->setCurrentItem(root);
    tvProjects->collapseAll();
}

void ProjectManager::SetButtonEnables()
{
    // A tree with nodes means a project is open or being set up; all the project commands follow
    // that.
    const bool nodes = tvProjects->topLevelItemCount() > 0;
    actOpenProject->setEnabled(true);
    actNewProject->setEnabled(true);
    for (QAction *action : {actAddFileToProj, actAddNew, actOpenAllFiles, actRemove, actExpand, actCollapse,
                            actEditProject, actCloseProject})
        action->setEnabled(nodes);
}

tFileCategory ProjectManager::SelectedCategory() const
{
    const QTreeWidgetItem *node = tvProjects->currentItem();
    // No selection, or the root, gives fcDevice, and so does the device node, since its text is no
    // category name.
    if (!node || !node->parent())
        return fcDevice;
    if (isFileNode(node))
        node = node->parent();
    return GetCategory(node->text(0));
}

void ProjectManager::tvProjectsDblClick(QTreeWidgetItem *Item)
{
    if (!isFileNode(Item) || !fPages)
        return;
    // The path is read from the document line the node points at, not from the node. An index out
    // of range yields an empty path, which fails the file check.
    const QString path = fProjectFile.Lines.value(Item->data(0, LineRole).toInt());
    if (QFileInfo(path).isFile())
        fPages->OpenPage(path, false, hlTavrin, true);
    else
        Prompter::instance().message(MsgKind::Error, "Cannot find " + path, mbOK);
}

void ProjectManager::tvProjectsContextMenu(const QPoint &Pos)
{
    const QTreeWidgetItem *selected = tvProjects->currentItem();
    // Nothing pops up for an empty tree or for the root. The device and category nodes get the
    // menu with Remove File disabled.
    if (tvProjects->topLevelItemCount() == 0 || !selected || !selected->parent())
        return;
    mnuRemoveFile->setEnabled(isFileNode(selected));
    puProjects->popup(tvProjects->viewport()->mapToGlobal(Pos));
}

// ---- The project's state ----

void ProjectManager::MarkChanged()
{
    // ssNewUnsaved is kept as it is, so the next save still asks for a file name.
    if (fSavedState == ssSaved)
        fSavedState = ssUnsaved;
}

void ProjectManager::ClearProject()
{
    tvProjects->clear();
    // fProjectFilename is not reset here; it is overwritten when the next project is opened or
    // created.
    fProjectFile = ProjectDocument();
    fOpen = false;
    SetButtonEnables();
    if (fPages)
        fPages->SetFileActStates();
}

bool ProjectManager::InProject(const QString &FileName) const
{
    // When no project is open, the emptied document is never consulted.
    return fOpen && fProjectFile.InProject(FileName);
}

QString ProjectManager::ProjectDevice() const
{
    return fOpen ? fProjectFile.Value("Device") : QString();
}

// The editor page showing the file, or none (a main source must have one).
EditorPage *ProjectManager::EditorPageOf(const QString &FileName) const
{
    int index = -1;
    if (!fPages || !fPages->PageIsOpen(FileName, index))
        return nullptr;
    return qobject_cast<EditorPage *>(fPages->PageForm(index));
}

// ---- Opening, creating, editing, saving and closing ----

void ProjectManager::actOpenProjectExecute()
{
    const QString file =
        Prompter::instance().openFileName("Open a Project", ProjectPath, "Project Files (.xvproj)|*.xvproj");
    if (!file.isEmpty())
        OpenProject(file);
    SetButtonEnables();
}

void ProjectManager::OpenProject(const QString &FileName)
{
    // Any open project is closed first. If the user keeps it open (its save failed), the new one
    // is not opened.
    if (fOpen && !actCloseProjectExecute())
        return;
    if (!QFileInfo(FileName).isFile()) {
        showMessage("Unable to find Project File " + FileName);
        return;
    }
    ProjectDocument file;
    QString error;
    if (!file.Load(FileName, &error)) {
        showError("Unable to read Project File " + FileName + "\r" + error);
        return;
    }
    // A file with no "Main" value is refused, whatever else it holds.
    if (!file.IsProject()) {
        showMessage(FileName + " is not a project file");
        return;
    }
    const QString main = file.Value("Main");
    if (!QFileInfo(main).isFile()) {
        showMessage("Unable to find Source file " + main);
        return;
    }
    // Open before the main source, so a source without a device of its own takes the project's.
    AssignProject(FileName, file);
    // Without a page host there is nowhere to show the main source, so the project just assigned
    // is dropped.
    if (!fPages) {
        ClearProject();
        return;
    }
    fPages->OpenPage(main, false, hlTavrin, true);
    EditorPage *page = EditorPageOf(main);
    if (!page) {
        showMessage("Unable to find Source file " + main);
        ClearProject();
        return;
    }
    if (page->GetPageInfo().Device.isEmpty())
        page->UpdatePageInfo(main);  // a page open before the project now takes its device
    const PageRecord info = page->GetPageInfo();
    // A source that names no device or clock leaves the project's own in place.
    if (!info.Device.isEmpty()) {
        // The source's device replaces the project's, and its core goes with it.
        fProjectFile.SetValue("Device", info.Device);
        fProjectFile.SetValue("Core", QString::number(info.DeviceCore));
    }
    if (info.Osc > 0)
        fProjectFile.SetValue("Xtal", QString::number(info.Osc));
    // Later file dialogs start in the main source's folder.
    ProjectPath = WinPaths::extractFilePath(info.Filename);
    // The tree is rebuilt so that the device node shows the device taken from the source.
    Rebuild();
    // The values copied from the source do not count as a change; the project opens as saved.
    fSavedState = ssSaved;
    SetButtonEnables();
    fPages->SetFileActStates();
    fPages->ShowProjectPane();
}

void ProjectManager::AssignProject(const QString &FileName, const ProjectDocument &File)
{
    // The tree is built here before the main source opens, so the project is already open while
    // the page loads.
    fProjectFile = File;
    fProjectFilename = FileName;
    fOpen = true;
    fSavedState = ssSaved;
    Rebuild();
    SetButtonEnables();
}

void ProjectManager::CreateProjFile()
{
    // The core is the series box's text and the clock is the spin box's number, each written
    // whole.
    fProjectFile = ProjectDocument::Create(fmProjSetup->edProjName->text(), fmProjSetup->cmbTargetDevice->currentText(),
                                        fmProjSetup->cmbSeries->currentText(),
                                        QString::number(fmProjSetup->spedClockSpeed->value()));
    // A new project has no files yet, so only the header nodes are built.
    PopulateTreeHeader();
    fSavedState = ssNewUnsaved;
}

void ProjectManager::actNewProjectExecute()
{
    // The setup dialog and the page host are both needed; without them nothing happens.
    if (!fmProjSetup || !fPages)
        return;
    if (fOpen && !actCloseProjectExecute())
        return;
    fmProjSetup->SetUpMode = smNew;
    // Clearing before the dialog disables the project buttons while it is up.
    ClearProject();
    if (fmProjSetup->exec() != QDialog::Accepted) {
        SetButtonEnables();
        return;
    }
    const QString name = fmProjSetup->edProjName->text();
    const QString mainFile = fmProjSetup->FilePathName;
    // The dialog may change the mode from smNew, to smNewNew for a new main source or
    // smNewExisting for an existing one, so it is read after it closes.
    const tProjSetupMode mode = fmProjSetup->SetUpMode;
    // Only a suggested name, with no folder: a project in state ssNewUnsaved asks for the real
    // name when it is saved.
    fProjectFilename = name + ".xvproj";
    ProjectPath = fmProjSetup->edProjDir->text();
    CreateProjFile();
    fOpen = true;

    if (mode == smNewNew) {
        // A new main source is an editor page named after the project. It gets a Device line and a
        // Declare Xtal line and is then bound to the chosen main file.
        EditorPage *page = fPages->AddEditPage(name, hlTavrin);
        if (page && page == fPages->ActivePage()) {
            // An empty page starts from no lines, so the two declarations come first.
            QStringList lines = page->AdvMemo->text().isEmpty() ? QStringList() : page->AdvMemo->Lines();
            lines << "Device = " + fmProjSetup->cmbTargetDevice->currentText()
                  << "Declare Xtal = " + fmProjSetup->spedClockSpeed->text();
            page->AdvMemo->setText(lines.join("\r\n"));  // runs the page's text-change handling
            page->BindToFile(mainFile);
            fPages->EditorTabsChange();
        }
    }
    // Both modes need the main source open in a page; without one the project is dropped.
    EditorPage *page = EditorPageOf(mainFile);
    if (!page) {
        showMessage("Unable to find Source file " + mainFile);
        ClearProject();
        return;
    }
    page->SetSavedState(ssNewUnsaved);
    const PageRecord info = page->GetPageInfo();
    // The main source becomes the first entry in [Sources].
    fProjectFile.InsertMainSource(info.Filename);
    if (!info.Device.isEmpty()) {
        fProjectFile.SetValue("Core", QString::number(info.DeviceCore));
        fProjectFile.SetValue("Device", info.Device);
    }
    // Setting Main is what makes the document a project for IsProject.
    fProjectFile.SetValue("Main", mainFile);
    if (info.Osc > 0)
        fProjectFile.SetValue("Xtal", QString::number(info.Osc));
    ProjectPath = WinPaths::extractFilePath(mainFile);
    // For an existing source, its includes are added as libraries. The list is seeded with the
    // main source, so an include of itself is skipped.
    if (mode == smNewExisting) {
        QStringList followed{QFileInfo(mainFile).canonicalFilePath()};
        LoadIncludes(page->AdvMemo->Lines(), followed);
    }
    Rebuild();
    tvProjects->setCurrentItem(tvProjects->topLevelItem(0));
    fSavedState = ssNewUnsaved;
    SetButtonEnables();
    fPages->SetFileActStates();

    // The dialog is left in edit mode for Edit Project.
    fmProjSetup->SetUpMode = smEdit;
    // The main source's page, not the last include opened, is the one to show.
    int index = -1;
    if (fPages->PageIsOpen(mainFile, index)) {
        fPages->SelectPage(index, false);
    }
    fPages->EditorTabsChange();
}

void ProjectManager::LoadIncludes(const QStringList &SourceLines, QStringList &Followed)
{
    // The include names are split on commas and spaces, and empty pieces are dropped.
    const QStringList names = GetItems(SourceLines, caIncludes).split(QRegularExpression("[, ]"), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        // Include names are read as the compiler reads them, and matched without regard to case,
        // as the compiler on Windows finds them; a relative one lies in the project's folder.
        const QString written = includeNamePath(name);
        // Example: "lcd.inc" with ProjectPath "C:\work" looks for "C:\work\lcd.inc" and finds
        // "LCD.INC" if that is how it is spelled on disk.
        const QString path = WinPaths::resolveCaseInsensitive(
            QFileInfo(written).isAbsolute() ? written : WinPaths::includeTrailingDelimiter(ProjectPath) + written);
        const QFileInfo info(path);
        // Canonical paths catch the same file reached by two spellings, and they stop cycles such
        // as a.inc including b.inc including a.inc.
        if (path.isEmpty() || !info.isFile() || Followed.contains(info.canonicalFilePath()))
            continue;
        Followed << info.canonicalFilePath();
        fPages->OpenPage(path, false, hlTavrin, true);
        // Each include found is opened as a page and listed under Libraries.
        AddFileToProjFile(path, fcLibraries);
        // The include's own text: its page when one shows it, else the file.
        const EditorPage *page = EditorPageOf(path);
        // An open page's text is used even when it is not saved, so the includes followed are the
        // ones being edited.
        LoadIncludes(page ? page->AdvMemo->Lines() : TextFile::loadLines(path), Followed);
    }
}

void ProjectManager::actEditProjectExecute()
{
    if (!fOpen || !fmProjSetup)
        return;
    ProjectSetupDialog &setup = *fmProjSetup;
    setup.edProjName->setText(fProjectFile.Value("Name"));
    // The series is chosen first, and cmbSeriesChange refills the device list for it before the
    // device is looked up.
    setup.cmbSeries->setCurrentIndex(setup.cmbSeries->findText(fProjectFile.Value("Core"), Qt::MatchExactly));
    setup.cmbSeriesChange();
    const QString device = fProjectFile.Value("Device");
    const int listed = setup.cmbTargetDevice->findText(device, Qt::MatchExactly);
    // A device missing from the list is still shown, as typed text.
    if (listed >= 0)
        setup.cmbTargetDevice->setCurrentIndex(listed);
    else
        setup.cmbTargetDevice->setEditText(device);
    // A clock that is no number reads as none, which the box shows as its least value.
    setup.spedClockSpeed->setValue(strToIntDef(fProjectFile.Value("Xtal"), 0));
    setup.SetUpMode = smEdit;
    // Cancelling leaves the project unchanged.
    if (setup.exec() != QDialog::Accepted)
        return;
    fProjectFile.SetValue("Name", setup.edProjName->text());
    fProjectFile.SetValue("Device", setup.cmbTargetDevice->currentText());
    fProjectFile.SetValue("Core", setup.cmbSeries->currentText());
    // An empty box text deletes the value's line, since SetValue removes a value set to empty.
    fProjectFile.SetValue("Xtal", setup.spedClockSpeed->text());
    // The tree is rebuilt so that the root and the device node show the new values.
    Rebuild();
    MarkChanged();
}

bool ProjectManager::SaveProject()
{
    // With no project open there is nothing to save, and that counts as success.
    if (!fOpen)
        return true;
    // Each changed source page is selected so the user sees it while being asked. A No, or a save
    // that fails, does not stop the project from being saved.
    for (const ProjectEntry &entry : fProjectFile.Entries(fcSources)) {
        int index = -1;
        if (!fPages || !fPages->PageIsOpen(entry.Path, index))
            continue;
        auto *page = qobject_cast<EditorPage *>(fPages->PageForm(index));
        if (!page)
            continue;
        fPages->SelectPage(index);
        if (page->SavedState() < ssSaved || page->AdvMemo->isModified()) {
            if (askQuestion(entry.Path + " has changed\r\nDo you want to save changes?", mbYes | mbNo) == mbYes &&
                page->SaveFile(entry.Path))
                page->SetSavedState(ssSaved);
        }
    }
    if (fSavedState == ssNewUnsaved) {
        QString chosen = Prompter::instance().saveFileName("Save Project File", ProjectPath,
                                                           "Project Files (*.xvproj)|*.xvproj", fProjectFilename);
        // A cancelled save dialog leaves the project unsaved and reports failure.
        if (chosen.isEmpty())
            return false;
        if (WinPaths::extractFileExt(chosen).isEmpty())
            chosen += ".xvproj";
        fProjectFilename = chosen;
        // Name takes the file name with its extension, e.g. "blink.xvproj".
        fProjectFile.SetValue("Name", WinPaths::extractFileName(chosen));
        Rebuild();
    }
    if (fSavedState < ssSaved) {
        QString error;
        bool cancelled = false;
        // A re-encoding the user declined gives no error message but still fails.
        if (!fProjectFile.Save(fProjectFilename, &error, &cancelled)) {
            if (!cancelled)
                showError("Unable to save Project File " + fProjectFilename + "\r" + error);
            return false;
        }
        fSavedState = ssSaved;
    }
    return true;
}

bool ProjectManager::actCloseProjectExecute()
{
    if (fPages) {
        const QStringList listed = fProjectFile.LinesAfterSources();
        // The walk goes from the last page to the first, so closing a tab does not shift the
        // indexes still to be visited.
        for (int i = fPages->PageCount() - 1; i >= 0; --i) {
            auto *page = qobject_cast<EditorPage *>(fPages->PageForm(i));
            // Only editor pages whose file is listed somewhere after [Sources] are closed; other
            // pages stay open.
            if (fPages->PageType(i) != ptEditor || !page || !listed.contains(page->GetPageInfo().Filename))
                continue;
            const PageRecord info = page->GetPageInfo();
            if (page->SavedState() < ssSaved || page->AdvMemo->isModified()) {
                // A No closes the page without saving it.
                if (askQuestion(info.DisplayName + " has changed.\r\nDo you want to save changes?", mbYes | mbNo) ==
                        mbYes &&
                    !page->SaveFile(info.Filename))
                    continue;  // not written: the page stays open rather than lose its text
            }
            fPages->CloseTab(i);
        }
    }
    // False means the project stayed open; OpenProject and actNewProjectExecute then stop.
    return CloseProject();
}

// A project the user wants saved stays open when it was not written (a full disk, a folder that
// cannot be written, a cancelled dialog), so its changes are not lost.
bool ProjectManager::CloseProject()
{
    // A No closes the project without writing it.
    if (fOpen && fSavedState < ssSaved && askQuestion("Save Project File?", mbYes | mbNo) == mbYes &&
        !SaveProject())
        return false;
    ClearProject();
    return true;
}

// ---- Files of the project ----

void ProjectManager::actOpenAllFilesExecute()
{
    if (!fOpen)
        return;
    // Only sources and libraries are opened. Each missing file gets its own message.
    for (tFileCategory category : {fcSources, fcLibraries})
        for (const ProjectEntry &entry : fProjectFile.Entries(category)) {
            if (QFileInfo(entry.Path).isFile())
                fPages->OpenPage(entry.Path, false, hlTavrin, false);
            else
                showMessage("Unable to find " + entry.Path);
        }
    // The main source is opened again last, after all the other files.
    fPages->OpenPage(fProjectFile.Value("Main"), true, hlTavrin, true);
}

bool ProjectManager::AddFileToProjFile(const QString &FileName, tFileCategory Category)
{
    if (!fProjectFile.AddFile(FileName, Category)) {
        // A section that cannot take the file: the user is told which project file needs mending.
        if (const QString problem = fProjectFile.SectionProblem(Category); !problem.isEmpty())
            showError(QStringLiteral("The project file %1 is damaged: %2.\r%3 was not added to the project.")
                          .arg(fProjectFilename, problem, FileName));
        return false;
    }
    // Inserting a line shifts every later line, and PopulateTree updates the line indexes of the
    // existing nodes as well as adding the new one.
    PopulateTree();
    MarkChanged();
    return true;
}

void ProjectManager::actAddFileToProjExecute()
{
    if (!fOpen)
        return;
    // The filter offers sources, libraries and data; the category is then taken from the
    // extension, so ".txt" goes to Data and anything unknown to User.
    const QString filter = QStringList{CatDelimiters(fcSources).Fltr, CatDelimiters(fcLibraries).Fltr,
                                       CatDelimiters(fcData).Fltr}
                               .join("|");
    const QString file = Prompter::instance().openFileName(
        "Open", IDESettings ? IDESettings->Preferences().DefSourcePath : ProjectPath, filter);
    if (file.isEmpty())
        return;
    // The file is opened only when it was really added.
    if (AddFileToProjFile(file, CategoryOfFile(file)))
        fPages->OpenPage(file, false, hlTavrin, true);
}

void ProjectManager::AddFileToProj()
{
    actAddFileToProjExecute();
}

void ProjectManager::actAddFileExecute()
{
    const tFileCategory category = SelectedCategory();
    // The root and the device node add nothing.
    if (category != fcDevice)
        AddFile(category);
}

void ProjectManager::AddFile(tFileCategory Category)
{
    const CategoryDelimiters delims = CatDelimiters(Category);
    // Unlike the toolbar's Add, the file is listed but not opened.
    const QString file = Prompter::instance().openFileName("Open", ProjectPath, delims.Fltr);
    if (!file.isEmpty())
        AddFileToProjFile(file, Category);
}

void ProjectManager::actAddNewExecute()
{
    const tFileCategory category = SelectedCategory();
    if (category != fcDevice)
        NewFile(category);
}

void ProjectManager::NewFile(tFileCategory Category)
{
    const CategoryDelimiters delims = CatDelimiters(Category);
    // The device, which has no section, gets nothing.
    if (!fOpen || delims.CStr.isEmpty())
        return;
    QString file = Prompter::instance().saveFileName("Save As", ProjectPath, delims.Fltr, delims.Ext);
    if (file.isEmpty())
        return;
    const QString defaultExt = WinPaths::extractFileExt(delims.Ext);
    // Example: "blink" for a source becomes "blink.bas". User files, whose default is "*.*", keep
    // the name as typed.
    if (WinPaths::extractFileExt(file).isEmpty() && defaultExt != ".*")
        file += defaultExt;
    // Refused when the name is still the default, e.g. "*.bas", or when the section is damaged.
    if (!AddFileToProjFile(file, Category))
        return;
    // An existing file is opened, never replaced by an empty page.
    if (QFileInfo(file).isFile()) {
        fPages->OpenPage(file, false, hlTavrin, true);
        return;
    }
    // The page is named without the extension: "C:\work\blink.bas" gives "blink".
    const QString pageName = WinPaths::changeFileExt(WinPaths::extractFileName(file), QString());
    emit On_NewPage(pageName, Category);
    // The new page stands for the listed file, so saving it writes there.
    if (EditorPage *page = fPages->ActivePage(); page && page->GetPageInfo().Filename == pageName)
        page->BindToFile(file);
}

void ProjectManager::actRemoveExecute()
{
    QTreeWidgetItem *node = tvProjects->currentItem();
    // Only file nodes can be removed.
    if (!isFileNode(node))
        return;
    if (askQuestion("Do you want to remove " + node->text(0) + " from the project?", mbYes | mbNo) != mbYes)
        return;
    // The line the node points at is deleted; this is valid only while the tree matches the
    // document, as after each change above.
    fProjectFile.RemoveLine(node->data(0, LineRole).toInt());
    // A full Rebuild is needed, because PopulateTree never removes nodes and the deletion shifted
    // every later line.
    Rebuild();
    MarkChanged();
}

void ProjectManager::RemoveFile(const QString &FileName)
{
    // The first line equal to the path, in exact case, is removed; the tree is left as it is when
    // there is none.
    if (!fProjectFile.RemoveFile(FileName))
        return;
    Rebuild();
    MarkChanged();
}
