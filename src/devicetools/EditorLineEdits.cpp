#include "EditorLineEdits.h"

#include "CodeEditor.h"

namespace {

// Scintilla counts a line's columns in characters, and a character outside the basic plane is one.
int lineEndIndex(const CodeEditor &memo, int line)
{
    return int(memo.LineText(line).toUcs4().size());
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
    memo.endUndoAction();
}

void InsertLines(CodeEditor &memo, int after, const QStringList &lines)
{
    ReplaceLines(memo, qBound(0, after + 1, memo.LineCount()), 0, lines);
}

}  // namespace EditorLineEdits
