// The main window's commands that hand work to the current editor page or its source control:
// editing, search, print, folding, bookmarks, project, help and manuals. Each acts on the
// current editor page and does nothing when there is none.
#include "mainwindow/MainWindow.h"

#include "CodeEditor.h"
#include "language/CompilerInstallation.h"
#include "editor/EditingRules.h"
#include "editor/EditorPage.h"
#include "editor/FindDialogs.h"
#include "HelpSystem.h"
#include "Prompter.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QToolButton>

namespace {

// Gives the lines a line command acts on. QScintilla reports -1 for every selection position when
// nothing is selected, so the caret's line alone becomes the range. Otherwise only the start and
// end lines, not their columns, are passed to EditingRules::SelectedLines.
EditingRules::LineRange selectedLines(const CodeEditor &memo)
{
    int startLine = 0, startIndex = 0, endLine = 0, endIndex = 0;
    memo.getSelection(&startLine, &startIndex, &endLine, &endIndex);
    if (startLine < 0)
        return {memo.ActiveLine(), memo.ActiveLine()};
    return EditingRules::SelectedLines(startLine, endLine);
}

}  // namespace

void MainWindow::ConnectCommands()
{
    // Both search dialogs are made once, as children of the window, and live as long as it does.
    // Closing the find dialog clears the search highlights through FindDialogClose.
    FindDialog = new FindTextDialog(this);
    FindReplaceDialog = new ReplaceTextDialog(this);
    connect(FindDialog, &FindTextDialog::Closed, this, &MainWindow::FindDialogClose);
    // The default print set-up runs a modal QPrintDialog on the given printer and counts only
    // Accepted as confirmation.
    PrintDialog1 = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    // The page's own command on the current page, if there is one.
    const auto onPage = [this](QAction *action, auto command) {
        // ActiveEditor is read when the action fires, not when it is connected. So each command
        // acts on whatever page is current at that moment, and does nothing once that page has
        // gone.
        connect(action, &QAction::triggered, this, [this, command] {
            if (ActiveEditor)
                command(*ActiveEditor);
        });
    };
    // Cut, copy and paste change the text or the clipboard, so the editor action states are set
    // again after each of them.
    onPage(actCut, [this](EditorPage &page) {
        page.AdvMemo->cut();
        SetEditorActState(easEdit);
    });
    onPage(actCopy, [this](EditorPage &page) {
        page.AdvMemo->copy();
        SetEditorActState(easEdit);
    });
    onPage(actPaste, [this](EditorPage &page) {
        page.AdvMemo->paste();
        SetEditorActState(easEdit);
    });
    // Delete and Select All leave the action states as they were.
    onPage(actDelete, [](EditorPage &page) { page.AdvMemo->removeSelectedText(); });
    onPage(actSelectAll, [](EditorPage &page) { page.AdvMemo->selectAll(true); });
    onPage(actBlockComment, [](EditorPage &page) { page.BlockComment(); });
    onPage(actBlockUncomment, [](EditorPage &page) { page.BlockUncomment(); });
    onPage(actAddFold, [](EditorPage &page) { page.AddCodeFolding(); });
    onPage(actRemoveCodeFold, [](EditorPage &page) {
        // Only the fold on the caret's line is removed; the viewport is then repainted.
        page.AdvMemo->RemoveFoldAt(page.AdvMemo->ActiveLine());
        page.AdvMemo->viewport()->update();
    });
    onPage(actAddBookmark, [this](EditorPage &page) {
        page.AddBookmark();
        SetEditorActState(easEdit);
    });
    onPage(actDeleteBookmark, [this](EditorPage &page) {
        page.DelBookmark();
        SetEditorActState(easEdit);
    });

    // These commands are member functions, so other code can call them directly as well as through
    // their actions.
    connect(actUndo, &QAction::triggered, this, &MainWindow::actUndoExecute);
    connect(actRedo, &QAction::triggered, this, &MainWindow::actRedoExecute);
    connect(actIndent, &QAction::triggered, this, &MainWindow::actIndentExecute);
    connect(actOutDent, &QAction::triggered, this, &MainWindow::actOutDentExecute);
    connect(actHeader, &QAction::triggered, this, &MainWindow::actHeaderExecute);
    connect(actFind, &QAction::triggered, this, &MainWindow::actFindExecute);
    connect(actReplace, &QAction::triggered, this, &MainWindow::actReplaceExecute);
    connect(actPrint, &QAction::triggered, this, &MainWindow::actPrintExecute);
    connect(actExpandAll, &QAction::triggered, this, &MainWindow::actExpandAllExecute);
    connect(actCollapseAll, &QAction::triggered, this, &MainWindow::actCollapseAllExecute);
    connect(actDeleteAllBookmarks, &QAction::triggered, this, &MainWindow::actDeleteAllBookmarksExecute);

    // Project commands belong to the project manager.
    connect(actNewProject, &QAction::triggered, this, [this] {
        // Tab 1 of the right-hand bar is the one ProjectManager1Click shows. It is selected before
        // the project manager's own New Project command runs.
        SelectPaneTab(tsRHTabs, 1);
        fmProjManager->actNewProjectExecute();
    });
    connect(actOpenProject, &QAction::triggered, this, &MainWindow::actOpenProjectExecute);
    connect(actSaveProject, &QAction::triggered, this, [this] { fmProjManager->SaveProject(); });
    connect(actCloseProject, &QAction::triggered, this, [this] {
        // Closing the project changes which file commands apply, so the file action states are set
        // again.
        fmProjManager->actCloseProjectExecute();
        SetFileActStates();
    });
    connect(actAddFile, &QAction::triggered, this, [this] { fmProjManager->AddFileToProj(); });
    connect(actRemoveFile, &QAction::triggered, this, [this] {
        // Removes the current page's file from the project. With no page, nothing is removed.
        if (ActiveEditor)
            fmProjManager->RemoveFile(ActiveEditor->GetPageInfo().Filename);
    });
    connect(ProjectInfo1, &QAction::triggered, this, [this] { fmProjManager->actEditProjectExecute(); });
    connect(ProjectManager1, &QAction::triggered, this, &MainWindow::ProjectManager1Click);

    connect(actHelp, &QAction::triggered, this, [] { HelpSystem::showHelp(HelpContext::Contents); });
    connect(actOpenManual, &QAction::triggered, this, &MainWindow::actOpenManualExecute);
    connect(actOpenManual24, &QAction::triggered, this, &MainWindow::actOpenManual24Execute);
}

