// The procedure insertion of the library explorer, on a page kept as a plain list of lines.
#include "explorers/LibraryExplorerTarget.h"
#include "LibInsertionCases.h"

#include <gtest/gtest.h>

namespace {

// Implements the editor target over a QStringList, so the insertion can be checked line by line
// with no editor widget.
class LineListPage : public LibraryExplorerTarget {
public:
    LineListPage(const QStringList &lines, int caret) : lines(lines), caretLine(caret) {}

    int LineCount() const override { return int(lines.size()); }
    // QStringList::value gives an empty string for an index outside the list instead of failing.
    QString Line(int Index) const override { return lines.value(Index); }
    int CaretLine() const override { return caretLine; }
    void InsertLine(int LineNumber, const QString &Text) override
    {
        // Inserts after the given line, clamped to the end: on a three-line page, LineNumber 2 or
        // higher appends at index 3.
        lines.insert(std::min<qsizetype>(LineNumber + 1, lines.size()), Text);
    }
    void InsertLineAt(int Index, const QString &Text) override
    {
        // Inserts before the given index, with any index past the end appending.
        lines.insert(std::min<qsizetype>(Index, lines.size()), Text);
    }
    void DeleteLine(int Index) override { lines.removeAt(Index); }
    void SetCaret(int Line, int Column) override
    {
        caretLine = Line;
        caretColumn = Column;
    }

    QStringList lines;
    int caretLine = 0, caretColumn = 0;
};

TEST(LibExplorerTargetTest, InsertsTheProcedureLineAndIncludesItsLibraryOnce)
{
    // Each shared case gives the starting lines, the caret and the expected lines, caret line and
    // column afterwards.
    for (const LibInsertionCase &c : libInsertionCases()) {
        LineListPage page(c.before, c.caretLine);
        InsertLibraryProcedure(page, "lib.inc", "Foo", c.hint);
        EXPECT_EQ(page.lines, c.after) << c.name;
        EXPECT_EQ(page.caretLine, c.caretAfter) << c.name;
        EXPECT_EQ(page.caretColumn, c.columnAfter) << c.name;
    }
}

TEST(LibExplorerTargetTest, LinesAsWritten)
{
    EXPECT_EQ(LibraryIncludeLine("My Lib.inc"), "Include \"My Lib.inc\"");
    // The hint follows the procedure name directly after an apostrophe.
    EXPECT_EQ(ProcedureLine("Delay", "(wCount As Word)"), "proc Delay'(wCount As Word)");
}

}  // namespace
