/*
 * Builds the library explorer pane: a toolbar, a popup menu with the search paths entry and the
 * two filter items, and a tree view over a LibraryExplorerModel that reads this widget's
 * LibraryDatabase. Each non-spontaneous show rebuilds the database from the search paths dialog's
 * TakenTickedPaths and then reloads the model, so BuildDatabase and ApplyFilter always run in that
 * order. The filter items control the visibility of the matching indicator buttons, store the tick
 * in the settings, and reload the model with a new mask. A double-click either asks for the
 * library to be opened or writes a procedure into the active editor page.
 */
#include "explorers/LibraryExplorer.h"

#include "mainwindow/ApplicationForms.h"
#include "mainwindow/IconSizes.h"
#include "explorers/LibraryExplorerIcons.h"
#include "explorers/LibraryExplorerModel.h"
#include "explorers/SearchPathsDialog.h"
#include "settings/Settings.h"
#include "ScreenDensity.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// A flat tool button on the toolbar, showing the picture with the given TLibImage number.
QToolButton *toolButton(QWidget *parent, const char *name, int image, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(LibraryExplorerIcon(image));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Adds a checkable menu item whose hint is used as both tool tip and status tip.
QAction *filterItem(QMenu *menu, const char *name, const QString &caption, const QString &hint)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setToolTip(hint);
    item->setStatusTip(hint);
    item->setCheckable(true);
    item->setChecked(true);  // both filters start ticked at every start of the program
    return item;
}
}  // namespace

LibraryExplorer::LibraryExplorer(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmLibExplorer");

    tbMain = new QWidget(this);
    tbMain->setObjectName("tbMain");
    tbtnExpandAll = toolButton(tbMain, "tbtnExpandAll", liExpand, "Expand all");
    tbtnCollapseAll = toolButton(tbMain, "tbtnCollapseAll", liCollapse, "Collapse all");
    // The two indicators are shown while their filter item is ticked, and they start visible
    // because both items start ticked.
    tbNonProcInd = toolButton(tbMain, "tbNonProcInd", liNoProcedures, "Exclude Procedures");
    tbProcInd = toolButton(tbMain, "tbProcInd", liProcedure, "Include Procedures");
    tbtnShowMenu = toolButton(tbMain, "tbtnShowMenu", liMenu, QString());

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->setToolTipsVisible(true);
    mnuSearchPaths = PopupMenu1->addAction("&Search Paths...");
    mnuSearchPaths->setObjectName("mnuSearchPaths");
    PopupMenu1->addSeparator();
    mnuIncProcs = filterItem(PopupMenu1, "mnuIncProcs", "&Include Procedures",
                             "Only show libraries which contain procedures");
    mnuExcludeProcs = filterItem(PopupMenu1, "mnuExcludeProcs", "&Exclude Procedures",
                                 "Only show Libraries which dont contain Procedures");
    tbtnShowMenu->setMenu(PopupMenu1);
    // InstantPopup opens the menu on a plain click, with no separate arrow area on the button.
    tbtnShowMenu->setPopupMode(QToolButton::InstantPopup);
    tbtnShowMenu->setStyleSheet("QToolButton::menu-indicator { image: none; }");  // its picture is the arrow

    // The stretch keeps the indicators and the menu button at the right edge at any width.
    // A narrow pane clips the toolbar rather than widening the main window.
    tbMain->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(tbMain);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(tbtnExpandAll);
    bar->addWidget(tbtnCollapseAll);
    bar->addStretch();
    bar->addWidget(tbNonProcInd);
    bar->addWidget(tbProcInd);
    bar->addWidget(tbtnShowMenu);

    // The model keeps a reference to fDatabase and copies no data, so every rebuild of the
    // database must be followed by Reload.
    fModel = new LibraryExplorerModel(fDatabase, this);
    vtMain = new QTreeView(this);
    vtMain->setObjectName("vtMain");
    vtMain->header()->hide();
    vtMain->setUniformRowHeights(true);
    vtMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree has no rows until the first Reload, which happens when the widget is first shown.
    vtMain->setModel(fModel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbMain);
    layout->addWidget(vtMain);

    connect(tbtnExpandAll, &QToolButton::clicked, this, &LibraryExplorer::ExpandAll);
    connect(tbtnCollapseAll, &QToolButton::clicked, this, &LibraryExplorer::CollapseAll);
    connect(mnuSearchPaths, &QAction::triggered, this, &LibraryExplorer::mnuSearchPathsClick);
    connect(mnuIncProcs, &QAction::triggered, this, &LibraryExplorer::mnuIncProcsClick);
    connect(mnuExcludeProcs, &QAction::triggered, this, &LibraryExplorer::mnuExcludeProcsClick);
    connect(vtMain, &QTreeView::doubleClicked, this, &LibraryExplorer::vtMainDblClick);

    ApplyIconSizes();
}

