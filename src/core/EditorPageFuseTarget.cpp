// The editor page as the fuse configurator's target: its lines, the lines written into it, and
// the page it opens for a new configuration file.
#include "EditorPage.h"

#include "AdvMemo.h"
#include "EditorPageServices.h"
#include "MemoLineEdits.h"
#include "QMXIDEMain.h"

#include <QTabBar>

// Asks the services for the device items of this one line and keeps the text before the first
// comma; a line that declares no device gives an empty string.
QStringList TfmEditor::PageLines() const { return AdvMemo->Lines(); }

int TfmEditor::CursorLine() const { return AdvMemo->ActiveLine(); }

QString TfmEditor::DisplayName() const { return fPageInfo.DisplayName; }

QString TfmEditor::DeviceDeclaredBy(const QString &line) const
{
    return TEditorPageServices::instance().GetDeviceItems({line}).section(QLatin1Char(','), 0, 0);
}

void TfmEditor::InsertLines(int after, const QStringList &lines) { MemoLineEdits::InsertLines(*AdvMemo, after, lines); }

void TfmEditor::ReplaceLines(int first, int count, const QStringList &lines)
{
    MemoLineEdits::ReplaceLines(*AdvMemo, first, count, lines);
}

void TfmEditor::MarkUnsaved()
{
    // Only a saved page turns unsaved; ssNewUnsaved and any other state are left as they are,
    // while the editor's modified flag is set either way.
    if (fSavedState == ssSaved)
        fSavedState = ssUnsaved;
    AdvMemo->SetModified(true);
}

// Index 0 is the source view's tab.
void TfmEditor::ShowSourceView() { tsEditorTabs->setCurrentIndex(0); }

void TfmEditor::ShowPage()
{
    if (fmIDEMain)
        fmIDEMain->ShowEditorPage(this);
}

IFusePageTarget *TfmEditor::AddBasicPage(const QString &name)
{
    if (!fmIDEMain)
        return nullptr;
    // The new page gets the hlTavrin highlighter, and the main window's tab change handler runs at
    // once; without a main window no page is made and nullptr is returned.
    TfmEditor *page = fmIDEMain->AddEditPage(name, hlTavrin);
    fmIDEMain->EditorTabsChange();
    return page;
}
