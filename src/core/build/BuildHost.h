#pragma once
// What the build commands, the output list and the version pane need of the main window: its
// pages, two settings and the HEX viewer, through a narrow view, so the build road is driven
// in tests without the main window.
#include "CoreTypes.h"

#include <QString>
#include <QStringList>

// The outcome of saving a page: saved, cancelled by the user (error empty), or failed.
struct PageSaveOutcome {
    bool saved = false;
    QString error;
};

class IBuildHost {
public:
    virtual ~IBuildHost() = default;

    // The active editor page (the current page is an editor page); nothing else counts.
    virtual bool hasActiveEditor() const = 0;
    virtual QString activeFilename() const = 0;
    virtual QString activeDevice() const = 0;
    // Saves the active page as the Save command does: Save As for a page never saved.
    virtual PageSaveOutcome saveActivePage() = 0;

    // The include files of a source, as full paths, in include-listing order.
    virtual QStringList includeFiles(const QString &source) = 0;
    // True when an editor page holds that file; savePage writes that page to its file.
    virtual bool isPageOpen(const QString &path) const = 0;
    virtual PageSaveOutcome savePage(const QString &path) = 0;
    // The device named by a BASIC source file's Device lines, joined with ",".
    virtual QString deviceOfSource(const QString &basPath) = 0;

    // Opens (or selects) the file's page: not read-only, BASIC colouring, shown at once.
    // Does nothing when the file does not exist.
    virtual void openPage(const QString &path) = 0;
    // In the active editor page: the caret goes to the 0-based line, which gets the break mark.
    virtual void gotoBreakLine(int line) = 0;

    // The active editor page's version numbers and notes; false without an editor page.
    virtual bool activeVersion(VersionNumbers &version, QString &notes) const = 0;
    // Stores numbers and notes in the active page (modified, unsaved); nothing without one.
    virtual void applyVersion(const VersionNumbers &version, const QString &notes) = 0;

    // The settings' compiler folder (no trailing separator) and default source folder.
    virtual QString compilerPath() const = 0;
    virtual QString defSourcePath() const = 0;

    // The HEX viewer reloads its file.
    virtual void updateHexFile() = 0;
};
