/*
 * Adapts the IDE main window to the build host interface: each query about the active page first
 * checks that the current page is an editor and that one is set, and otherwise answers empty,
 * false or nothing. Open pages are found by path through the main window and cast to editor pages,
 * so a page of another kind counts as not open. Include files and source devices go through the
 * page services, and the compiler and source paths come from the saved settings.
 */
#include "MainBuildHost.h"

#include "AdvMemo.h"
#include "ApplicationForms.h"
#include "EditorPage.h"
#include "EditorPageServices.h"
#include "HexFileViewerMAIN.h"
#include "QMXIDEMain.h"
#include "QMXIDEReg.h"
#include "TextFile.h"

#include <QFileInfo>

bool TMainBuildHost::hasActiveEditor() const
{
    return fMain.CurrentPage == ptEditor && fMain.ActiveEditor;
}

QString TMainBuildHost::activeFilename() const
{
    return hasActiveEditor() ? fMain.ActiveEditor->GetPageInfo().Filename : QString();
}

QString TMainBuildHost::activeDevice() const
{
    return hasActiveEditor() ? fMain.ActiveEditor->GetPageInfo().Device : QString();
}

TPageSaveOutcome TMainBuildHost::saveActivePage()
{
    if (!hasActiveEditor())
        return {};
    // The error text is left empty; SavePage's result is the only outcome reported.
    return {fMain.SavePage(fMain.ActiveEditor), QString()};
}

QStringList TMainBuildHost::includeFiles(const QString &source)
{
    return TEditorPageServices::instance().GetIncludeFiles(source);
}

TfmEditor *TMainBuildHost::pageOf(const QString &path) const
{
    int index = -1;
    if (!fMain.PageIsOpen(path, index))
        return nullptr;
    return qobject_cast<TfmEditor *>(fMain.PageForm(index));
}

bool TMainBuildHost::isPageOpen(const QString &path) const
{
    return pageOf(path) != nullptr;
}

TPageSaveOutcome TMainBuildHost::savePage(const QString &path)
{
    TfmEditor *page = pageOf(path);
    // A path with no open editor page reports failure; nothing is written for it.
    return {page && fMain.SavePage(page), QString()};
}

QString TMainBuildHost::deviceOfSource(const QString &basPath)
{
    // Reads the file from disk rather than any open page, so unsaved edits in an editor are not
    // seen.
    return TEditorPageServices::instance().GetDeviceItems(TextFile::loadLines(basPath));
}

void TMainBuildHost::openPage(const QString &path)
{
    // Paths that do not exist are ignored.
    if (QFileInfo::exists(path))
        fMain.OpenPage(path, false, hlTavrin, true);
}

void TMainBuildHost::gotoBreakLine(int line)
{
    if (!hasActiveEditor())
        return;
    TAdvMemo *memo = fMain.ActiveEditor->AdvMemo;
    memo->ClearBreakLines();  // one jump, one mark
    memo->SetActiveLine(line);
    memo->SetBreakLine(line);
}

bool TMainBuildHost::activeVersion(TVersion &version, QString &notes) const
{
    if (!hasActiveEditor())
        return false;
    const TPageInfo info = fMain.ActiveEditor->GetPageInfo();
    // The four version fields are copied out of a copy of the page info.
    version = {info.VersionMajor, info.VersionMinor, info.VersionRelease, info.VersionBuild};
    notes = fMain.ActiveEditor->Notes();
    return true;
}

void TMainBuildHost::applyVersion(const TVersion &version, const QString &notes)
{
    if (!hasActiveEditor())
        return;
    fMain.ActiveEditor->UpdateVersion(version);
    fMain.ActiveEditor->SetNotes(notes);
}

QString TMainBuildHost::compilerPath() const
{
    return IDESettings->Preferences().CompilerPath;
}

QString TMainBuildHost::defSourcePath() const
{
    return IDESettings->Preferences().DefSourcePath;
}

void TMainBuildHost::updateHexFile()
{
    // Nothing happens when the shared hex viewer form does not exist or is not a hex file viewer.
    if (auto *viewer = qobject_cast<tfmHexFileViewer *>(fmHexFileViewer.data()))
        viewer->UpdateHexFile();
}