void MainWindow::ConnectPageCommands(EditorPage *Editor)
{
    // Called for each new editor page. The connections use the page as sender, so Qt drops them
    // when that page is destroyed.
    connect(Editor, &EditorPage::HelpRequested, this, [](int context) { HelpSystem::showHelp(context); });
    connect(Editor, &EditorPage::FindRequested, this, [this](const QString &text) {
        // A non-empty text from the page becomes the search text. An empty one keeps whatever the
        // dialog already holds.
        if (!text.isEmpty())
            FindDialog->SetFindText(text);
        actFindExecute();
    });
    connect(Editor, &EditorPage::ReplaceRequested, this, [this](const QString &text) {
        if (!text.isEmpty())
            FindReplaceDialog->SetFindText(text);
        actReplaceExecute();
    });
    connect(Editor, &EditorPage::SearchAgainRequested, this, [this](QsciScintilla *memo) {
        // Again, downwards, in the page the key came from; the dialog keeps its own choices.
        const SearchOptions kept = FindDialog->Options();
        // The find dialog's options and target are saved, changed for this one search, then
        // restored. Example: the dialog is set to search up in view A, and the key comes from view
        // B. B is searched downwards, and afterwards the dialog is again set to search up in A.
        QsciScintilla *aimed = FindDialog->Memo();
        SearchOptions down = kept;
        down.Down = true;
        FindDialog->SetOptions(down);
        FindDialog->SetMemo(memo);
        FindDialog->FindNext();
        FindDialog->SetOptions(kept);
        FindDialog->SetMemo(aimed);
    });
    connect(Editor, &EditorPage::FileReplaced, this, [this, Editor](const QString &file) {
        // The tab shows the file name without its last suffix: "src/main.bas" becomes "main" and
        // "a.b.c" becomes "a.b". TabOfForm gives -1 when the page has no tab, and then no caption
        // changes.
        const int tab = TabOfForm(Editor);
        if (tab >= 0)
            SetTabCaption(tab, QFileInfo(file).completeBaseName());
        // The title, device and action states belong to the current page only.
        if (Editor == ActiveEditor) {
            UpdateAppTitle(file);
            UpdateDevice(Editor->GetPageInfo().Device);
            SetEditorActState(easEdit);
        }
    });
}

