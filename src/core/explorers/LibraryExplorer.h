#pragma once
// The library explorer of the left pane: the include libraries of the ticked search folders,
// each with the procedures it declares. Double-clicking a library opens it read-only; a
// procedure is written into the active editor page with its library's include line.
#include "explorers/LibraryExplorerTarget.h"
#include "explorers/LibraryDatabase.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;
class QTreeView;
class LibraryExplorerModel;
struct LibraryExplorerPreferences;

class LibraryExplorer : public QWidget {
    Q_OBJECT
public:
    explicit LibraryExplorer(QWidget *parent = nullptr);  // FormCreate

    // Gives the active editor page while the current page is an editor page, else null.
    using TEditorPageSource = std::function<std::unique_ptr<LibraryExplorerTarget>()>;
    void SetActiveEditorSource(TEditorPageSource Source) { fActiveEditor = std::move(Source); }

    // Rebuilds the lists from the ticked entries of the search paths dialog, then the tree.
    // Returns the number of libraries.
    int BuildDatabase();
    void ApplyFilter();
    const LibraryDatabase &Database() const { return fDatabase; }
    LibraryExplorerModel *Model() const { return fModel; }

    void vtMainDblClick();
    void mnuSearchPathsClick();
    void mnuIncProcsClick();
    void mnuExcludeProcsClick();
    void ExpandAll();
    void CollapseAll();

    QTreeView *vtMain;
    QWidget *tbMain;  // the toolbar
    QToolButton *tbtnExpandAll, *tbtnCollapseAll, *tbNonProcInd, *tbProcInd, *tbtnShowMenu;
    QMenu *PopupMenu1;
    QAction *mnuSearchPaths, *mnuIncProcs, *mnuExcludeProcs;

signals:
    // A library to open read-only, shown now.
    void OnOpenPage(const QString &FileName, bool AsReadOnly);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void StoreFilterPref(bool LibraryExplorerPreferences::*Field, bool Ticked);
    void ApplyIconSizes();

    LibraryDatabase fDatabase;
    LibraryExplorerModel *fModel;
    TEditorPageSource fActiveEditor;
};
