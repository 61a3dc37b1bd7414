#pragma once
// The source editor control: a QsciScintilla that speaks in the IDE's terms (lines, bookmarks,
// change marks, user folds, the active line). Pages, commands and tools ask it rather than send
// Scintilla messages themselves; a lexer attached to it merges the user folds through
// MergedFoldLevel when it sets its fold levels.
//
// Line model: the page's lines are the control's lines, except that an empty page has 0 lines;
// the text never carries a line end after the last line, so a file's final line end adds none.
#include <Qsci/qsciscintilla.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QPrinter;

// A stretch of the control's text in bytes of UTF-8, as the control counts positions.
struct TextSpan {
    long Start = 0;
    long End = 0;  // the first byte after it
};

// A stretch replaced with its own text.
struct SpanReplacement {
    TextSpan Span;
    QByteArray Text;
};

struct UserFold {
    int Start = 0;  // 0-based; the fold header line
    int End = 0;    // 0-based; the last line folded under it
    bool operator==(const UserFold &) const = default;
};

class CodeEditor : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int BookmarkSlots = 10;

    explicit CodeEditor(QWidget *parent = nullptr);
    ~CodeEditor() override;

    // ---- Lines -------------------------------------------------------------------------------
    // Replaces the whole text. Every tab becomes tabWidth blanks (the same count each, not up to a
    // tab stop; a width below 1 counts as 4). Clears undo, change marks, bookmarks and user folds,
    // leaves the page unmodified and the caret at the top.
    void LoadLines(const QStringList &lines, int tabWidth);
    // A line as LoadLines puts it into the control; a line with tabs is written into `buffer`,
    // which many lines in a row can share.
    static QStringView LoadedLine(const QString &line, int tabWidth, QString &buffer);
    QStringList Lines() const;
    int LineCount() const;
    QString LineText(int line) const;  // without its line end; empty outside the text
    // Removes trailing blanks and control characters from every line as one undoable edit;
    // markers keep their lines. True when anything was removed.
    bool TrimTrailingBlanks();
    // Replaces every span (in text order, none overlapping the next) with the same UTF-8 text,
    // as one undoable edit. Listeners hear of the change once, as they do of a load: the control
    // tells of every single edit by counting the characters in front of it, which makes a change
    // at thousands of places take minutes. Its undo and redo go the same way, one step each.
    // A caret keeps its side of every span (see mapAcross), as when the user types.
    void ReplaceSpans(const QList<TextSpan> &spans, const QByteArray &with);
    // The same with a text of its own for every span.
    void ReplaceSpans(const QList<SpanReplacement> &replacements);
    // Gives the lines from `first` on the texts, each inside its line (its line end stays), by
    // changing only the characters that differ, as one undoable edit: every mark, user fold and
    // change mark stays on its line. Lines past the end are left out.
    void SetLineTexts(int first, const QStringList &texts);
    // The selected text in upper or lower case, changed inside its lines as SetLineTexts does;
    // the keys of the control's own case commands (Ctrl+Shift+U, Ctrl+U) come here.
    void ChangeSelectionCase(bool upper);
    // Changed since the last load or save, whichever road the edit took: the control's own flag
    // (which stays set when a new text empties the undo history) or the document's save point.
    // Setting it also works without an edit (the document alone only knows edits), so a page can
    // ask to be saved for a change kept outside the text.
    bool Modified() const
    {
        return fModifiedWithoutEdit || QsciScintilla::isModified() || SendScintilla(SCI_GETMODIFY) != 0;
    }
    void SetModified(bool modified);
    // Undo and Redo, by the keys too. A replacement at many places taken back or made again
    // leaves the caret and the view where the user was, not at the last place it edited.
    void undo() override;
    void redo() override;
    // The control's own names answer the same, for callers that know the control by them.
    bool isModified() const { return Modified(); }
    void setModified(bool modified) { SetModified(modified); }

    // ---- Active line -------------------------------------------------------------------------
    int ActiveLine() const;  // the caret line
    void SetActiveLine(int line);  // caret to column 0 of the line, made visible
    int LinesOnScreen() const;     // whole lines the view has room for
    // Scrolls the line (a line of the text, not of the view, so folds count right) to the top.
    void SetTopLine(int line);

    // ---- Bookmarks: ten numbered slots, each empty or holding a line ---------------------------
    bool HasBookmark(int line) const;       // any slot's mark on the line
    int BookmarkLine(int slot) const;       // -1 when the slot is empty or out of range
    int BookmarkIndex(int line) const;      // the slot marking the line, -1 when none
    // Puts the line into the slot; the line the slot held loses its mark. Refused (false) for a
    // slot outside 0 to 9 or a line outside the text.
    bool SetBookmark(int slot, int line);
    void ClearBookmark(int slot);
    void ClearAllBookmarks();
    QList<int> BookmarkedLines() const;     // ascending
    bool HasBookmarks() const;              // any slot holds a line; no search of the text
    void GotoBookmark(int slot);            // caret to the line, scrolled to the top, folds opened

    // ---- Change marks: lines changed since the last load or save -------------------------------
    void SetShowModifications(bool show);
    bool ShowModifications() const { return fShowModifications; }
    bool IsLineChanged(int line) const;
    QList<int> ChangedLines() const;
    void ClearChangeMarks();
    // The line a compiler message points at, shaded until the caret next moves.
    void SetBreakLine(int line);
    void ClearBreakLines();
    QList<int> BreakLines() const;
    // Whether the character at the line and byte column is part of an underlined web address.
    bool IsUrlAt(int line, int index) const;
    void MarkLineChanged(int line);

    // ---- Folding -----------------------------------------------------------------------------
    // User folds live in an explicit list; their lines move with edits. A lexer that sets fold
    // levels merges them through MergedFoldLevel; without a lexer the control sets the levels.
    void AddFold(int start, int end);       // ignored unless 0 <= start < end < LineCount()
    void AddFolds(const QList<UserFold> &folds);  // the same, with one refresh of the fold levels
    void RemoveFoldAt(int line);            // the innermost user fold starting at or around line
    void ClearUserFolds();
    QList<UserFold> UserFolds() const;     // current lines, ordered by start then by larger end
    int UserFoldDepth(int line) const;      // user folds with Start < line <= End
    bool IsUserFoldStart(int line) const;
    // The level a lexer should set for a line whose own level is lexerLevel (including
    // SC_FOLDLEVELBASE, without flags) and whose header state is lexerHeader.
    int MergedFoldLevel(int line, int lexerLevel, bool lexerHeader) const;
    bool IsFoldHeader(int line) const;
    int LastChild(int line) const;          // the last line of the fold a header line starts
    void SetCodeFolding(bool on);
    bool CodeFolding() const { return folding() != NoFoldStyle; }

    // ---- Appearance --------------------------------------------------------------------------
    void SetRightMargin(int column, bool shown);
    void SetActiveLineColour(const QColor &colour);  // invalid colour: no active line highlight
    void SetLineNumbersShown(bool shown);
    bool LineNumbersShown() const;
    void SetFoldLineColour(const QColor &colour);  // the lines and boxes of the fold margin
    void SetGutterShown(bool shown);
    bool GutterShown() const;
    void SetHorizontalScrollBar(bool shown);
    void AttachLexer(QsciLexer *lexer);     // nullptr: plain text

    // ---- Context menu ------------------------------------------------------------------------
    // The control's own items (undo, redo, the clipboard, delete, select all), each with an
    // access key of its own: the control leaves Delete and Select All without one.
    QMenu *StandardContextMenu();

    // ---- Printing ----------------------------------------------------------------------------
    // Prints the text alone (no line numbers, no right margin's line) inside the printer's page
    // margins, in the text's colours on white paper; the pages asked for in the printer, or all.
    void Print(QPrinter &printer);

    // ---- Repainting --------------------------------------------------------------------------
    // Painting stops while at least one guard lives; it always resumes when the last one goes.
    class RepaintSuspender {
    public:
        explicit RepaintSuspender(CodeEditor &memo);
        ~RepaintSuspender();
        RepaintSuspender(const RepaintSuspender &) = delete;
        RepaintSuspender &operator=(const RepaintSuspender &) = delete;
    private:
        CodeEditor &fMemo;
    };
    bool RepaintSuspended() const { return fSuspendCount > 0; }

