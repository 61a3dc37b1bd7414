/*
 * Gives the device tools one reusable Page object that wraps the active editor. Each
 * ActiveToolPage call re-points it, so a pointer handed out earlier follows whichever editor was
 * active at the latest call. The wrapped editor is held by a QPointer, so once that editor is
 * destroyed every method returns empty, 0, read-only or does nothing.
 */
#include "mainwindow/MainToolPages.h"

#include "CodeEditor.h"
#include "editor/EditorPage.h"
#include "EditorLineEdits.h"
#include "mainwindow/MainWindow.h"

ToolPage *MainToolPages::ActiveToolPage()
{
    // When there is no active editor, nullptr is returned and fPage keeps its previous editor.
    if (!fMain || !fMain->ActiveEditor)
        return nullptr;
    fPage.editor = fMain->ActiveEditor;
    return &fPage;
}

QString MainToolPages::Page::Device() const { return editor ? editor->GetPageInfo().Device : QString(); }

int MainToolPages::Page::CoreNumber() const { return editor ? editor->GetPageInfo().DeviceCore : 0; }

bool MainToolPages::Page::ReadOnly() const { return !editor || editor->AdvMemo->isReadOnly(); }

void MainToolPages::Page::InsertLinesAboveCursorLine(const QStringList &lines)
{
    if (!editor)
        return;
    CodeEditor &memo = *editor->AdvMemo;
    // Inserting at one less than the cursor line puts the lines above it; the next method uses the
    // cursor line itself to insert below.
    EditorLineEdits::InsertLines(memo, memo.ActiveLine() - 1, lines);
}

void MainToolPages::Page::InsertLineBelowCursorLine(const QString &text)
{
    if (!editor)
        return;
    CodeEditor &memo = *editor->AdvMemo;
    EditorLineEdits::InsertLines(memo, memo.ActiveLine(), {text});
}

void MainToolPages::Page::InsertAtCursor(const QString &text)
{
    if (!editor)
        return;
    CodeEditor &memo = *editor->AdvMemo;
    QString typed = text;
    // Example: "a\r\nb" goes in as "a\nb", one break between the two lines.
    typed.replace("\r\n", "\n");
    memo.replaceSelectedText(typed);
}
