/*
 * Answers the build commands from the main window's state. Most methods act only when an editor
 * page is current and an active editor is set; otherwise they return empty, false or a default
 * outcome. Path-based methods find pages through PageIsOpen and PageForm. Include and device
 * lookups go through the EditorPageServices instance, which the main window sets to its
 * IDEPageServices.
 */
#include "mainwindow/MainBuildHost.h"

#include "CodeEditor.h"
#include "mainwindow/ApplicationForms.h"
#include "editor/EditorPage.h"
#include "editor/EditorPageServices.h"
#include "hex/HexFileViewer.h"
#include "mainwindow/MainWindow.h"
#include "settings/Settings.h"
#include "TextFile.h"

#include <QFileInfo>

bool MainBuildHost::hasActiveEditor() const
{
    // Both must hold: the current page must be of editor type and the editor pointer must still be
    // set.
    return fMain.CurrentPage == ptEditor && fMain.ActiveEditor;
}

QString MainBuildHost::activeFilename() const
{
    return hasActiveEditor() ? fMain.ActiveEditor->GetPageInfo().Filename : QString();
}

QString MainBuildHost::activeDevice() const
{
    return hasActiveEditor() ? fMain.ActiveEditor->GetPageInfo().Device : QString();
}

PageSaveOutcome MainBuildHost::saveActivePage()
{
    if (!hasActiveEditor())
        return {};
    // The save result comes from the main window's SavePage; the text part is always left empty.
    return {fMain.SavePage(fMain.ActiveEditor), QString()};
}

QStringList MainBuildHost::includeFiles(const QString &source)
{
    return EditorPageServices::instance().GetIncludeFiles(source);
}

EditorPage *MainBuildHost::pageOf(const QString &path) const
{
    int index = -1;
    if (!fMain.PageIsOpen(path, index))
        return nullptr;
    // qobject_cast gives nullptr for a page of another kind, so such a page counts as not open.
    return qobject_cast<EditorPage *>(fMain.PageForm(index));
}

bool MainBuildHost::isPageOpen(const QString &path) const
{
    return pageOf(path) != nullptr;
}

PageSaveOutcome MainBuildHost::savePage(const QString &path)
{
    EditorPage *page = pageOf(path);
    // A page that is not open and a failed save both report false.
    return {page && fMain.SavePage(page), QString()};
}

QString MainBuildHost::deviceOfSource(const QString &basPath)
{
    // The lines come from the file at basPath on disk, not from an open page's editor.
    return EditorPageServices::instance().GetDeviceItems(TextFile::loadLines(basPath));
}

void MainBuildHost::openPage(const QString &path)
{
    // A path that does not exist is ignored without any message.
    if (QFileInfo::exists(path))
        fMain.OpenPage(path, false, hlTavrin, true);
}

void MainBuildHost::gotoBreakLine(int line)
{
    if (!hasActiveEditor())
        return;
    CodeEditor *memo = fMain.ActiveEditor->AdvMemo;
    memo->ClearBreakLines();  // one jump, one mark
    memo->SetActiveLine(line);
    memo->SetBreakLine(line);
}

bool MainBuildHost::activeVersion(VersionNumbers &version, QString &notes) const
{
    if (!hasActiveEditor())
        return false;
    // The page record is copied once, and all four version parts are read from that copy.
    const PageRecord info = fMain.ActiveEditor->GetPageInfo();
    version = {info.VersionMajor, info.VersionMinor, info.VersionRelease, info.VersionBuild};
    notes = fMain.ActiveEditor->Notes();
    return true;
}

void MainBuildHost::applyVersion(const VersionNumbers &version, const QString &notes)
{
    if (!hasActiveEditor())
        return;
    fMain.ActiveEditor->UpdateVersion(version);
    fMain.ActiveEditor->SetNotes(notes);
}

QString MainBuildHost::compilerPath() const
{
    // This relies on the settings object, which the main window creates before it creates this
    // host.
    return IDESettings->Preferences().CompilerPath;
}

QString MainBuildHost::defSourcePath() const
{
    return IDESettings->Preferences().DefSourcePath;
}

void MainBuildHost::updateHexFile()
{
    // Nothing happens when the viewer is gone or is not a HexFileViewer.
    if (auto *viewer = qobject_cast<HexFileViewer *>(fmHexFileViewer.data()))
        viewer->UpdateHexFile();
}
