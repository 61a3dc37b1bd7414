#pragma once
// Line edits on an editor control in the page line model (an empty text has no lines), each
// one undo step, for pages that take lines written by a tool.
#include <QStringList>

class CodeEditor;

namespace EditorLineEdits {
// Replaces `count` lines from `first` on with `lines`; `first` at the line count appends. A line
// given a new text changes only where it differs, so its bookmark, fold and change marks stay.
void ReplaceLines(CodeEditor &memo, int first, int count, const QStringList &lines);
// Inserts after line `after`: -1 (or less) at the top, past the last line at the end.
void InsertLines(CodeEditor &memo, int after, const QStringList &lines);
}  // namespace EditorLineEdits
