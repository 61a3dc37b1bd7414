/*
 * Implements the build host interface over real EditorPage objects that a test creates. open loads
 * a file into a new page, appends it to pages and makes it active, and find looks pages up by file
 * name. Saves, device lookups and version reads and writes go through the active page or a page
 * found by path. The host owns the pages it opened and deletes those still alive when it is
 * destroyed. hexReloads and breakLines record the build's calls back to the host so tests can
 * check them.
 */
#pragma once
// The build road's view of real editor pages, for tests: pages are held through QPointer, so a
// page freed elsewhere simply stops being there.
#include "CodeEditor.h"
#include "build/BuildHost.h"
#include "editor/EditorPage.h"
#include "editor/EditorPageServices.h"
#include "Prompter.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QList>
#include <QPointer>

class EditorPagesHost : public IBuildHost {
public:
    QList<QPointer<EditorPage>> pages;
    QPointer<EditorPage> active;
    QString compilerFolder;
    QString sourceFolder;
    int hexReloads = 0;
    QList<QPair<QString, int>> breakLines;

    // A page freed elsewhere reads as null here, and deleting null does nothing, so only live
    // pages are freed.
    ~EditorPagesHost() override
    {
        for (const QPointer<EditorPage> &page : pages)
            delete page.data();
    }

    EditorPage *open(const QString &path)
    {
        auto *page = new EditorPage;
        page->LoadFile(path);
        pages << page;
        active = page;
        return page;
    }
    // Matches FileName() exactly, letter case included, and the first live page wins; pages
    // already freed read as null and are skipped.
    EditorPage *find(const QString &path) const
    {
        for (const QPointer<EditorPage> &page : pages)
            if (page && page->FileName() == path)
                return page;
        return nullptr;
    }

    bool hasActiveEditor() const override { return active; }
    QString activeFilename() const override { return active ? active->FileName() : QString(); }
    QString activeDevice() const override { return active ? active->GetPageInfo().Device : QString(); }
    // A page never saved gets its name from the Prompter, starting in sourceFolder. An empty
    // answer, like a missing active page, returns a default outcome.
    PageSaveOutcome saveActivePage() override
    {
        if (!active)
            return {};
        QString name = active->FileName();
        if (active->SavedState() == ssNewUnsaved) {
            name = Prompter::instance().saveFileName("Save As", sourceFolder, "", name);
            if (name.isEmpty())
                return {};
        }
        return {active->SaveFile(name), {}};
    }
    QStringList includeFiles(const QString &source) override
    {
        return EditorPageServices::instance().GetIncludeFiles(source);
    }
    bool isPageOpen(const QString &path) const override { return find(path); }
    PageSaveOutcome savePage(const QString &path) override
    {
        EditorPage *page = find(path);
        return {page && page->SaveFile(path), {}};
    }
    QString deviceOfSource(const QString &basPath) override
    {
        return EditorPageServices::instance().GetDeviceItems(TextFile::loadLines(basPath));
    }
    // An open page only becomes active; otherwise a page is opened only for an existing regular
    // file, so a missing path changes nothing.
    void openPage(const QString &path) override
    {
        if (EditorPage *page = find(path))
            active = page;
        else if (QFileInfo(path).isFile())
            open(path);
    }
    // Each jump is logged with the active page's file name, so a test can tell which file every
    // break line landed in.
    void gotoBreakLine(int line) override
    {
        active->AdvMemo->SetActiveLine(line);
        breakLines.append({active->FileName(), line});
    }
    bool activeVersion(VersionNumbers &version, QString &notes) const override
    {
        if (!active)
            return false;
        const PageRecord info = active->GetPageInfo();
        version = {info.VersionMajor, info.VersionMinor, info.VersionRelease, info.VersionBuild};
        notes = active->Notes();
        return true;
    }
    void applyVersion(const VersionNumbers &version, const QString &notes) override
    {
        if (!active)
            return;
        active->UpdateVersion(version);
        active->SetNotes(notes);
    }
    QString compilerPath() const override { return compilerFolder; }
    QString defSourcePath() const override { return sourceFolder; }
    void updateHexFile() override { ++hexReloads; }
};
