#pragma once
// The open pages as the panes and dialogs around them see them: which editor page is active, and
// the page operations they may ask for. The main window implements it; the project manager, the
// project setup dialog, the code explorer and the editor pages' services are handed it, so none of
// them needs the main window's class.
#include "CoreTypes.h"

class EditorPage;
class QString;
class QWidget;

class PageHost {
public:
    virtual ~PageHost() = default;

    virtual EditorPage *ActivePage() const = 0;
    virtual void OpenPage(const QString &FileName, bool IsReadOnly, tEditHighlighter Highlighter, bool ShowNow) = 0;
    virtual EditorPage *AddEditPage(const QString &PageName, tEditHighlighter pHighlighter) = 0;
    virtual bool PageIsOpen(const QString &FileName, int &Index) const = 0;
    virtual int PageCount() const = 0;
    virtual QWidget *PageForm(int Index) const = 0;
    virtual tIDEPageType PageType(int Index) const = 0;
    // Shows the page at Index; with Announce false the page switch is left to the caller, who
    // runs EditorTabsChange once its own work is done.
    virtual void SelectPage(int Index, bool Announce = true) = 0;
    virtual void EditorTabsChange() = 0;
    virtual void CloseTab(int Index) = 0;
    // Saves as the Save command does; false when cancelled or the file could not be written.
    virtual bool SavePage(EditorPage *Editor) = 0;
    virtual void SetFileActStates() = 0;
    virtual void ShowProjectPane() = 0;
    // The window dialogs centre on while it is shown; none before.
    virtual QWidget *VisibleWindow() = 0;
};
