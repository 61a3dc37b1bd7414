/*
 * Declares the main window's build host: each IBuildHost query or action is answered from the main
 * window it was given. It holds that window by reference, does not own it, and the window must
 * outlive it.
 */
#pragma once
// The main window as the build road sees it: the active editor page, the open pages and two
// settings.
#include "BuildHost.h"

class TfmIDEMain;
class TfmEditor;

class TMainBuildHost : public IBuildHost {
public:
    explicit TMainBuildHost(TfmIDEMain &main) : fMain(main) {}

    bool hasActiveEditor() const override;
    QString activeFilename() const override;
    QString activeDevice() const override;
    TPageSaveOutcome saveActivePage() override;
    QStringList includeFiles(const QString &source) override;
    bool isPageOpen(const QString &path) const override;
    TPageSaveOutcome savePage(const QString &path) override;
    QString deviceOfSource(const QString &basPath) override;
    void openPage(const QString &path) override;
    void gotoBreakLine(int line) override;
    bool activeVersion(TVersion &version, QString &notes) const override;
    void applyVersion(const TVersion &version, const QString &notes) override;
    QString compilerPath() const override;
    QString defSourcePath() const override;
    void updateHexFile() override;

private:
    // Returns the open editor page for a path, or nullptr when no page is open there or the page
    // is not an editor.
    TfmEditor *pageOf(const QString &path) const;

    TfmIDEMain &fMain;
};
