// The text rules of the editing commands: selected lines, block and line comments, bookmark
// captions and where an inserted line lands.
#include "editor/EditingRules.h"

#include <gtest/gtest.h>

using namespace EditingRules;

TEST(EditingRules, SelectedLinesRunFromTheSmallerToTheLargerLine)
{
    EXPECT_EQ(SelectedLines(2, 5), (LineRange{2, 5}));
    EXPECT_EQ(SelectedLines(5, 2), (LineRange{2, 5}));  // selected upwards
    EXPECT_EQ(SelectedLines(4, 4), (LineRange{4, 4}));
}

TEST(EditingRules, BlockCommentBothStyles)
{
    // Line by line: "'" before the indentation; blank lines stay untouched.
    EXPECT_EQ(BlockComment({"  x = 1", "", "   ", "y = 2"}, true), (QStringList{"'  x = 1", "", "   ", "'y = 2"}));
    // One block: "(*" in front of the first line and "*)" after the last.
    EXPECT_EQ(BlockComment({"a", "b", "c"}, false), (QStringList{"(*a", "b", "c*)"}));
    // A selection within one line is no block.
    EXPECT_EQ(BlockComment({"abc"}, false), QStringList{"abc"});
    EXPECT_EQ(BlockComment({"abc"}, true), QStringList{"abc"});
}

TEST(EditingRules, BlockUncommentUndoesOnlyMarksWhereTheyStand)
{
    EXPECT_EQ(BlockUncomment({"(*a", "b", "c*)"}, false), (QStringList{"a", "b", "c"}));
    // "*)" followed by blanks, or "(*" after indentation, is not the block's mark.
    EXPECT_EQ(BlockUncomment({"  (*a", "c*) "}, false), (QStringList{"  (*a", "c*) "}));
    EXPECT_EQ(BlockUncomment({"'a", "  'b", "''c", "d"}, true), (QStringList{"a", "  'b", "'c", "d"}));
    EXPECT_EQ(BlockUncomment({"'a"}, true), QStringList{"'a"});
    // Round trip of a comment made line by line.
    const QStringList text{"  x = 1", "", "y = 2"};
    EXPECT_EQ(BlockUncomment(BlockComment(text, true), true), text);
}

TEST(EditingRules, LineCommentToggle)
{
    struct Case {
        const char *line;
        const char *toggled;
    };
    const Case cases[] = {
        {"", "'"},            // an empty line gets the mark alone
        {";x", "x"},          // ";" and one letter: the letter stays
        {"'abc", "abc"},
        {"abc", "'abc"},
        {"  'x", "'  'x"},    // an indented comment is no comment
        {"(* a *)", " a "},   // a one-line block comment loses both marks
        {"(* a", "(* a"},     // only the opening: left alone, never "* a"
        {"(**)", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ToggleLineComment(c.line), QString(c.toggled));
    }
}

TEST(EditingRules, BookmarkCaptionTakesThirtyTwoCharactersOfTheTrimmedLine)
{
    EXPECT_EQ(BookmarkCaption(0, "    " + QString(40, 'A')), "0>" + QString(32, 'A'));
    EXPECT_EQ(BookmarkCaption(7, "\tDim x As Byte  "), "7>Dim x As Byte");
    EXPECT_EQ(BookmarkCaption(3, ""), "3>");
}

TEST(EditingRules, InsertedLineLandsAfterTheLineOrAtTheEnd)
{
    EXPECT_EQ(InsertedLineIndex(1, 5), 2);
    EXPECT_EQ(InsertedLineIndex(4, 5), 5);   // the last line: appended
    EXPECT_EQ(InsertedLineIndex(99, 5), 5);  // beyond: appended
    EXPECT_EQ(InsertedLineIndex(0, 0), 0);   // an empty page
    EXPECT_EQ(InsertedLineIndex(-5, 5), 0);  // never an index before the text
}
