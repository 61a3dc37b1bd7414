#pragma once
// The build road's view of real editor pages, for tests: pages are held through QPointer, so a
// page freed elsewhere simply stops being there.
#include "AdvMemo.h"
#include "BuildHost.h"
#include "EditorPage.h"
#include "EditorPageServices.h"
#include "Prompter.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QList>
#include <QPointer>

class EditorPagesHost : public IBuildHost {
public:
    QList<QPointer<TfmEditor>> pages;
    QPointer<TfmEditor> active;
    QString compilerFolder;
    QString sourceFolder;
    int hexReloads = 0;
    QList<QPair<QString, int>> breakLines;

    ~EditorPagesHost() override
    {
        for (const QPointer<TfmEditor> &page : pages)
            delete page.data();
    }

    TfmEditor *open(const QString &path)
    {
        auto *page = new TfmEditor;
        page->LoadFile(path);
        pages << page;
        active = page;
        return page;
    }
    TfmEditor *find(const QString &path) const
    {
        for (const QPointer<TfmEditor> &page : pages)
            if (page && page->FileName() == path)
                return page;
        return nullptr;
    }

    bool hasActiveEditor() const override { return active; }
    QString activeFilename() const override { return active ? active->FileName() : QString(); }
    QString activeDevice() const override { return active ? active->GetPageInfo().Device : QString(); }
    TPageSaveOutcome saveActivePage() override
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
        return TEditorPageServices::instance().GetIncludeFiles(source);
    }
    bool isPageOpen(const QString &path) const override { return find(path); }
    TPageSaveOutcome savePage(const QString &path) override
    {
        TfmEditor *page = find(path);
        return {page && page->SaveFile(path), {}};
    }
    QString deviceOfSource(const QString &basPath) override
    {
        return TEditorPageServices::instance().GetDeviceItems(TextFile::loadLines(basPath));
    }
    void openPage(const QString &path) override
    {
        if (TfmEditor *page = find(path))
            active = page;
        else if (QFileInfo(path).isFile())
            open(path);
    }
    void gotoBreakLine(int line) override
    {
        active->AdvMemo->SetActiveLine(line);
        breakLines.append({active->FileName(), line});
    }
    bool activeVersion(TVersion &version, QString &notes) const override
    {
        if (!active)
            return false;
        const TPageInfo info = active->GetPageInfo();
        version = {info.VersionMajor, info.VersionMinor, info.VersionRelease, info.VersionBuild};
        notes = active->Notes();
        return true;
    }
    void applyVersion(const TVersion &version, const QString &notes) override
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
