/*
 * Builds the code explorer pane: a toolbar with expand, collapse and sort buttons above a tree
 * view whose model reads fDatabase directly, so every change to the lists is followed by a model
 * reload. UpdateExplorer drives a refresh. Clear records which categories are expanded and empties
 * the lists; BuildDatabase refills them from the active editor page, reusing the last build when
 * nothing it depends on has changed; the reloaded tree then gets the saved expanded states back.
 * Leaf rows act on click and double-click, and F1 in the pane or in the tree shows the explorer's
 * help.
 */
#include "explorers/CodeExplorer.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "explorers/CodeExplorerIcons.h"
#include "explorers/CodeExplorerModel.h"
#include "lists/BitNamesDialog.h"
#include "editor/EditorPage.h"
#include "ElidedItemDelegate.h"
#include "HelpSystem.h"
#include "mainwindow/IconSizes.h"
#include "mainwindow/MainWindow.h"
#include "settings/Settings.h"
#include "language/IncludeFiles.h"
#include "ScreenDensity.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Makes a flat, auto-raised toolbar button that shows the explorer picture of the given index.
QToolButton *toolButton(QWidget *parent, const char *name, int image, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(CodeExplorerIcon(image));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setEnabled(false);  // until an editor page is current
    return b;
}

}  // namespace

CodeExplorer::CodeExplorer(QWidget *parent) : QWidget(parent)
{
    setObjectName("fmCodeExplorerVT");

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", ciExpandAll, "Expand All Nodes");
    ToolButton2 = toolButton(ToolBar1, "ToolButton2", ciCollapseAll, "Collapse All Nodes");
    auto *separator = new QFrame(ToolBar1);
    separator->setObjectName("ToolButton3");
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    ToolButton3 = separator;
    tbSort = toolButton(ToolBar1, "tbSort", ciSort, "Sort Nodes");
    tbSort->setCheckable(true);
    // The hint says "Sort Nodes" until the first toggle, whatever the stored state.
    tbSort->setChecked(IDESettings && IDESettings->CodeExplrSorted());

    // A narrow pane clips the toolbar rather than widening the main window.
    ToolBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(ToolButton1);
    bar->addWidget(ToolButton2);
    bar->addWidget(ToolButton3);
    bar->addWidget(tbSort);
    bar->addStretch();

    // The model keeps a reference to fDatabase and reads its lists whenever the view asks, so each
    // change to the lists must be followed by Reload.
    fModel = new CodeExplorerModel(fDatabase, this);
    vtCodeExplr = new QTreeView(this);
    vtCodeExplr->setObjectName("vtCodeExplr");
    vtCodeExplr->header()->hide();
    vtCodeExplr->setUniformRowHeights(true);
    vtCodeExplr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtCodeExplr->setModel(fModel);
    // A name longer than the pane is wide shows whole as the item's tooltip.
    vtCodeExplr->setItemDelegate(new ElidedItemDelegate(vtCodeExplr));
    // The tree takes keys first; F1 must still reach the explorer.
    vtCodeExplr->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(vtCodeExplr);

    connect(ToolButton1, &QToolButton::clicked, this, &CodeExplorer::ExpandAll);
    connect(ToolButton2, &QToolButton::clicked, this, &CodeExplorer::CollapseAll);
    connect(tbSort, &QToolButton::clicked, this, &CodeExplorer::tbSortClick);
    connect(vtCodeExplr, &QTreeView::clicked, this, &CodeExplorer::vtCodeExplrClick);
    connect(vtCodeExplr, &QTreeView::doubleClicked, this, &CodeExplorer::vtCodeExplrDblClick);

    // The icon sizes follow the screen the widget is on when it is built.
    ApplyIconSizes();
}

void CodeExplorer::ApplyIconSizes()
{
    // Sizes are chosen from the screen's dots per inch, then scaled by its pixel ratio into
    // device-independent pixels, separately for the tree and the toolbar; the separator has no
    // icon and is left out.
    const QScreen *screen = this->screen();
    const ExplorerIconChoice icons = chooseExplorerIconSizes(screenDotsPerInch(screen));
    const int tree = deviceIndependentPixels(icons.tree, screenPixelRatio(screen));
    const int toolbar = deviceIndependentPixels(icons.toolbar, screenPixelRatio(screen));
    vtCodeExplr->setIconSize(QSize(tree, tree));
    for (QToolButton *b : {ToolButton1, ToolButton2, tbSort})
        b->setIconSize(QSize(toolbar, toolbar));
}

void CodeExplorer::SetEnabledState(bool Value)
{
    for (QToolButton *b : {ToolButton1, ToolButton2, tbSort})
        b->setEnabled(Value);
    // Disabling empties the tree but keeps NodeStates, so the categories open as before when an
    // editor page is enabled again.
    if (Value)
        UpdateExplorer();
    else
        Clear();
}

void CodeExplorer::Clear()
{
    // Only categories with items tell their state: a page switch clears twice, and the second
    // time there is no tree; a category left without items keeps its state for when they return.
    for (int i = 0; i < CodeExplorerDatabase::CategoryCount; ++i) {
        const QModelIndex category = fModel->index(i, 0);
        if (fModel->hasChildren(category))
            NodeStates[i] = vtCodeExplr->isExpanded(category);
    }
    // The states must be read before this: with empty lists rowCount is 0 and index() gives only
    // invalid indexes. Reload then makes the view drop its indexes into the old lists.
    fDatabase.Clear();
    fModel->Reload();
}

