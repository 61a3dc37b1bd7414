/*
 * Hands the device tools one reusable page object, re-aimed at the main window's active editor on
 * each request. Its insert methods write into that editor's memo and mark it modified. Every query
 * falls back to an empty device, core zero and read-only when no editor is set.
 */
#include "MainToolPages.h"

#include "AdvMemo.h"
#include "EditorPage.h"
#include "MemoLineEdits.h"
#include "QMXIDEMain.h"

TToolPage *TMainToolPages::ActiveToolPage()
{
    if (!fMain || !fMain->ActiveEditor)
        return nullptr;
    // The same fPage is handed out each time. Because its editor is a QPointer, it becomes null if
    // that editor is destroyed, which every Page method checks.
    fPage.editor = fMain->ActiveEditor;
    return &fPage;
}

QString TMainToolPages::Page::Device() const { return editor ? editor->GetPageInfo().Device : QString(); }

int TMainToolPages::Page::CoreNumber() const { return editor ? editor->GetPageInfo().DeviceCore : 0; }

bool TMainToolPages::Page::ReadOnly() const { return !editor || editor->AdvMemo->isReadOnly(); }

void TMainToolPages::Page::InsertLinesAboveCursorLine(const QStringList &lines)
{
    if (!editor)
        return;
    TAdvMemo &memo = *editor->AdvMemo;
    MemoLineEdits::InsertLines(memo, memo.ActiveLine() - 1, lines);
    memo.SetModified(true);
}

void TMainToolPages::Page::InsertLineBelowCursorLine(const QString &text)
{
    if (!editor)
        return;
    TAdvMemo &memo = *editor->AdvMemo;
    MemoLineEdits::InsertLines(memo, memo.ActiveLine(), {text});
    memo.SetModified(true);
}

void TMainToolPages::Page::InsertAtCursor(const QString &text)
{
    if (!editor)
        return;
    TAdvMemo &memo = *editor->AdvMemo;
    QString typed = text;
    // Windows line breaks become single newlines, so each break in the text adds exactly one line.
    typed.replace("\r\n", "\n");
    memo.replaceSelectedText(typed);
    memo.SetModified(true);
}
