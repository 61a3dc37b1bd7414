#pragma once
// What the device tools need of the main window: its active editor page and the way text goes
// into it. The main window implements both; the tools never see its classes.
#include <QString>
#include <QStringList>

class QWidget;

// The active editor page as a target for generated text. Every insertion marks the page
// modified, so closing it asks before the inserted code is lost.
class ToolPage {
public:
    virtual ~ToolPage() = default;

    virtual QString Device() const = 0;  // the page's device, as its page record holds it
    virtual int CoreNumber() const = 0;  // 0 without a device description
    virtual bool ReadOnly() const = 0;

    // Whole lines inserted at the index of the cursor line, so they stand above it.
    virtual void InsertLinesAboveCursorLine(const QStringList &lines) = 0;
    // One line put after the cursor line (after the last line when the cursor is there).
    virtual void InsertLineBelowCursorLine(const QString &text) = 0;
    // Text put in place of the selection, at the cursor when nothing is selected, as typed
    // text would be: the cursor ends after it. Line ends are CR LF.
    virtual void InsertAtCursor(const QString &text) = 0;
};

class ToolPageSource {
public:
    virtual ~ToolPageSource() = default;
    // The active editor page; nullptr when no editor page is active. Valid until the event
    // loop runs again.
    virtual ToolPage *ActiveToolPage() = 0;
};

namespace ToolPages {
// The page text may go into: the active editor page when there is one and it can be changed.
// A read-only page refuses, and the user is told why (the page would never ask to be saved), in
// a message above `owner`, the form that asked.
ToolPage *writablePage(ToolPageSource *source, QWidget *owner);
// Whether the active page is read-only, and so refuses text; the user is then told, above
// `owner`. A tool asks this before its question about the cursor, whose answer could not matter.
bool refusesText(ToolPageSource *source, QWidget *owner);
// Tells the user, above `owner`, that a read-only page took nothing.
void refuseReadOnlyPage(QWidget *owner);
}  // namespace ToolPages
