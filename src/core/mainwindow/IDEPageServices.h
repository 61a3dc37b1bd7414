#pragma once
// The editor pages' services as the program runs them: the source analyser for device lines
// and include files (searched along the settings' folders and the active page's folder), the
// compiler installation's device description files, the one shared styler with a lexer of its
// own for every BASIC editor, and the project manager's view of which files are the project's.
#include "editor/EditorPageServices.h"

#include <QPointer>

class OptionsDialog;
class BasicLexer;
class PageHost;
class Styler;
class ProjectManager;

class IDEPageServices : public EditorPageServices {
public:
    // Any may be missing: no styler leaves pages uncoloured, no project manager means no project,
    // no page host means pages stand alone, no options dialog means the stored preferences.
    IDEPageServices(Styler *styler, ProjectManager *projects, PageHost *pages = nullptr,
                    const OptionsDialog *options = nullptr);

    QStringList GetIncludeFiles(const QString &FileName) const override;
    QStringList GetIncludeFilesOfText(const QStringList &IncludeNames, const QString &FileName) const override;
    int LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                    QStringList &SFRToBitNames) const override;
    void UpdateKeywordList(EditorPage &Page) const override;
    void AttachStyler(CodeEditor &Memo, bool Attach) const override;
    EditorSwitchStates EditorSwitches() const override;
    void ShowPage(EditorPage &Page) const override;
    bool ShowPageOf(const QString &FileName) const override;
    EditorPage *AddBasicPage(const QString &Name) const override;
    bool SavePage(EditorPage &Page) const override;
    bool ProjectOpen() const override;
    bool InProject(const QString &FileName) const override;
    QString ProjectDevice() const override;

    // The search folders for include names: the active page's, the compiler's, the user library.
    struct IncludeSearchFolders SearchFolders() const;
    // The editor's own lexer on the shared styler, made the first time; nullptr without a styler.
    BasicLexer *LexerFor(CodeEditor &Memo) const;

private:
    Styler *fStyler;
    QPointer<ProjectManager> fProjects;
    PageHost *fPages;
    const OptionsDialog *fOptions;
};
