#pragma once
// What the fuse configurator needs of the editor page it writes into. The core's editor page
// implements it; the configurator never sees the page's widgets or the main window.
//
// Lines follow the page's line model: an empty page has no lines, and a final line end adds none.
#include <QString>
#include <QStringList>

class IFusePageTarget {
public:
    virtual ~IFusePageTarget() = default;

    virtual QStringList PageLines() const = 0;
    virtual int CursorLine() const = 0;
    // A read-only page (a sample) takes no code.
    virtual bool ReadOnly() const = 0;
    // The device the page's text names now: a change still waiting for the pause in typing is
    // taken first.
    virtual QString CurrentDevice() = 0;
    // The name the page shows on its tab.
    virtual QString DisplayName() const = 0;
    // The device a single line declares, as the source analyser reads it; empty when none.
    virtual QString DeviceDeclaredBy(const QString &line) const = 0;

    // Inserts the lines after line `after` (-1: at the top; past the last line: at the end).
    virtual void InsertLines(int after, const QStringList &lines) = 0;
    // Replaces `count` lines from `first` on with the lines, in place.
    virtual void ReplaceLines(int first, int count, const QStringList &lines) = 0;

    // The page now differs from its file.
    virtual void MarkUnsaved() = 0;
    // Returns the page to its "Source" view.
    virtual void ShowSourceView() = 0;
    // Makes this page the one the main window shows.
    virtual void ShowPage() = 0;
    // Adds a new page with BASIC colouring under the name and selects it, so it becomes the
    // target; nullptr when none could be added.
    virtual IFusePageTarget *AddBasicPage(const QString &name) = 0;
};
