/*
 * Implements IBuildHost over an in-memory list of editor pages, so build code can run without a
 * main window. addPage writes a page's text to disk and makes it active. The interface methods
 * then read from or act on whichever page `active` indexes. Saves go through the private write,
 * which honours failSaveWith, skips unmodified pages and records each write. gotoBreakLine,
 * openPage and updateHexFile log what they were asked in breakLines, opened and hexReloads so
 * tests can check them afterwards.
 */
#pragma once
// The main window as the build road sees it, for tests: editor pages held in memory and
// written to real files, so the stand-in compiler reads what a page saved.
#include "build/BuildHost.h"
#include "Prompter.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QRegularExpression>

class TestBuildHost : public IBuildHost {
public:
    // modified decides whether write touches the disk, neverSaved makes saveActivePage ask for a
    // name first, and writes counts only the writes that reached the file.
    struct Page {
        QString filename;
        QString text;
        QString device;
        VersionNumbers version;
        QString notes;
        bool modified = false;
        bool neverSaved = false;
        int writes = 0;
        VersionNumbers versionWritten;  // the numbers the last write stored
    };

    // Pages in opening order; indexOf compares filenames exactly and returns the first match, so a
    // second page with the same filename is never found.
    QList<Page> pages;
    int active = -1;  // index of the active editor page, -1 for none
    // Include lists keyed by the exact source path; includeFiles returns an empty list for a
    // source with no entry.
    QMap<QString, QStringList> includes;
    QString compilerFolder;
    QString sourceFolder;
    QString failSaveWith;  // a save fails with this reason when set
    int hexReloads = 0;
    QList<QPair<QString, int>> breakLines;  // (page, line) of each jump
    QStringList opened;                      // files OpenPage was asked for

    // Writing first means the file matches the page text, so a compiler reading it sees what the
    // page holds; a failed open is ignored. The returned reference points into pages and stays
    // valid only until pages grows again.
    Page &addPage(const QString &filename, const QString &text = {}, bool write = true)
    {
        if (write) {
            QFile f(filename);
            if (f.open(QIODevice::WriteOnly))
                f.write(text.toUtf8());
        }
        Page page;
        page.filename = filename;
        page.text = text;
        pages.append(page);
        active = int(pages.size()) - 1;
        return pages.last();
    }
    // Returns null whenever active is -1 or out of range, for example after pages is cleared
    // without resetting active.
    Page *activePage() { return active >= 0 && active < pages.size() ? &pages[active] : nullptr; }
    const Page *activePage() const { return active >= 0 && active < pages.size() ? &pages[active] : nullptr; }
    int indexOf(const QString &path) const
    {
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].filename == path)
                return i;
        return -1;
    }

    bool hasActiveEditor() const override { return activePage(); }
    QString activeFilename() const override { return activePage() ? activePage()->filename : QString(); }
    QString activeDevice() const override { return activePage() ? activePage()->device : QString(); }

    // With no active page this returns a default outcome. A never-saved page first asks Prompter
    // for a name in sourceFolder, and an empty answer (a cancel) returns without writing.
    // Otherwise the page takes the new name and is marked modified, so write really writes it.
    PageSaveOutcome saveActivePage() override
    {
        Page *page = activePage();
        if (!page)
            return {};
        if (page->neverSaved) {
            const QString name = Prompter::instance().saveFileName("Save As", sourceFolder, "", page->filename);
            if (name.isEmpty())
                return {};
            page->filename = name;
            page->neverSaved = false;
            page->modified = true;
        }
        return write(*page);
    }
    QStringList includeFiles(const QString &source) override { return includes.value(source); }
    bool isPageOpen(const QString &path) const override { return indexOf(path) >= 0; }
    // A path with no open page returns a default outcome and writes nothing.
    PageSaveOutcome savePage(const QString &path) override
    {
        const int i = indexOf(path);
        return i < 0 ? PageSaveOutcome{} : write(pages[i]);
    }
    // Joins every device name found at the start of a line, case-insensitively and with or without
    // "=". For example, lines "Device = 18F4550" and "Device 18F452" give "18F4550,18F452". An
    // unreadable file gives an empty string.
    QString deviceOfSource(const QString &basPath) override
    {
        QFile f(basPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        static const QRegularExpression device(R"(^\s*device\s*=?\s*(\w+))",
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::MultilineOption);
        QStringList names;
        auto it = device.globalMatch(QString::fromUtf8(f.readAll()));
        while (it.hasNext())
            names << it.next().captured(1);
        return names.join(',');
    }
    // Every request is recorded, even for a missing file. An open page just becomes active. An
    // existing file that is not open is loaded as a new active page without being written back. A
    // missing file changes nothing, so the active page stays put.
    void openPage(const QString &path) override
    {
        opened << path;
        const int i = indexOf(path);
        if (i >= 0) {
            active = i;
        } else if (QFileInfo::exists(path)) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            addPage(path, QString::fromUtf8(f.readAll()), false);
        }
    }
    // Files the line under the active page's filename, which is empty when no page is active.
    void gotoBreakLine(int line) override { breakLines.append({activeFilename(), line}); }
    // Without an active page this returns false and leaves both outputs untouched.
    bool activeVersion(VersionNumbers &version, QString &notes) const override
    {
        if (!activePage())
            return false;
        version = activePage()->version;
        notes = activePage()->notes;
        return true;
    }
    void applyVersion(const VersionNumbers &version, const QString &notes) override
    {
        if (Page *page = activePage()) {
            page->version = version;
            page->notes = notes;
            page->modified = true;
        }
    }
    QString compilerPath() const override { return compilerFolder; }
    QString defSourcePath() const override { return sourceFolder; }
    void updateHexFile() override { ++hexReloads; }

private:
    // failSaveWith wins even over an unmodified page. An unmodified page reports success without
    // touching the file, so its timestamp stays. A successful write clears modified, copies
    // version into versionWritten and counts the write.
    PageSaveOutcome write(Page &page)
    {
        if (!failSaveWith.isEmpty())
            return {false, failSaveWith};
        if (!page.modified)
            return {true, {}};
        QFile f(page.filename);
        if (!f.open(QIODevice::WriteOnly))
            return {false, f.errorString()};
        f.write(page.text.toUtf8());
        page.modified = false;
        page.versionWritten = page.version;
        ++page.writes;
        return {true, {}};
    }
};