int CodeExplorer::BuildDatabase(const QString &DeviceName)
{
    const EditorPage *page = ActiveEditor();
    // Without an editor page the lists hold only the categories, none with items.
    if (!page)
        return fDatabase.BuildDatabase(DeviceName, QStringList(), QStringList(), tbSort->isChecked());
    const SourceItemCache &items = page->SourceItems();
    // The build depends on the page's item revision, device, register list and sort order. If all
    // four match the last build and that build has categories, the cached lists are reused; the
    // isEmpty test forces the first build, while fBuiltFrom still holds its defaults.
    const TBuiltFrom from{items.Revision(), DeviceName, page->SFRs(), tbSort->isChecked()};
    if (from != fBuiltFrom || fBuilt.L0CodeData().isEmpty()) {
        fBuilt.BuildDatabase(DeviceName, page->SFRs(), items, from.Sorted);
        fBuiltFrom = from;
    }
    fDatabase = fBuilt;  // the lists are shared, not copied
    // The number of category records, the same after every build.
    return int(fDatabase.L0CodeData().size());
}

void CodeExplorer::UpdateExplorer()
{
    // Clearing first saves the expanded states; the early return for a page that is no editor page
    // leaves the tree empty.
    Clear();
    // A page's text event can still arrive after the user switched to another kind of page.
    const EditorPage *page = ActiveEditor();
    if (!page)
        return;
    BuildDatabase(page->GetPageInfo().Device);
    // Painting is held off while Reload and the setExpanded calls run, so the tree is drawn once.
    vtCodeExplr->setUpdatesEnabled(false);
    fModel->Reload();
    for (int i = 0; i < CodeExplorerDatabase::CategoryCount; ++i)
        vtCodeExplr->setExpanded(fModel->index(i, 0), NodeStates[i]);
    vtCodeExplr->setUpdatesEnabled(true);
}

void CodeExplorer::tbSortClick()
{
    // clicked arrives after the check state has toggled, so the rebuild sees the new order. The
    // changed Sorted value makes BuildDatabase rebuild rather than reuse fBuilt.
    UpdateExplorer();
    const bool sorted = tbSort->isChecked();
    tbSort->setToolTip(sorted ? "Unsort Nodes" : "Sort Nodes");
    if (IDESettings)
        IDESettings->SetCodeExplrSorted(sorted);
}

void CodeExplorer::ExpandAll()
{
    // Painting is off while every node expands, so the view redraws once.
    vtCodeExplr->setUpdatesEnabled(false);
    vtCodeExplr->expandAll();
    vtCodeExplr->setUpdatesEnabled(true);
}

void CodeExplorer::CollapseAll()
{
    vtCodeExplr->setUpdatesEnabled(false);
    vtCodeExplr->collapseAll();
    vtCodeExplr->setUpdatesEnabled(true);
}

void CodeExplorer::vtCodeExplrClick()
{
    const QModelIndex node = vtCodeExplr->currentIndex();
    const ItemRecord *record = fModel->Record(node);
    // Only rows without children act; a category with items only expands or collapses.
    if (!record || fModel->hasChildren(node))
        return;
    // Registers, includes and a device or includes category without items do not move the caret;
    // they clear SelectedItem instead.
    if (record->RecType == caDevice || record->RecType == caIncludes) {
        SelectedItem.clear();
        return;
    }
    EditorPage *page = ActiveEditor();
    if (!page)
        return;
    SelectedItem = record->Caption;
    CodeEditor *memo = page->AdvMemo;
    memo->setFocus();
    // A category without items leads to the first line. The text may have changed since the
    // last rebuild, so the line is kept inside it.
    const int key = fModel->parent(node).isValid() ? record->Key : 0;
    const int count = memo->LineCount();
    const int line = std::clamp(key, 0, std::max(0, count - 1));
    memo->SetActiveLine(line);
    memo->SetTopLine(CentredTopLine(line, memo->LinesOnScreen(), count));
}

void CodeExplorer::vtCodeExplrDblClick()
{
    const QModelIndex node = vtCodeExplr->currentIndex();
    const ItemRecord *record = fModel->Record(node);
    if (!record || fModel->hasChildren(node))
        return;
    const EditorPage *page = ActiveEditor();
    // A register, or a device category without registers, shows the bit names that start with its
    // caption; double-clicks on other categories do nothing here.
    if (record->RecType == caDevice) {
        const QStringList bits = page ? BitNamesForRegister(page->SFRBitNames(), record->Caption) : QStringList();
        if (fmBitNames)
            fmBitNames->ShowRegister(bits, record->Caption);
    } else if (record->RecType == caIncludes) {
        QString fileName = record->Caption;
        // The include is looked up through the search folders for the page's file; only a name the
        // lookup resolves is opened.
        if (GetFullIncludeFileName(fileName, IncludeSearchFolders::forPage(page ? page->FileName() : QString())))
            DoOpenPage(fileName);
    }
}

// Asks the signal's receiver to open the file for editing, not read-only.
void CodeExplorer::DoOpenPage(const QString &FileName) { emit OnOpenPage(FileName, false); }

namespace {
bool helpKey(QEvent *event)
{
    // The lambda shows the explorer's help topic; a true result ends the event's handling here.
    return HelpSystem::handleHelpKey(event, [] { HelpSystem::showHelp(HelpContext::CodeExplorer); });
}
}  // namespace

// The help key is checked before the widget's own handling.
bool CodeExplorer::event(QEvent *event) { return helpKey(event) || QWidget::event(event); }

// Only the tree's events are checked; everything else goes to the base filter.
bool CodeExplorer::eventFilter(QObject *watched, QEvent *event)
{
    // The tree takes keys first.
    return (watched == vtCodeExplr && helpKey(event)) || QWidget::eventFilter(watched, event);
}