signals:
    // Files dropped from outside; the control inserts nothing for them, the page decides.
    void FilesDropped(const QStringList &FileNames);
    // Text was inserted or deleted from `line` on: the line changed, and `linesAdded` lines were
    // inserted after it (removed after it when negative).
    void LinesEdited(int line, int linesAdded);
    // The text changed without line-by-line notices: a load, or replacements made at once.
    void TextReplaced();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void OnModified(int position, int modificationType, const char *text, int length, int linesAdded,
                    int line, int foldNow, int foldPrev, int token, int annotationLinesAdded);

private:
    struct FoldMarks {
        int StartHandle = -1;
        int EndHandle = -1;
    };
    // A replacement at many places, kept for its undo and redo: the spans it replaced (positions
    // of the text before it) and the length of the text that took the place of each.
    struct Replacement {
        QList<TextSpan> Spans;
        QList<long> Lengths;
    };

    int markerLine(int handle) const;
    // The replacements that give the lines from `first` on the texts, each inside its line.
    QList<SpanReplacement> lineTextReplacements(int first, const QStringList &texts) const;
    QString textRange(long start, long end) const;  // by length: NUL characters included
    int lineAt(long position) const;
    // What an edit of the lines means besides the change marks: web addresses to underline again,
    // user fold lines to take again when lines came or went.
    void afterEdit(int firstLine, int lastLine, bool linesMoved);
    // Undo and redo of a replacement: its two undo marks bracket its edits, so the first mark met
    // turns the change notices off and the second brings everything up to date once.
    void replacementUndoMark(int token, bool redone);
    void stepThroughHistory(bool forward);
    // Where a position of the text on one side of the replacement stands on the other side: the
    // replaced text when `toReplaced`. A position at a span's start stays before it, one at its
    // end after it (before it when the span is empty on this side); one inside goes to its start.
    static long mapAcross(const Replacement &replacement, long position, bool toReplaced);
    // Change marks, folds and listeners brought up to date for a replacement made (`replaced`) or
    // taken back, after its edits went by without notices.
    void settleReplacement(const Replacement &replacement, bool replaced, int linesBefore);
    // The control's own modified flag, and its modificationChanged listeners, brought in step with
    // the document: an edit that opens with an undo mark leaves the save point without a notice.
    void announceSavePoint();
    void applyUserFoldLevels();
    // Sizes the line number margin for the text's highest line number.
    void fitLineNumberMargin();
    void dropDeadFolds();
    // Underlines the web addresses of the lines (the whole text after a load, edited lines after
    // an edit, once the edit is done).
    void markUrls(int firstLine, int lastLine);
    void queueUrlMarking(int firstLine, int lastLine);
    void applyFoldLineColour();
    void measureScrollWidthAgain();

    std::array<int, BookmarkSlots> fSlotHandles;
    QList<Replacement> fReplacements;  // by undo mark; emptied with the undo history
    bool fUndoingReplacement = false;  // between a replacement's two undo marks
    int fSteppedReplacement = -1;      // the replacement the last Undo or Redo went through
    long fEventMask = 0;               // the notices to turn on again after it
    int fLinesBeforeUndo = 0;
    QList<FoldMarks> fUserFolds;
    mutable QList<UserFold> fFoldLines;  // their current lines, while fFoldLinesValid
    mutable bool fFoldLinesValid = true;
    bool fShowModifications = false;
    bool fLoading = false;
    bool fModifiedWithoutEdit = false;
    bool fFoldLevelsSet = false;  // user fold levels were written into the text
    bool fBreakLinesSet = false;  // a break line was marked since the marks were last cleared
    int fNumberDigits = 0;        // the line number margin's room, in digits; 0 to measure again
    int fSuspendCount = 0;
    int fUrlFirst = -1, fUrlLast = -1;  // lines waiting for their addresses to be underlined
    QColor fFoldLineColour;
};
