/*
 * Implements the page services for the running IDE, reaching the main window, the settings, the
 * options dialog, the project manager and the shared styler. Include lookups search the active
 * page's folder plus the compiler and user library paths, and register loading goes through
 * DeviceRegisters with the compiler path. Keyword lists are pushed into the one shared styler, and
 * each editor gets its own lexer built on that styler. Each method checks that the main window,
 * settings, styler or project manager it needs exists before using it.
 */
#include "IDEPageServices.h"

#include "AdvMemo.h"
#include "DeviceRegisters.h"
#include "EditorPage.h"
#include "QMXBasicLexer.h"
#include "QMXIDEMain.h"
#include "QMXIDEOptions.h"
#include "QMXIDEReg.h"
#include "QMXProjManager.h"
#include "QMXSharedRoutines.h"
#include "advQMXStyler3.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTabBar>

TIDEPageServices::TIDEPageServices(TAdvQMXMemoStyler *styler, TfmProjManager *projects)
    : fStyler(styler), fProjects(projects)
{
}

// Fields not set here keep their defaults: with no active page the page folder stays unset, and
// with no settings both paths stay unset.
IncludeSearchFolders TIDEPageServices::SearchFolders()
{
    IncludeSearchFolders folders;
    if (fmIDEMain && fmIDEMain->ActiveEditor)
        folders.activePageFolder = QFileInfo(fmIDEMain->ActiveEditor->GetPageInfo().Filename).absolutePath();
    if (IDESettings) {
        folders.compilerPath = IDESettings->Preferences().CompilerPath;
        folders.userLibPath = IDESettings->Preferences().UserLibPath;
    }
    return folders;
}

QStringList TIDEPageServices::GetIncludeFiles(const QString &FileName) const
{
    QStringList list;
    ::GetIncludeFiles(FileName, list, SearchFolders());
    return list;
}

int TIDEPageServices::LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                                  QStringList &SFRToBitNames) const
{
    const QString compilerPath = IDESettings ? IDESettings->Preferences().CompilerPath : QString();
    if (!Device.trimmed().isEmpty())
        SFRToBitNames.clear();  // an answer about the last device's registers
    // The result is DeviceRegisters::Load's, which Timer1Timer takes as the device core when it is
    // above zero.
    return DeviceRegisters::Load(compilerPath, Device, SFRs, SFRBitNames);
}

void TIDEPageServices::UpdateKeywordList(TfmEditor &Page) const
{
    // The words are shared by every page: only the page shown may set them. A page edited out of
    // sight (the fuse configurator's new page) brings its own when the page switch shows it.
    if (!fStyler || (fmIDEMain && fmIDEMain->ActiveEditor && fmIDEMain->ActiveEditor != &Page))
        return;
    const TKeywordFeed &feed = Page.KeywordFeed();
    fStyler->SetWords({{hiDeviceName, feed.Device},
                       {hiIdentifier, feed.Identifiers},
                       {hiPreProcDefine, feed.Defines},
                       {hiSFR, feed.SFRs},
                       {hiSFRBitName, feed.BitNames},
                       {hiSymbol, feed.Constants}});
}

void TIDEPageServices::AttachStyler(TAdvMemo &Memo, bool Attach) const
{
    // One lexer per editor, made the first time and kept: a QScintilla lexer serves one editor.
    auto *lexer = Memo.findChild<TQMXBasicLexer *>(QString(), Qt::FindDirectChildrenOnly);
    // Detaching leaves the lexer in place as a child, ready for the next attach.
    if (!Attach || !fStyler) {
        Memo.AttachLexer(nullptr);
        return;
    }
    if (!lexer)
        lexer = new TQMXBasicLexer(*fStyler, &Memo);
    // Parameter hints are refreshed from the current switches on every attach, not only when the
    // lexer is made.
    lexer->SetParameterHints(EditorSwitches().ParameterHints);
    Memo.AttachLexer(lexer);
}

TEditorSwitches TIDEPageServices::EditorSwitches() const
{
    const TfmOptions *options = fmIDEMain ? fmIDEMain->fmOptions : nullptr;
    // Before the options dialog exists, the switches come from the saved settings through the base
    // class.
    if (!options)
        return TEditorPageServices::EditorSwitches();
    return {options->chkShowCodeFolding->isChecked(), options->chkShowParameterHints->isChecked(),
            options->chkShowModifications->isChecked()};
}

void TIDEPageServices::ShowPage(TfmEditor &Page) const
{
    if (!fmIDEMain)
        return;
    for (int i = 0; i < fmIDEMain->PageCount(); ++i)
        if (fmIDEMain->PageForm(i) == &Page)
            fmIDEMain->EditorTabs->setCurrentIndex(i);  // the page switch follows the tab
}

TfmEditor *TIDEPageServices::AddBasicPage(const QString &Name) const
{
    if (!fmIDEMain)
        return nullptr;
    TfmEditor *page = fmIDEMain->AddEditPage(Name, hlTavrin);
    fmIDEMain->EditorTabsChange();
    return page;
}

// With no project manager there is no open project; otherwise its fOpen flag is read directly.
bool TIDEPageServices::ProjectOpen() const { return fProjects && fProjects->fOpen; }

bool TIDEPageServices::InProject(const QString &FileName) const { return fProjects && fProjects->InProject(FileName); }

QString TIDEPageServices::ProjectDevice() const { return fProjects ? fProjects->ProjectDevice() : QString(); }