void LibraryExplorer::ApplyIconSizes()
{
    const QScreen *screen = this->screen();
    // The icon sizes are picked from the screen's dots per inch, then converted to
    // device-independent pixels with the screen's pixel ratio.
    const ExplorerIconChoice icons = chooseExplorerIconSizes(screenDotsPerInch(screen));
    const int tree = deviceIndependentPixels(icons.tree, screenPixelRatio(screen));
    const int toolbar = deviceIndependentPixels(icons.toolbar, screenPixelRatio(screen));
    vtMain->setIconSize(QSize(tree, tree));
    for (QToolButton *b : {tbtnExpandAll, tbtnCollapseAll, tbNonProcInd, tbProcInd, tbtnShowMenu})
        b->setIconSize(QSize(toolbar, toolbar));
}

void LibraryExplorer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and these do not rebuild the lists.
    if (!event->spontaneous())
        FormShow();
}

// Each showing reads the folders again, so libraries changed on disk appear.
void LibraryExplorer::FormShow() { BuildDatabase(); }

int LibraryExplorer::BuildDatabase()
{
    // When there is no search paths dialog, the build gets an empty folder list, so both lists are
    // empty and the tree shows nothing.
    const int count = fDatabase.BuildDatabase(fmSearchPaths ? fmSearchPaths->TakenTickedPaths() : QStringList());
    // The model stores indices into the library list, so it must be reset after every build, or
    // its rows would point at old positions.
    ApplyFilter();
    return count;
}

void LibraryExplorer::ApplyFilter()
{
    // Both items ticked give mask 3 and show everything; with only Include ticked the mask is 2
    // and only libraries that have procedures are shown.
    fModel->Reload(LibFilterMask(mnuExcludeProcs->isChecked(), mnuIncProcs->isChecked()));
}

void LibraryExplorer::ExpandAll()
{
    // Painting is turned off during the operation, so a large tree is repainted once instead of
    // once for each node.
    vtMain->setUpdatesEnabled(false);
    vtMain->expandAll();
    vtMain->setUpdatesEnabled(true);
}

void LibraryExplorer::CollapseAll()
{
    vtMain->setUpdatesEnabled(false);
    vtMain->collapseAll();
    vtMain->setUpdatesEnabled(true);
}

void LibraryExplorer::mnuSearchPathsClick()
{
    // Ticks changed here govern this explorer only; the options dialog stores them.
    if (fmSearchPaths && fmSearchPaths->Execute(this, false)) {
        // The dialog's state is taken over only when Execute returns true; a cancelled dialog
        // leaves the built lists unchanged.
        fmSearchPaths->TakeOver();
        BuildDatabase();
    }
}

void LibraryExplorer::mnuIncProcsClick()
{
    tbProcInd->setVisible(mnuIncProcs->isChecked());
    // The Include item stores its tick in ShowProcOnly.
    StoreFilterPref(&LibraryExplorerPreferences::ShowProcOnly, mnuIncProcs->isChecked());
    ApplyFilter();
}

void LibraryExplorer::mnuExcludeProcsClick()
{
    tbNonProcInd->setVisible(mnuExcludeProcs->isChecked());
    // The Exclude item stores its tick in HideDuplicates.
    StoreFilterPref(&LibraryExplorerPreferences::HideDuplicates, mnuExcludeProcs->isChecked());
    ApplyFilter();
}

// The settings keep the last toggle of each filter; the explorer never reads them back.
void LibraryExplorer::StoreFilterPref(bool LibraryExplorerPreferences::*Field, bool Ticked)
{
    // Without a settings object only the filter in memory changes.
    if (!IDESettings)
        return;
    // Reading and then writing the whole preference record keeps its other fields as they were.
    LibraryExplorerPreferences prefs = IDESettings->LibExplrPrefs();
    prefs.*Field = Ticked;
    IDESettings->SetLibExplrPrefs(prefs);
}

void LibraryExplorer::vtMainDblClick()
{
    const QModelIndex node = vtMain->currentIndex();
    const LibraryEntry *library = fModel->Library(node);
    // Nothing happens when there is no current node.
    if (!library)
        return;
    const LibraryProcedure *proc = fModel->Procedure(node);
    // For a library row, the file is opened read-only through the signal instead of being
    // inserted.
    if (!proc) {
        emit OnOpenPage(library->LibFileName, true);
        return;
    }
    // The source is asked again at every double-click, and the page object it returns is released
    // when this method returns. The result is null when no source was set or no editor page is
    // active.
    const std::unique_ptr<LibraryExplorerTarget> page = fActiveEditor ? fActiveEditor() : nullptr;
    if (page)
        InsertLibraryProcedure(*page, library->Caption, proc->Caption, proc->HintStr);
}