void MainWindow::AimSearchDialogs(QsciScintilla *Target)
{
    // Both dialogs are aimed at the same view.
    FindDialog->SetMemo(Target);
    FindReplaceDialog->SetMemo(Target);
}

// ---- Editing ---------------------------------------------------------------------------------

void MainWindow::actUndoExecute()
{
    if (ActiveEditor)
        ActiveEditor->AdvMemo->undo();
    // This runs even without a page, so the states still follow.
    SetEditorActState(easEdit);  // without a page this turns them off
}

void MainWindow::actRedoExecute()
{
    if (ActiveEditor)
        ActiveEditor->AdvMemo->redo();
    SetEditorActState(easEdit);
}

namespace {
// Indents or outdents every selected line as one undo step.
void shiftSelectedLines(CodeEditor &memo, bool in)
{
    const EditingRules::LineRange range = selectedLines(memo);
    memo.beginUndoAction();
    // The range includes both ends: First 3 and Last 5 shift three lines.
    for (int line = range.First; line <= range.Last; ++line)
        in ? memo.indent(line) : memo.unindent(line);
    memo.endUndoAction();
}
}  // namespace

void MainWindow::actIndentExecute()
{
    if (ActiveEditor)
        shiftSelectedLines(*ActiveEditor->AdvMemo, true);
}

void MainWindow::actOutDentExecute()
{
    if (ActiveEditor)
        shiftSelectedLines(*ActiveEditor->AdvMemo, false);
}

void MainWindow::actHeaderExecute()
{
    // A read-only page, or no page, returns before the action states are set again.
    if (!ActiveEditor || ActiveEditor->AdvMemo->isReadOnly())
        return;
    // The header as the Options dialog shows it now, edits not yet applied included.
    QString header;
    // Each header line gets its own newline, so a three-line header inserts three whole lines.
    // These are inserted at column 0 of the caret's line, which moves down below them. An empty
    // header inserts nothing.
    for (const QString &line : fmOptions->RoutineHeaderLines())
        header += line + QLatin1Char('\n');
    if (!header.isEmpty()) {
        CodeEditor *memo = ActiveEditor->AdvMemo;
        const int line = memo->ActiveLine();
        memo->insertAt(header, line, 0);
        // The caret is placed at the start of the inserted header.
        memo->setCursorPosition(line, 0);
    }
    SetEditorActState(easEdit);
}

// ---- Search ----------------------------------------------------------------------------------

void MainWindow::actFindExecute()
{
    if (!ActiveEditor)
        return;
    // Once aimed at a view, the find dialog keeps it; it is aimed at the page's search target only
    // when it has none. Replace, by contrast, is always aimed at the page's editor.
    if (!FindDialog->Memo())
        FindDialog->SetMemo(ActiveEditor->SearchTarget());
    FindDialog->Execute();
}

