/*
 * Adapts a CodeEditor to the library explorer's line operations. Every edit falls between the undo
 * bracket opened in the constructor and closed in the destructor, so the object must live for
 * exactly one insertion. Lines are joined with "\n", and each added line is marked as changed.
 */
#include "explorers/EditorLibraryTarget.h"

#include "CodeEditor.h"

namespace {
// The control keeps "\n" line ends; the page chooses its own when it is written.
const QString Eol = QStringLiteral("\n");
}  // namespace

EditorLibraryTarget::EditorLibraryTarget(CodeEditor &Memo) : fMemo(Memo) { fMemo.beginUndoAction(); }

EditorLibraryTarget::~EditorLibraryTarget() { fMemo.endUndoAction(); }

int EditorLibraryTarget::LineCount() const { return fMemo.LineCount(); }

QString EditorLibraryTarget::Line(int Index) const { return fMemo.LineText(Index); }

int EditorLibraryTarget::CaretLine() const { return fMemo.ActiveLine(); }

void EditorLibraryTarget::InsertLine(int LineNumber, const QString &Text)
{
    // Inserts after LineNumber. When that is the last line there is no line to insert before, so
    // the text is appended; example: with 5 lines, LineNumber 4 appends.
    if (LineNumber + 1 < LineCount())
        InsertLineAt(LineNumber + 1, Text);
    else
        Append(Text);
}

void EditorLibraryTarget::InsertLineAt(int Index, const QString &Text)
{
    if (Index >= LineCount()) {
        Append(Text);
        return;
    }
    fMemo.insertAt(Text + Eol, Index, 0);
    fMemo.MarkLineChanged(Index);
}

void EditorLibraryTarget::Append(const QString &Text)
{
    const int count = LineCount();
    // An empty control takes the text alone, since a leading line end would leave an empty first
    // line.
    if (count == 0) {
        fMemo.insertAt(Text, 0, 0);
    } else {
        const int last = count - 1;
        fMemo.insertAt(Eol + Text, last, int(fMemo.LineText(last).size()));
    }
    fMemo.MarkLineChanged(LineCount() - 1);
}

void EditorLibraryTarget::DeleteLine(int Index)
{
    const int count = LineCount();
    if (Index < 0 || Index >= count)
        return;
    // A middle line goes together with its own line end; the only line is removed by selecting
    // everything, which leaves an empty text.
    if (Index + 1 < count)
        fMemo.setSelection(Index, 0, Index + 1, 0);
    else if (Index > 0)  // the last line goes with the line end before it
        fMemo.setSelection(Index - 1, int(fMemo.LineText(Index - 1).size()), Index, int(fMemo.LineText(Index).size()));
    else
        fMemo.selectAll();
    fMemo.removeSelectedText();
}

void EditorLibraryTarget::SetCaret(int Line, int Column)
{
    fMemo.setCursorPosition(Line, Column);
    fMemo.ensureLineVisible(Line);
}
