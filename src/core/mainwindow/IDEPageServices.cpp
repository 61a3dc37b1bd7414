/*
 * Serves editor page requests from the program's parts: the page host, the shared styler, the
 * project manager and the options dialog. Any of these may be null, and then each method gives a
 * neutral answer or the base class's default. Include lookups share SearchFolders, which starts
 * from the active page's file name. Keyword lists and lexers all go through the one styler.
 */
#include "mainwindow/IDEPageServices.h"

#include "CodeEditor.h"
#include "language/DeviceRegisters.h"
#include "editor/EditorPage.h"
#include "language/BasicLexer.h"
#include "PageHost.h"
#include "options/OptionsDialog.h"
#include "settings/Settings.h"
#include "project/ProjectManager.h"
#include "language/IncludeFiles.h"
#include "language/Styler.h"

#include <QCheckBox>
#include <QFileInfo>

IDEPageServices::IDEPageServices(Styler *styler, ProjectManager *projects, PageHost *pages,
                                 const OptionsDialog *options)
    : fStyler(styler), fProjects(projects), fPages(pages), fOptions(options)
{
}

IncludeSearchFolders IDEPageServices::SearchFolders() const
{
    // With no page host, or no active page, forPage gets an empty file name.
    const EditorPage *active = fPages ? fPages->ActivePage() : nullptr;
    return IncludeSearchFolders::forPage(active ? active->FileName() : QString());
}

QStringList IDEPageServices::GetIncludeFiles(const QString &FileName) const
{
    // The free function of the same name fills the list; the scope operator keeps this method from
    // calling itself.
    QStringList list;
    ::GetIncludeFiles(FileName, list, SearchFolders());
    return list;
}

QStringList IDEPageServices::GetIncludeFilesOfText(const QStringList &IncludeNames, const QString &FileName) const
{
    QStringList list;
    ::GetIncludeFilesOfText(IncludeNames, FileName, list, SearchFolders());
    return list;
}

int IDEPageServices::LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                                  QStringList &SFRToBitNames) const
{
    // Without a settings object the compiler path is empty.
    const QString compilerPath = IDESettings ? IDESettings->Preferences().CompilerPath : QString();
    // A blank or whitespace-only device leaves SFRToBitNames as the caller passed it. Load's
    // result is returned unchanged either way.
    if (!Device.trimmed().isEmpty())
        SFRToBitNames.clear();  // an answer about the last device's registers
    return DeviceRegisters::Load(compilerPath, Device, SFRs, SFRBitNames);
}

void IDEPageServices::UpdateKeywordList(EditorPage &Page) const
{
    // The words are shared by every page: only the page shown may set them. A page edited out of
    // sight (the fuse configurator's new page) brings its own when the page switch shows it.
    const EditorPage *active = fPages ? fPages->ActivePage() : nullptr;
    // Example: with page A shown and page B edited in the background, active is A, not &Page, so
    // B's words are skipped. With no host, or no active page, any page may set them.
    if (!fStyler || (active && active != &Page))
        return;
    const KeywordFeedLists &feed = Page.KeywordFeed();
    fStyler->SetWords({{hiDeviceName, feed.Device},
                       {hiIdentifier, feed.Identifiers},
                       {hiPreProcDefine, feed.Defines},
                       {hiSFR, feed.SFRs},
                       {hiSFRBitName, feed.BitNames},
                       {hiSymbol, feed.Constants}});
}

BasicLexer *IDEPageServices::LexerFor(CodeEditor &Memo) const
{
    // One lexer per editor, made the first time and kept: a QScintilla lexer serves one editor.
    if (!fStyler)
        return nullptr;
    // Only an unnamed direct child is looked for, so the lexer made on an earlier call is found
    // again. A new lexer takes Memo as its parent and so dies with the editor.
    auto *lexer = Memo.findChild<BasicLexer *>(QString(), Qt::FindDirectChildrenOnly);
    return lexer ? lexer : new BasicLexer(*fStyler, &Memo);
}

void IDEPageServices::AttachStyler(CodeEditor &Memo, bool Attach) const
{
    // Detaching passes nullptr to AttachLexer. The lexer stays a child of the editor, so a later
    // attach reuses it.
    BasicLexer *lexer = Attach ? LexerFor(Memo) : nullptr;
    if (lexer)
        lexer->SetParameterHints(EditorSwitches().ParameterHints);
    Memo.AttachLexer(lexer);
}

EditorSwitchStates IDEPageServices::EditorSwitches() const
{
    if (!fOptions)
        return EditorPageServices::EditorSwitches();
    // The three check boxes are read live, so changes show before the options are stored.
    return {fOptions->chkShowCodeFolding->isChecked(), fOptions->chkShowParameterHints->isChecked(),
            fOptions->chkShowModifications->isChecked()};
}

void IDEPageServices::ShowPage(EditorPage &Page) const
{
    if (!fPages)
        return;
    // The loop does not stop at a match. A page the host does not hold selects nothing.
    for (int i = 0; i < fPages->PageCount(); ++i)
        if (fPages->PageForm(i) == &Page)
            fPages->SelectPage(i);
}

bool IDEPageServices::ShowPageOf(const QString &FileName) const
{
    // Only PageIsOpen's true or false is used; the index it fills is ignored.
    int index = -1;
    if (!fPages || !fPages->PageIsOpen(FileName, index))
        return false;
    fPages->OpenPage(FileName, false, hlTavrin, true);  // an open page is only selected
    return true;
}

EditorPage *IDEPageServices::AddBasicPage(const QString &Name) const
{
    if (!fPages)
        return nullptr;
    EditorPage *page = fPages->AddEditPage(Name, hlTavrin);
    // Runs the host's tab-change handling so the new page is reflected at once.
    fPages->EditorTabsChange();
    return page;
}

bool IDEPageServices::SavePage(EditorPage &Page) const
{
    return fPages ? fPages->SavePage(&Page) : EditorPageServices::SavePage(Page);
}

// fProjects is a QPointer, so a destroyed project manager reads as no project.
bool IDEPageServices::ProjectOpen() const { return fProjects && fProjects->fOpen; }

bool IDEPageServices::InProject(const QString &FileName) const { return fProjects && fProjects->InProject(FileName); }

QString IDEPageServices::ProjectDevice() const { return fProjects ? fProjects->ProjectDevice() : QString(); }