void MainWindow::actReplaceExecute()
{
    if (!ActiveEditor)
        return;
    FindReplaceDialog->SetMemo(ActiveEditor->AdvMemo);
    FindReplaceDialog->Execute();
}

void MainWindow::FindDialogClose()
{
    // The dialog's target and the page's editor can be different views, so each has its highlight
    // cleared.
    FindTextDialog::ClearHighlight(FindDialog->Memo());
    if (ActiveEditor)
        FindTextDialog::ClearHighlight(ActiveEditor->AdvMemo);
}

// ---- Print -----------------------------------------------------------------------------------

void MainWindow::actPrintExecute()
{
    // Nothing is printed without a page or without a print set-up function.
    if (!ActiveEditor || !PrintDialog1)
        return;
    QPrinter printer;
    // The page prints only when the set-up is confirmed, using the printer as the set-up
    // configured it.
    if (PrintDialog1(printer))
        ActiveEditor->AdvMemo->Print(printer);
}

// ---- Folding and bookmarks -------------------------------------------------------------------

void MainWindow::actExpandAllExecute()
{
    if (!ActiveEditor)
        return;
    CodeEditor *memo = ActiveEditor->AdvMemo;
    memo->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);  // fold levels of every line
    // Styling the whole document first gives every line a fold level. SCI_FOLDALL then acts on all
    // fold headers, not only on the part already styled.
    memo->SendScintilla(QsciScintilla::SCI_FOLDALL, QsciScintilla::SC_FOLDACTION_EXPAND);
}

void MainWindow::actCollapseAllExecute()
{
    if (!ActiveEditor)
        return;
    CodeEditor *memo = ActiveEditor->AdvMemo;
    memo->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
    memo->SendScintilla(QsciScintilla::SCI_FOLDALL, QsciScintilla::SC_FOLDACTION_CONTRACT);
}

void MainWindow::actDeleteAllBookmarksExecute()
{
    if (!ActiveEditor)
        return;
    // The editor's markers and the page's own bookmark list are cleared together, so the two stay
    // matched.
    ActiveEditor->AdvMemo->ClearAllBookmarks();
    ActiveEditor->ClearBookmarkList();
    SetEditorActState(easEdit);
}

// ---- Project, view and help ------------------------------------------------------------------

void MainWindow::actOpenProjectExecute()
{
    // The dialog opens in the default source folder. Cancelling gives an empty name, which opens
    // nothing, but the action states are still set again.
    const QString file = Prompter::instance().openFileName(
        QStringLiteral("Open a Project"), IDESettings->Preferences().DefSourcePath,
        QStringLiteral("Project Files (*.xvproj)|*.xvproj"));
    if (!file.isEmpty()) {
        fmProjManager->OpenProject(file);
        SelectPaneTab(tsRHTabs, 1);
    }
    SetEditorActState(easEdit);
    SetFileActStates();
}

void MainWindow::ProjectManager1Click()
{
    if (!pnlRightHandDock->isVisible()) {
        // The right pane is shown through its action's check mark and handler, so the check mark
        // and the pane agree.
        actRightDockWindow->setChecked(true);
        actRightDockWindowExecute();
    }
    SelectPaneTab(tsRHTabs, 1);
}

void MainWindow::OpenManual(const QString &Path)
{
    // isFile is false both for a missing path and for a folder; in either case a message is shown
    // instead of a page.
    if (!QFileInfo(Path).isFile()) {
        showMessage(QStringLiteral("Unable find ") + Path);
        return;
    }
    // A manual opens as a read-only page with no highlighter and is shown at once.
    OpenPage(Path, true, hlNone, true);
}

void MainWindow::actOpenManualExecute()
{
    // The manual's path is found from the compiler path in the preferences.
    OpenManual(CompilerInstallation::compilerManual(IDESettings->Preferences().CompilerPath));
}

void MainWindow::actOpenManual24Execute()
{
    OpenManual(CompilerInstallation::compiler24Manual(IDESettings->Preferences().CompilerPath));
}
