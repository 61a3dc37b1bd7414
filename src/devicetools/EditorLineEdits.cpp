#include "EditorLineEdits.h"

#include "CodeEditor.h"

#include <algorithm>

namespace {

// Scintilla counts a line's columns in characters, and a character outside the basic plane is one.
int lineEndIndex(const CodeEditor &memo, int line)
{
    return int(memo.LineText(line).toUcs4().size());
}

// Replaces `count` whole lines from `first` on with `lines`, line ends and all.
void replaceWholeLines(CodeEditor &memo, int first, int count, const QStringList &lines)
{
    const int total = memo.LineCount();
    if (first + count < total) {
        // Lines follow the replaced ones: the new lines each bring their own line end.
        memo.setSelection(first, 0, first + count, 0);
        memo.replaceSelectedText(lines.isEmpty() ? QString() : lines.join('\n') + '\n');
    } else if (first == 0) {
        // The whole text goes.
        memo.setSelection(0, 0, total - 1, lineEndIndex(memo, total - 1));
        memo.replaceSelectedText(lines.join('\n'));
    } else {
        // Up to the end: start at the end of the line before, so no empty line is left behind.
        memo.setSelection(first - 1, lineEndIndex(memo, first - 1), total - 1, lineEndIndex(memo, total - 1));
        memo.replaceSelectedText(lines.isEmpty() ? QString() : '\n' + lines.join('\n'));
    }
}

}  // namespace

namespace EditorLineEdits {

void ReplaceLines(CodeEditor &memo, int first, int count, const QStringList &lines)
{
    const int total = memo.LineCount();
    first = qBound(0, first, total);
    count = qBound(0, count, total - first);
    if (count == 0 && lines.isEmpty())
        return;

    memo.beginUndoAction();
    // Lines that stay lines change inside themselves, so their marks stay on them; only the lines
    // more or fewer are inserted or removed, after them.
    const int kept = std::min(count, int(lines.size()));
    memo.SetLineTexts(first, lines.first(kept));
    if (kept > 0 && lines.size() > kept) {
        // At the end of the last kept line, so the lines below take their marks along.
        const int end = lineEndIndex(memo, first + kept - 1);
        memo.setSelection(first + kept - 1, end, first + kept - 1, end);
        memo.replaceSelectedText('\n' + lines.mid(kept).join('\n'));
    } else if (count > kept || lines.size() > kept) {
        replaceWholeLines(memo, first + kept, count - kept, lines.mid(kept));
    }
    memo.endUndoAction();
}

void InsertLines(CodeEditor &memo, int after, const QStringList &lines)
{
    ReplaceLines(memo, qBound(0, after + 1, memo.LineCount()), 0, lines);
}

}  // namespace EditorLineEdits
