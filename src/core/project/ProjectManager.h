#pragma once
// The project manager of the right pane: at most one open project, shown as a tree of its
// device and its file sections, with the project commands on its toolbar and tree menu. The file
// format is ProjectDocument's; pages are opened, switched and closed through the main window.
#include "project/ProjectFile.h"
#include "CoreTypes.h"

#include <QWidget>

class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class EditorPage;
class PageHost;

// The folder the manager's file dialogs start in, and that include names without one live in.
extern QString ProjectPath;

class ProjectManager : public QWidget {
    Q_OBJECT
public:
    // Tree node images.
    enum { imgClosedFolder = 0, imgGreyFolder = 1, imgOpenFolder = 2, imgDocument = 3 };
    static constexpr int LineRole = Qt::UserRole;        // a file node's line in the project file
    static constexpr int ImageRole = Qt::UserRole + 1;   // the node's image
    static constexpr int SelectedImageRole = Qt::UserRole + 2;
    static constexpr int PathRole = Qt::UserRole + 3;    // a file node's file

    explicit ProjectManager(QWidget *parent = nullptr);  // FormCreate
    // The pages the project's files open in; without them the project opens no page.
    void SetPageHost(PageHost *Pages) { fPages = Pages; }

    // Properties.
    bool IsOpen() const { return fOpen; }
    const ProjectDocument &ProjectFile() const { return fProjectFile; }
    QString ProjectFileName() const { return fProjectFilename; }
    tSavedStates ProjectSaveState() const { return fSavedState; }

    // Commands other parts of the IDE run.
    void OpenProject(const QString &FileName);
    // Holds the lines as the open project, and shows its tree, without opening any page: the
    // first step of OpenProject, and all an editor page needs to ask the project about.
    void AssignProject(const QString &FileName, const ProjectDocument &File);
    // False when the project file was not written (the reason has been told).
    bool SaveProject();
    void actNewProjectExecute();
    void actOpenProjectExecute();
    void actEditProjectExecute();
    // False when the project stays open: the user wanted it saved and it was not written.
    bool actCloseProjectExecute();
    void actOpenAllFilesExecute();
    void actRemoveExecute();
    void AddFileToProj();
    void RemoveFile(const QString &FileName);
    // Listed, with this exact spelling, as a source or library of the open project.
    bool InProject(const QString &FileName) const;
    // The open project's device; empty without a project.
    QString ProjectDevice() const;

    // Commands of the form's own toolbar and menus.
    void actAddFileToProjExecute();
    void actAddFileExecute();
    void actAddNewExecute();
    void NewFile(tFileCategory Category);
    void actExpandExecute();
    void actCollapseExecute();
    void SetButtonEnables();

    // Read directly by the main window and the editor page.
    bool fOpen = false;
    QString fProjectFilename;

    QTreeWidget *tvProjects;
    QWidget *ToolBar1;
    QToolButton *tbtnAddFile, *tbtnAddNew;
    QAction *actOpenProject, *actNewProject, *actOpenAllFiles, *actCloseProject, *actEditProject,
        *actAddFileToProj, *actAddNew, *actRemove, *actExpand, *actCollapse, *actAddFile, *mnuRemoveFile;
    QAction *NewSource, *NewData, *NewUser;
    QMenu *puNewFile, *puProjects;

signals:
    void On_NewPage(const QString &FileName, tFileCategory Category);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateActions();
    void CreateProjFile();
    void PopulateTreeHeader();
    void PopulateTree();
    void BuildList(tFileCategory Category, QTreeWidgetItem *Parent);
    QTreeWidgetItem *NewFileNode(const QString &Path);
    QTreeWidgetItem *CategoryNode(tFileCategory Category) const;
    void Rebuild();  // header and files, all expanded
    void AddFile(tFileCategory Category);
    bool AddFileToProjFile(const QString &FileName, tFileCategory Category);
    // Lists and opens the include files of the text, depth first, each file followed once.
    void LoadIncludes(const QStringList &SourceLines, QStringList &Followed);
    bool CloseProject();
    void MarkChanged();
    tFileCategory SelectedCategory() const;
    EditorPage *EditorPageOf(const QString &FileName) const;
    void ClearProject();
    void tvProjectsDblClick(QTreeWidgetItem *Item);
    void tvProjectsContextMenu(const QPoint &Pos);
    void SetImage(QTreeWidgetItem *Item, int Image, int SelectedImage);

    ProjectDocument fProjectFile;
    tSavedStates fSavedState = ssNewUnsaved;
    PageHost *fPages = nullptr;
};
