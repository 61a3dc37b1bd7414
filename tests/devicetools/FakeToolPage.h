/*
 * Stands in for an editor page in the tool forms' tests. The text is a list of lines with a
 * cursor, and each insertion edits those lines, moves the cursor as the real page would and sets
 * the modified flag. FakePageSource hands over whichever page the test sets, or null for none.
 */
#pragma once
// An editor page for the tool forms' tests: plain lines, a cursor and a modified flag, with
// the insertions the main window's page performs.
#include "ToolPage.h"

#include <QStringList>

class FakeToolPage : public ToolPage {
public:
    QStringList lines;
    int cursorLine = 0;
    int cursorColumn = 0;
    bool modified = false;
    bool readOnly = false;
    QString device = QStringLiteral("24FJ64GA002");
    int core = 24;

    QString Device() const override { return device; }
    int CoreNumber() const override { return core; }
    bool ReadOnly() const override { return readOnly; }

    void InsertLinesAboveCursorLine(const QStringList &inserted) override
    {
        // Clamping lets a cursor past the last line append at the end. The cursor then moves down
        // by the inserted count, so it stays on the same text.
        const int at = qMin(cursorLine, int(lines.size()));
        for (int i = 0; i < inserted.size(); ++i)
            lines.insert(at + i, inserted[i]);
        cursorLine += int(inserted.size());
        modified = true;
    }

    void InsertLineBelowCursorLine(const QString &text) override
    {
        // The new line goes to index cursorLine + 1, clamped to the end, and the cursor stays
        // where it is.
        lines.insert(qMin(cursorLine + 1, int(lines.size())), text);
        modified = true;
    }

    void InsertAtCursor(const QString &text) override
    {
        QString all = lines.join('\n');
        qsizetype pos = 0;
        for (int i = 0; i < cursorLine && i < lines.size(); ++i)
            pos += lines[i].size() + 1;
        pos += cursorColumn;
        QString plain = text;
        // CRLF becomes a single newline so the text splits back into lines at each newline.
        plain.replace("\r\n", "\n");
        all.insert(pos, plain);
        pos += plain.size();
        lines = all.split('\n');
        const QString before = all.left(pos);
        cursorLine = int(before.count('\n'));
        cursorColumn = int(pos - (before.lastIndexOf('\n') + 1));
        modified = true;
    }
};

class FakePageSource : public ToolPageSource {
public:
    ToolPage *page = nullptr;
    ToolPage *ActiveToolPage() override { return page; }
};
