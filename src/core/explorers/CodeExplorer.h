#pragma once
// The code explorer of the left pane: the device of the active editor page with its registers,
// and what the page declares, by category. A click on a declaration moves the page's caret to
// its line; a double-click on a register shows its bit names, on an include opens the file.
#include "explorers/CodeExplorerDatabase.h"

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
class QTreeView;
class CodeExplorerModel;
class EditorPage;

class CodeExplorer : public QWidget {
    Q_OBJECT
public:
    explicit CodeExplorer(QWidget *parent = nullptr);  // FormCreate

    // Gives the active editor page, or null while the current page is no editor page. By default
    // the main window's active editor.
    using TActiveEditorSource = std::function<EditorPage *()>;
    void SetActiveEditorSource(TActiveEditorSource Source) { fActiveEditor = std::move(Source); }

    // Enables or disables the toolbar; enabling rebuilds the tree, disabling empties it.
    void SetEnabledState(bool Value);
    // Keeps the expanded state of the categories, then empties the tree and the lists.
    void Clear();
    // Fills the lists from the active editor page; the number of categories.
    int BuildDatabase(const QString &DeviceName);
    const CodeExplorerDatabase &Database() const { return fDatabase; }
    CodeExplorerModel *Model() const { return fModel; }

    void vtCodeExplrClick();
    void vtCodeExplrDblClick();
    void tbSortClick();
    void ExpandAll();
    void CollapseAll();
    void DoOpenPage(const QString &FileName);

    QWidget *ToolBar1;
    QToolButton *ToolButton1, *ToolButton2, *tbSort;
    QWidget *ToolButton3;  // the separator
    QTreeView *vtCodeExplr;

    // Caption of the last item clicked that moved the caret; empty after a register or include.
    QString SelectedItem;

public slots:
    // Rebuilds the tree from the active editor page: on its text-changed event, on every switch
    // to an editor page and when the sort order is toggled.
    void UpdateExplorer();

signals:
    void OnOpenPage(const QString &FileName, bool AsReadOnly);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyIconSizes();
    EditorPage *ActiveEditor() const { return fActiveEditor ? fActiveEditor() : nullptr; }

    CodeExplorerDatabase fDatabase;
    // The lists last built and what they were built from: a page switch rebuilds the tree
    // twice, and switching back to a page nobody edited finds its lists as they were.
    struct TBuiltFrom {
        quint64 Revision = 0;  // of the page's items; unique across pages
        QString Device;
        QStringList Registers;
        bool Sorted = false;
        bool operator==(const TBuiltFrom &) const = default;
    };
    TBuiltFrom fBuiltFrom;
    CodeExplorerDatabase fBuilt;
    CodeExplorerModel *fModel;
    TActiveEditorSource fActiveEditor;
    // Expanded state of each category, one set for all pages, kept across rebuilds.
    std::array<bool, CodeExplorerDatabase::CategoryCount> NodeStates{};
};
