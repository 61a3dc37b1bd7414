/*
 * Implements IBuildHost over a reference to the main window. The window owns this host through a
 * unique_ptr, so the reference lives at least as long as the host does.
 */
#pragma once
// The main window as the build road sees it: the active editor page, the open pages and two
// settings.
#include "build/BuildHost.h"

class MainWindow;
class EditorPage;

class MainBuildHost : public IBuildHost {
public:
    explicit MainBuildHost(MainWindow &main) : fMain(main) {}

    bool hasActiveEditor() const override;
    QString activeFilename() const override;
    QString activeDevice() const override;
    PageSaveOutcome saveActivePage() override;
    QStringList includeFiles(const QString &source) override;
    bool isPageOpen(const QString &path) const override;
    PageSaveOutcome savePage(const QString &path) override;
    QString deviceOfSource(const QString &basPath) override;
    void openPage(const QString &path) override;
    void gotoBreakLine(int line) override;
    bool activeVersion(VersionNumbers &version, QString &notes) const override;
    void applyVersion(const VersionNumbers &version, const QString &notes) override;
    QString compilerPath() const override;
    QString defSourcePath() const override;
    void updateHexFile() override;

private:
    // Returns the open editor page for a path, or nullptr. isPageOpen and savePage both go through
    // it.
    EditorPage *pageOf(const QString &path) const;

    // Borrowed, not owned: no method deletes or replaces the window.
    MainWindow &fMain;
};
