#pragma once
// What an editor page asks of the source analyser, the device description files, the styler, the
// options dialog and the project manager. The defaults do the least that keeps a page honest on
// its own: device lines from the source analyser, no includes, no device files, the stored
// switches, no project. The program installs the full services once those parts are in place;
// tests install their own.
#include <QString>
#include <QStringList>

class CodeEditor;
class EditorPage;

// The three switches a new page takes on creation.
struct EditorSwitchStates {
    bool CodeFolding = false;
    bool ParameterHints = false;
    bool Modifications = false;
};

class EditorPageServices {
public:
    virtual ~EditorPageServices() = default;

    // Every device declaration of the text, in source order, joined with ",".
    QString GetDeviceItems(const QStringList &SourceCode) const;
    // Full paths of the file's include files, depth first, each before its own includes.
    virtual QStringList GetIncludeFiles(const QString &FileName) const;
    // The same for the include names of a page's text as it reads now; FileName is the page's file.
    virtual QStringList GetIncludeFilesOfText(const QStringList &IncludeNames, const QString &FileName) const;
    // Fills the page's register and bit name lists for the device and returns its core number;
    // 0 and empty lists when there is no device description file.
    virtual int LoadPPIFile(const QString &Device, QStringList &SFRs, QStringList &SFRBitNames,
                            QStringList &SFRToBitNames) const;
    // Feeds the page's device, register and bit names to the shared styler.
    virtual void UpdateKeywordList(EditorPage &Page) const;
    // Attaches the shared styler to an editor of a page, or detaches it (attach = false).
    virtual void AttachStyler(CodeEditor &Memo, bool Attach) const;
    // Code folding, parameter hints and change marks as the options dialog's boxes show them now
    // (an edit counts before Apply); the stored preferences when there is no dialog.
    virtual EditorSwitchStates EditorSwitches() const;

    // Brings the page to the front of the page area.
    virtual void ShowPage(EditorPage &Page) const;
    // Brings the page that edits the file to the front; false when no page does.
    virtual bool ShowPageOf(const QString &FileName) const;
    // A new page with BASIC colouring under the name, selected; nullptr when none can be added.
    virtual EditorPage *AddBasicPage(const QString &Name) const;
    // Saves the page as the Save command does; false when cancelled or not written.
    virtual bool SavePage(EditorPage &Page) const;

    virtual bool ProjectOpen() const;
    virtual bool InProject(const QString &FileName) const;
    virtual QString ProjectDevice() const;

    static EditorPageServices &instance();
    static void setInstance(EditorPageServices *services);  // nullptr restores the defaults
};
