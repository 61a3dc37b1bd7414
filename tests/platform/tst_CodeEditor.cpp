// The editor control: its line model, tab expansion, trimming, bookmark slots, change marks,
// user folds and suspended repainting, on a real QsciScintilla.
#include "CodeEditor.h"
#include "TestFont.h"

#include <Qsci/qscilexercustom.h>

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A lexer of one level for every line, merging the editor's user folds as a real one must.
class FlatLexer : public QsciLexerCustom {
public:
    // Any name serves here; QScintilla only needs the lexer to give one.
    const char *language() const override { return "flat"; }
    QString description(int) const override { return {}; }
    // Called for a range the control wants styled. Every line in it gets the level the editor
    // merges from its user folds over a flat base, then the whole range takes style 0.
    void styleText(int start, int end) override
    {
        // The cast holds because these tests attach this lexer only to a CodeEditor.
        auto *memo = static_cast<CodeEditor *>(editor());
        // Both ends of the range map to lines, so a range that starts or ends mid-line still sets
        // the levels of those lines.
        const int first = int(memo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, start));
        const int last = int(memo->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, end));
        for (int line = first; line <= last; ++line)
            memo->SendScintilla(QsciScintilla::SCI_SETFOLDLEVEL, line,
                                memo->MergedFoldLevel(line, QsciScintilla::SC_FOLDLEVELBASE, false));
        // The full range is styled, so the control counts it as done.
        startStyling(start);
        setStyling(end - start, 0);
    }
};

}  // namespace

// Each slot builds its own CodeEditor, so no editor state passes between tests; only the
// application font set once below is shared.
class tst_CodeEditor : public QObject {
    Q_OBJECT

    static void typeAt(CodeEditor &memo, int line, int index, const QString &text)
    {
        // The cursor is placed first and insert() adds the text there as one edit, which drives
        // the same change, mark and fold tracking as typing.
        memo.setCursorPosition(line, index);
        memo.insert(text);
    }

private slots:
    void initTestCase()
    {
        // A bookmark's tag draws its digit in the application's font.
        QApplication::setFont(TestFont::font(9));
    }

    // Each row is loaded as it is. The control itself always holds at least one line, so "empty"
    // checks that an empty page still counts as none.
    void lineModelCountsAnEmptyPageAsNoLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("one") << QStringList{"a"};
        QTest::newRow("last line empty") << QStringList{"a", ""};
        QTest::newRow("blank lines") << QStringList{"", "", "x"};
    }
    void lineModelCountsAnEmptyPageAsNoLines()
    {
        QFETCH(QStringList, lines);
        CodeEditor memo;
        memo.LoadLines(lines, 4);
        // "last line empty" must stay two lines: a final empty line is kept, not swallowed as a
        // line end.
        QCOMPARE(memo.LineCount(), int(lines.size()));
        QCOMPARE(memo.Lines(), lines);
        // Loading is not an edit: no modified flag, no undo step, and the cursor at the top.
        QVERIFY(!memo.Modified());
        QCOMPARE(memo.ActiveLine(), 0);
        QVERIFY(!memo.isUndoAvailable());
    }

    void aLineEndTypedAtTheEndMakesOneMoreLine()
    {
        CodeEditor memo;
        memo.LoadLines({"a"}, 4);
        typeAt(memo, 0, 1, "\n");
        QCOMPARE(memo.Lines(), QStringList({"a", ""}));
        QVERIFY(memo.Modified());
    }

    void everyTabBecomesTheSameNumberOfBlanks()
    {
        CodeEditor memo;
        memo.LoadLines({"a\tb", "\t\tc", "abc\td"}, 3);
        // A tab always becomes exactly the width in blanks, not a move to the next tab stop: with
        // width 3, "abc\td" gets three blanks although "abc" already fills a stop.
        QCOMPARE(memo.Lines(), QStringList({"a   b", "      c", "abc   d"}));
        memo.LoadLines({"x\ty"}, 0);  // no width means the usual four, never none
        QCOMPARE(memo.LineText(0), QString("x    y"));
    }

    void loadingKeepsEveryCharacter()
    {
        // Runs of ASCII longer and shorter than the eight characters copied at once, tabs inside
        // them, two- and three-byte characters, a surrogate pair and one without its partner.
        const QStringList lines = {
            "0123456789abcdefghij",
            "1234567\t89",
            QString::fromUtf8("caf\u00E9 \u20AC\tcaf\u00E9 \u20AC and more text"),
            QString::fromUtf8("\U0001D11E clef \U0001D11E"),
            QString("lone ") + QChar(0xD800) + " surrogate " + QChar(0xDC00),
            QString("nul") + QChar(0) + "inside",
            "\t\t",
            "",
        };
        CodeEditor memo;
        int changes = 0;
        connect(&memo, &CodeEditor::textChanged, this, [&changes] { ++changes; });
        memo.LoadLines(lines, 4);
        QCOMPARE(changes, 1);  // the new text is announced once, however it went in
        // Loaded lines are the baseline, so none is marked changed.
        QVERIFY(memo.ChangedLines().isEmpty());
        QCOMPARE(memo.LineCount(), int(lines.size()));
        for (int i = 0; i < lines.size(); ++i) {
            QString expanded = lines[i];
            // Width 4, so each tab becomes four blanks here.
            expanded.replace('\t', "    ");
            // What the control can hold: Qt's UTF-8 encoder decides for a lone surrogate.
            QCOMPARE(memo.LineText(i), QString::fromUtf8(expanded.toUtf8()));
        }
    }

    void loadingReplacesMarksFoldsAndUndo()
    {
        CodeEditor memo;
        memo.LoadLines({"a", "b", "c"}, 4);
        // SetBookmark takes the slot first, then the line.
        memo.SetBookmark(0, 1);
        memo.AddFold(0, 2);
        typeAt(memo, 2, 0, "x");
        memo.LoadLines({"d", "e", "f"}, 4);
        // A new load drops everything tied to the old text: bookmarks, user folds, change marks
        // and undo history.
        QVERIFY(memo.BookmarkedLines().isEmpty());
        QCOMPARE(memo.BookmarkLine(0), -1);
        QVERIFY(memo.UserFolds().isEmpty());
        QVERIFY(memo.ChangedLines().isEmpty());
        QVERIFY(!memo.isUndoAvailable());
    }

    void readOnlyStillLoadsAndTrims()
    {
        CodeEditor memo;
        // Read-only stops the user, not these calls: loading and trimming still change the text,
        // and the flag is left as it was.
        memo.setReadOnly(true);
        memo.LoadLines({"a  "}, 4);
        QCOMPARE(memo.LineText(0), QString("a  "));
        QVERIFY(memo.TrimTrailingBlanks());
        QCOMPARE(memo.LineText(0), QString("a"));
        QVERIFY(memo.isReadOnly());
    }

    void trimmingIsOneUndoableEditThatKeepsMarkers()
    {
        CodeEditor memo;
        // Width 2. "\x01" and "\x1F" are control characters, which trimming drops at a line's end
        // as it drops blanks.
        memo.LoadLines({"a  ", "b\x01\t", "  c", "d \x1F"}, 2);
        memo.SetBookmark(3, 1);
        memo.SetBookmark(4, 3);
        memo.AddFold(0, 3);
        QVERIFY(memo.TrimTrailingBlanks());
        QCOMPARE(memo.Lines(), QStringList({"a", "b", "  c", "d"}));
        QCOMPARE(memo.BookmarkLine(3), 1);
        QCOMPARE(memo.BookmarkLine(4), 3);
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{0, 3}}));
        // One undo restores all four lines, so the trim was a single step; the tab comes back as
        // its two blanks.
        memo.undo();
        QCOMPARE(memo.Lines(), QStringList({"a  ", "b\x01  ", "  c", "d \x1F"}));
        memo.LoadLines({"clean", "lines"}, 4);
        // With nothing to trim the call returns false and leaves no empty undo step.
        QVERIFY(!memo.TrimTrailingBlanks());
        QVERIFY(!memo.isUndoAvailable());
    }

    void replacingSpansIsOneEditTheListenersHearOnce()
    {
        CodeEditor memo;
        // Change marks are kept only while modifications are shown.
        memo.SetShowModifications(true);
        memo.LoadLines({"a x", "b", "\u00e4 x \U0001F600x", "c", "x", "d"}, 4);
        memo.SetBookmark(2, 3);
        memo.AddFold(1, 3);
        QList<TextSpan> spans;
        // Spans are byte offsets into the control's UTF-8 text, so "ä" counts two bytes and the
        // emoji four.
        const QByteArray bytes = memo.text().toUtf8();
        for (qsizetype at = bytes.indexOf('x'); at >= 0; at = bytes.indexOf('x', at + 1))
            spans.append({long(at), long(at + 1)});
        QCOMPARE(spans.size(), 4);
        QSignalSpy changed(&memo, &QsciScintilla::textChanged);

        memo.ReplaceSpans(spans, "y\nz");  // every match makes one line more
        // Every "x" becomes "y", a line end and "z", so six lines become ten.
        QCOMPARE(memo.Lines(), QStringList({"a y", "z", "b", "\u00e4 y", "z \U0001F600y", "z", "c", "y", "z", "d"}));
        QCOMPARE(changed.count(), 1);
        // Lines holding new text are marked; "b", "c" and "d", moved down but unchanged, are not.
        QCOMPARE(memo.ChangedLines(), QList<int>({0, 1, 3, 4, 5, 7, 8}));
        QCOMPARE(memo.BookmarkLine(2), 6);  // still on "c"
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{2, 6}}));
        // One undo takes all four replacements back.
        memo.undo();
        QCOMPARE(memo.Lines(), QStringList({"a x", "b", "\u00e4 x \U0001F600x", "c", "x", "d"}));
    }

    void bookmarkSlotsHoldOneLineEach()
    {
        CodeEditor memo;
        memo.LoadLines({"0", "1", "2", "3", "4"}, 4);
        QVERIFY(memo.SetBookmark(2, 1));
        QVERIFY(memo.SetBookmark(2, 3));  // the slot moves: line 1 loses its mark
        QVERIFY(!memo.HasBookmark(1));
        QVERIFY(memo.HasBookmark(3));
        QCOMPARE(memo.BookmarkIndex(3), 2);
        QCOMPARE(memo.BookmarkIndex(1), -1);
        QVERIFY(!memo.SetBookmark(10, 0));
        QVERIFY(!memo.SetBookmark(-1, 0));
        QVERIFY(!memo.SetBookmark(0, 5));
        QVERIFY(memo.SetBookmark(9, 0));
        QCOMPARE(memo.BookmarkedLines(), QList<int>({0, 3}));

        typeAt(memo, 0, 0, "new\nnew\n");  // marks move with their text
        QCOMPARE(memo.BookmarkLine(2), 5);
        memo.GotoBookmark(2);
        QCOMPARE(memo.ActiveLine(), 5);
        memo.GotoBookmark(7);  // empty slot: nothing
        QCOMPARE(memo.ActiveLine(), 5);

        memo.ClearBookmark(2);
        QCOMPARE(memo.BookmarkLine(2), -1);
        memo.ClearAllBookmarks();
        QVERIFY(memo.BookmarkedLines().isEmpty());
    }

    void aBookmarkShowsItsSlotNumberInTheGutter()
    {
        CodeEditor memo;
        memo.resize(400, 200);
        const QFont font = TestFont::font(10);
        memo.setFont(font);
        memo.setMarginsFont(font);  // as an editor page sets its gutter
        memo.setMarginsBackgroundColor(QColor(0xEF, 0xEF, 0xEF));
        memo.SetLineNumbersShown(true);
        memo.LoadLines({"first", "second", "third"}, 4);
        QVERIFY(memo.SetBookmark(3, 1));
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        // The control's positions are the viewport's, inside its frame.
        const QImage shot = memo.viewport()->grab().toImage();
        // Margin 0 holds the line numbers, so margin 1, the bookmark column, starts where it ends.
        const int left = int(memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0));
        const int width = int(memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 1));
        const int height = int(memo.SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, 0));
        // Black pixels of the bookmark column on a line: the slot's digit (the tag's brown frame is
        // lighter), never a line number.
        auto darkOn = [&](int line) {
            // The line's top pixel, in viewport coordinates like the grabbed image.
            const int top = int(memo.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0,
                                                   memo.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line)));
            int dark = 0;
            // A pixel counts as dark when its gray value is below 60.
            for (int y = top; y < top + height; ++y)
                for (int x = left; x < left + width; ++x)
                    dark += qGray(shot.pixel(x, y)) < 60;
            return dark;
        };
        QVERIFY2(darkOn(1) > 3, "the slot's digit is drawn, not a blank mark");
        QCOMPARE(darkOn(2), 0);
    }

    void theLineNumbersFitTheHighestNumber()
    {
        CodeEditor memo;
        const QFont font = TestFont::font(10);
        memo.setFont(font);
        memo.setMarginsFont(font);
        memo.SetLineNumbersShown(true);
        // Scintilla right-aligns a number with 3 pixels to spare: the margin must be wider.
        auto fits = [&memo](const char *number) {
            return memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0) >=
                   memo.SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER, number) + 3;
        };
        memo.LoadLines({"a", "b"}, 4);
        // The width for two lines, which every later check compares against.
        const long small = memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0);
        // Even with two lines the margin already fits five digits.
        QVERIFY(fits("99999"));

        // 99,999 lines need no wider margin than two lines did.
        memo.LoadLines(QStringList(99'999, QStringLiteral("x")), 4);
        QCOMPARE(memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0), small);  // no shift below 100,000
        // Line index 99,998 is the last; a line end at its end makes the 100,000th line.
        typeAt(memo, 99'998, 1, "\n");  // the 100,000th line, typed
        QVERIFY2(fits("100000"), "a six-digit number shows whole");
        // Loading a short text shrinks the margin back.
        memo.LoadLines({"a"}, 4);
        QCOMPARE(memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0), small);
        memo.SetLineNumbersShown(false);
        // Hidden line numbers leave the margin zero wide.
        QCOMPARE(memo.SendScintilla(QsciScintilla::SCI_GETMARGINWIDTHN, 0), 0L);
    }

    // Lines given new texts change inside themselves: their marks stay on them, and so does
    // every character the old and the new text share.
    void lineTextsChangeOnlyWhatDiffers()
    {
        CodeEditor memo;
        memo.SetShowModifications(true);
        const QStringList before{"a \U0001F600x", "same", "b\U0001F600", "c"};
        memo.LoadLines(before, 4);
        memo.SetBookmark(0, 0);
        memo.SetBookmark(1, 2);
        memo.AddFold(0, 2);
        // Characters of two UTF-16 units that share the first unit, or the second.
        memo.SetLineTexts(0, {"a \U0001F601x", "same", "b\U0001F200", "c*)", "past the end"});
        QCOMPARE(memo.Lines(), QStringList({"a \U0001F601x", "same", "b\U0001F200", "c*)"}));
        QCOMPARE(memo.BookmarkLine(0), 0);
        QCOMPARE(memo.BookmarkLine(1), 2);
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{0, 2}}));
        // "same" is given its own text again and gets no mark.
        QCOMPARE(memo.ChangedLines(), QList<int>({0, 2, 3}));
        memo.undo();  // one step
        QCOMPARE(memo.Lines(), before);
        // Undo keeps the bookmark on "same" and the fold as well.
        QCOMPARE(memo.BookmarkLine(1), 2);
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{0, 2}}));
    }

    // The case keys change the selected characters inside their lines, however long the new
    // case is, and leave the new text selected.
    void caseKeysKeepTheMarksOfTheSelectedLines()
    {
        CodeEditor memo;
        // "ß" upper-cases to two letters, so the case change alters the line's length.
        memo.LoadLines({"abc", "stra\u00dfe", "xyz"}, 4);
        memo.SetBookmark(0, 1);
        memo.SetBookmark(1, 2);
        memo.setSelection(0, 1, 2, 2);
        // Ctrl+Shift+U upper-cases the selection and Ctrl+U lower-cases it.
        QTest::keyClick(&memo, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(memo.Lines(), QStringList({"aBC", "STRASSE", "XYz"}));
        QCOMPARE(memo.selectedText(), QString("BC\nSTRASSE\nXY"));
        QCOMPARE(memo.BookmarkedLines(), QList<int>({1, 2}));
        QTest::keyClick(&memo, Qt::Key_U, Qt::ControlModifier);
        // Lower case gives "strasse": the "ß" does not come back.
        QCOMPARE(memo.Lines(), QStringList({"abc", "strasse", "xyz"}));
        QCOMPARE(memo.BookmarkLine(0), 1);
        QCOMPARE(memo.BookmarkLine(1), 2);
    }

    void changeMarksShowLinesChangedSinceLoadOrSave()
    {
        CodeEditor memo;
        memo.SetShowModifications(true);
        memo.LoadLines({"a", "b", "c", "d"}, 4);
        QVERIFY(memo.ChangedLines().isEmpty());
        // Index 1 is the end of "b".
        typeAt(memo, 1, 1, "x");
        QCOMPARE(memo.ChangedLines(), QList<int>{1});
        typeAt(memo, 3, 0, "p\nq\n");  // "d" moves down as it was
        QCOMPARE(memo.ChangedLines(), QList<int>({1, 3, 4}));
        typeAt(memo, 2, 1, "\nr");  // after "c", which stays as it was
        QCOMPARE(memo.Lines(), QStringList({"a", "bx", "c", "r", "p", "q", "d"}));
        QCOMPARE(memo.ChangedLines(), QList<int>({1, 3, 4, 5}));
        memo.ClearChangeMarks();
        QVERIFY(memo.ChangedLines().isEmpty());
        // Marks can also be set by hand, one line at a time.
        memo.MarkLineChanged(0);
        QVERIFY(memo.IsLineChanged(0));
        QVERIFY(!memo.IsLineChanged(1));

        // Hidden, no mark is kept: one in no visible margin would paint its whole line.
        memo.SetShowModifications(false);
        QVERIFY(memo.ChangedLines().isEmpty());
        typeAt(memo, 2, 0, "y");
        QVERIFY(memo.ChangedLines().isEmpty());
    }

    void webAddressesAreUnderlinedAfterLoadAndEdits()
    {
        CodeEditor memo;
        // A trailing ".", "," or ")" and surrounding quotes stay outside an address; "http:/" and
        // "wwwx" are not addresses.
        memo.LoadLines({"' see http://example.com/page.html.", "x = 1 ' www.a.org, https://b.net/x?y=1)",
                        "no address: http:/ nor wwwx", "\"ftp://f.org/file\" done"}, 4);
        // One character per column of the line: '^' where IsUrlAt finds an address.
        auto underlined = [&memo](int line) {
            QString marks;
            for (int i = 0; i < memo.lineLength(line); ++i)
                marks += memo.IsUrlAt(line, i) ? '^' : ' ';
            return marks;
        };
        // What the line should show: a mark under every character of the given addresses.
        auto expected = [&memo](int line, const QStringList &urls) {
            const QString text = memo.LineText(line);
            QString marks(memo.lineLength(line), ' ');
            for (const QString &url : urls)
                marks.replace(text.indexOf(url), url.size(), QString(url.size(), '^'));
            return marks;
        };
        // QTRY_ retries while events run, since the marks can appear some time after a load or an
        // edit.
        QTRY_COMPARE(underlined(0), expected(0, {"http://example.com/page.html"}));  // just after the load
        QCOMPARE(underlined(1), expected(1, {"www.a.org", "https://b.net/x?y=1"}));
        QCOMPARE(underlined(2), expected(2, {}));
        QCOMPARE(underlined(3), expected(3, {"ftp://f.org/file"}));
        // An edit is looked at again once it is done.
        typeAt(memo, 2, 0, "www.new.org ");
        QTRY_COMPARE(underlined(2), expected(2, {"www.new.org"}));
        // Index 6 is the "h" of "http", so the inserted "x" sits just before the address.
        typeAt(memo, 0, 6, "x");  // "xhttp://" still holds an address, from its start
        QTRY_VERIFY(!memo.IsUrlAt(0, 6) && memo.IsUrlAt(0, 7));
    }

    void aBreakLineIsShadedAcrossTheText()
    {
        CodeEditor memo;
        memo.resize(400, 200);
        memo.LoadLines({"first", "second", "third"}, 4);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        // The pixel is 20 from the right edge and 2 below the line's top, far right of these short
        // texts, so it sees the shading across the width rather than the text.
        auto shadeOf = [&memo](int line) {
            const QImage shot = memo.viewport()->grab().toImage();
            const int y = int(memo.SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0,
                                                 memo.SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line))) + 2;
            return shot.pixelColor(shot.width() - 20, y);
        };
        const QColor plain = shadeOf(1);
        memo.SetBreakLine(1);
        QCOMPARE(memo.BreakLines(), QList<int>{1});
        QTRY_VERIFY(shadeOf(1) != plain);
        // Only the break line is shaded.
        QCOMPARE(shadeOf(2), plain);
        memo.ClearBreakLines();
        QTRY_COMPARE(shadeOf(1), plain);
    }

    void userFoldsFollowTheirTextAndSetTheFoldLevels()
    {
        CodeEditor memo;
        // Folding is on, so fold levels are set.
        memo.SetCodeFolding(true);
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << QString("line %1").arg(i);
        memo.LoadLines(lines, 4);
        memo.AddFold(2, 6);
        memo.AddFold(3, 4);
        memo.AddFold(5, 5);    // one line: no fold
        memo.AddFold(8, 12);   // past the last line
        memo.AddFold(-1, 3);
        memo.AddFold(2, 6);    // the same again
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{2, 6}, {3, 4}}));
        QVERIFY(memo.IsFoldHeader(2));
        QVERIFY(memo.IsFoldHeader(3));
        QVERIFY(!memo.IsFoldHeader(4));
        QCOMPARE(memo.LastChild(2), 6);
        QCOMPARE(memo.LastChild(3), 4);
        QCOMPARE(memo.UserFoldDepth(4), 2);
        QCOMPARE(memo.UserFoldDepth(2), 0);
        QCOMPARE(memo.UserFoldDepth(7), 0);

        typeAt(memo, 0, 0, "a\nb\nc\n");  // three lines above: the folds cover the same text
        // The folds follow the text once pending events have run.
        QCoreApplication::processEvents();
        // Three lines inserted above add 3 to every fold line.
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{5, 9}, {6, 7}}));
        QCOMPARE(memo.LastChild(5), 9);
        QCOMPARE(memo.LineText(5), QString("line 2"));

        memo.RemoveFoldAt(7);  // the innermost around the line
        QCOMPARE(memo.UserFolds(), QList<UserFold>({{5, 9}}));
        QVERIFY(!memo.IsFoldHeader(6));

        // Deleting the fold's lines leaves no fold behind.
        memo.setSelection(4, 0, 10, 0);
        memo.removeSelectedText();
        QCoreApplication::processEvents();
        QVERIFY(memo.UserFolds().isEmpty());
        memo.AddFold(0, 2);
        memo.ClearUserFolds();
        QVERIFY(memo.UserFolds().isEmpty());
        QVERIFY(!memo.IsFoldHeader(0));
    }

    void aLexerMergesUserFoldsIntoItsOwnLevels()
    {
        CodeEditor memo;
        memo.LoadLines({"0", "1", "2", "3", "4"}, 4);
        memo.AddFold(1, 3);
        const int base = 0x400;  // SC_FOLDLEVELBASE
        QCOMPARE(memo.MergedFoldLevel(1, base, false), base | 0x2000);
        QCOMPARE(memo.MergedFoldLevel(2, base + 1, false), base + 2);
        QCOMPARE(memo.MergedFoldLevel(3, base + 1, true), (base + 2) | 0x2000);
        QCOMPARE(memo.MergedFoldLevel(4, base, false), base);
    }

    void userFoldsReachTheFoldLevelsThroughAnAttachedLexer()
    {
        CodeEditor memo;
        FlatLexer lexer;
        memo.LoadLines({"0", "1", "2", "3", "4", "5", "6"}, 4);
        memo.AttachLexer(&lexer);
        memo.AddFold(2, 5);
        // Colourising the whole text runs FlatLexer::styleText over every line, which writes the
        // merged levels.
        memo.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
        QVERIFY(memo.IsFoldHeader(2));
        QCOMPARE(memo.LastChild(2), 5);
        memo.ClearUserFolds();
        // After clearing, colourising again writes flat levels, so the header goes.
        memo.SendScintilla(QsciScintilla::SCI_COLOURISE, 0, -1);
        QVERIFY(!memo.IsFoldHeader(2));
        // The lexer is a local declared after memo and so is destroyed first; it is detached
        // before that happens.
        memo.AttachLexer(nullptr);
    }

    void repaintingResumesWhenTheLastGuardGoes()
    {
        CodeEditor memo;
        {
            const CodeEditor::RepaintSuspender outer(memo);
            {
                const CodeEditor::RepaintSuspender inner(memo);
                QVERIFY(!memo.updatesEnabled());
            }
            // The end of the inner guard leaves the outer one still holding updates off.
            QVERIFY(!memo.updatesEnabled());
            QVERIFY(memo.RepaintSuspended());
        }
        // Updates come back only when the last guard ends.
        QVERIFY(memo.updatesEnabled());
        QVERIFY(!memo.RepaintSuspended());
    }

    void droppedFilesAreHandedOnNotInserted()
    {
        // Without a drag in progress the application delivers no drop: hand it over directly.
        struct DropTarget : CodeEditor {
            using CodeEditor::dropEvent;
        } memo;
        memo.LoadLines({"text"}, 4);
        QSignalSpy dropped(&memo, &CodeEditor::FilesDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/w/a.bas"), QUrl::fromLocalFile("/w/b.txt")});
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // dropEvent is protected; the local type only widens its access so the test can call it.
        memo.dropEvent(&drop);
        QCOMPARE(dropped.size(), 1);
        // One signal carries all the paths as local file names; the text is neither changed nor
        // marked modified.
        QCOMPARE(dropped.at(0).at(0).toStringList(), QStringList({"/w/a.bas", "/w/b.txt"}));
        QCOMPARE(memo.Lines(), QStringList{"text"});
        QVERIFY(!memo.Modified());
    }

    void activeLineStaysInsideTheText()
    {
        CodeEditor memo;
        memo.LoadLines({"a", "b", "c"}, 4);
        memo.SetActiveLine(2);
        QCOMPARE(memo.ActiveLine(), 2);
        memo.SetActiveLine(99);
        QCOMPARE(memo.ActiveLine(), 2);
        memo.SetActiveLine(-4);
        QCOMPARE(memo.ActiveLine(), 0);
    }

    void modifiedCanBeSetWithoutAnEdit()
    {
        CodeEditor memo;
        memo.LoadLines({"a"}, 4);
        // SetModified drives the same flag that QScintilla's isModified reads.
        memo.SetModified(true);
        QVERIFY(memo.Modified());
        QVERIFY(memo.isModified());
        memo.SetModified(false);
        QVERIFY(!memo.Modified());
        // Typing after a reset sets the flag again.
        typeAt(memo, 0, 0, "x");
        QVERIFY(memo.Modified());
        memo.SetModified(false);
        QVERIFY(!memo.Modified());
    }

    // Every road of an edit, the grouped ones without notices included, leaves the save point as
    // typing does: the control says so, and tells its listeners; Undo back unmarks it.
    void everyEditLeavesTheSavePoint_data()
    {
        QTest::addColumn<QString>("road");
        // One row for each edit path.
        for (const char *name : {"ReplaceSpans", "SetLineTexts", "ChangeSelectionCase", "TrimTrailingBlanks"})
            QTest::newRow(name) << QString(name);
    }
    void everyEditLeavesTheSavePoint()
    {
        QFETCH(QString, road);
        CodeEditor memo;
        memo.LoadLines({"alpha  ", "beta"}, 4);
        QSignalSpy flag(&memo, &QsciScintilla::modificationChanged);
        // The second round starts after SetModified(false), so it tests leaving a save point that
        // was set by hand.
        for (int round = 0; round < 2; ++round) {  // also right after a save
            if (road == "ReplaceSpans")
                memo.ReplaceSpans({{0, 1}}, round ? "A" : "a");
            else if (road == "SetLineTexts")
                memo.SetLineTexts(1, {round ? "BETA" : "Beta"});
            else if (road == "ChangeSelectionCase") {
                memo.setSelection(1, 0, 1, 2);
                // Upper case in round 0 and lower case in round 1, so each round really changes
                // "be".
                memo.ChangeSelectionCase(round == 0);
            } else if (road == "TrimTrailingBlanks" && !memo.TrimTrailingBlanks())
                typeAt(memo, 0, 0, "  ");
            // In round 1 the text is already trimmed, so TrimTrailingBlanks returns false and two
            // typed blanks give the edit instead.
            QVERIFY(memo.Modified());
            // The flag signal fires once, with true, however the edit was made.
            QCOMPARE(flag.count(), 1);
            QCOMPARE(flag.takeFirst().at(0).toBool(), true);
            typeAt(memo, 0, 0, "x");  // typing on keeps it so
            // The first undo drops the typed "x" and the second drops the edit, so each path is
            // one undo step back to the save point.
            memo.undo();
            memo.undo();
            QVERIFY(!memo.Modified());
            QCOMPARE(flag.takeLast().at(0).toBool(), false);
            // Redo leaves the save point again and says so.
            memo.redo();
            QVERIFY(memo.Modified());
            QCOMPARE(flag.takeLast().at(0).toBool(), true);
            memo.SetModified(false);
            flag.clear();
        }
    }
};

// Creates the application and runs every private slot, each _data slot feeding the rows of its
// test.
QTEST_MAIN(tst_CodeEditor)
#include "tst_CodeEditor.moc"
