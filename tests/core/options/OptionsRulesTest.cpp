// The options dialog's widget-free rules: colour cell texts, style words, the grid's rows, the
// generated header comments and the programmer list file's pre-configured tools.
#include "IniFile.h"
#include "options/OptionsRules.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

// ColourCellText names colours from the picker's named list and writes any other colour as seven
// hex digits with a leading zero, so 0x00123456 gives "0123456"; clNone reads "None".
TEST(OptionsRulesTest, ColourCellTextNamesKnownColoursAndShowsOthersInHex)
{
    const struct {
        TColorRef colour;
        const char *text;
    } cases[] = {
        {0x00800000, "Navy"},    {0x00000000, "Black"},   {0x00FFFFFF, "White"},  {0x00C0DCC0, "MoneyGreen"},
        {0x00F0CAA6, "SkyBlue"}, {0x00F0FBFF, "Cream"},   {0x00A4A0A0, "MedGray"}, {clNone, "None"},
        {0x00123456, "0123456"}, {0x00ABCDEF, "0ABCDEF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ColourCellText(c.colour), QString(c.text)) << std::hex << c.colour;
    // The picker offers 20 named colours; a background list in the dialog's grid adds None as a
    // 21st entry.
    EXPECT_EQ(PickerColours().size(), 20);
}

// InvertFontColor picks a readable text colour for a cell: white while the three colour bytes sum
// to at most 384, black above that. 0x808080 sums to 128*3 = 384 and gives white; 0x808081 sums to
// 385 and gives black.
TEST(OptionsRulesTest, InvertFontColorTurnsWhiteUpToAByteSumOf384)
{
    EXPECT_EQ(InvertFontColor(0x00808080), 0x00FFFFFF);  // 384
    EXPECT_EQ(InvertFontColor(0x00808081), 0);           // 385
    EXPECT_EQ(InvertFontColor(0x00000000), 0x00FFFFFF);
    EXPECT_EQ(InvertFontColor(0x00FFFFFF), 0);
    // Only the three colour bytes count, not the no-colour flag byte.
    EXPECT_EQ(InvertFontColor(0x1F000000), 0x00FFFFFF);
}

// StyleToString writes the words in Bold, Italic, Underline, Strikeout order whatever order the
// flags were combined in, and the empty set gives an empty string; StringToFontStyles reads each
// string back to the same set.
TEST(OptionsRulesTest, StyleWordsRoundTripInTheirOwnOrder)
{
    const struct {
        TFontStyles style;
        const char *text;
    } cases[] = {
        {{}, ""},
        {fsBold | fsItalic, "Bold|Italic"},
        {fsUnderline | fsBold, "Bold|Underline"},
        {fsStrikeOut | fsUnderline | fsItalic | fsBold, "Bold|Italic|Underline|Strikeout"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StyleToString(c.style), QString(c.text));
        EXPECT_EQ(StringToFontStyles(c.text), c.style) << c.text;
    }
    // Parsing ignores case.
    EXPECT_EQ(StringToFontStyles("bold|UNDERLINE"), fsBold | fsUnderline);
    EXPECT_EQ(StringToFontStyles("Boldface"), TFontStyles(fsBold));  // a word anywhere counts
    // The Style column offers only these five choices; Strikeout and combinations with Underline
    // are not among them, though parsing accepts them.
    EXPECT_EQ(StyleChoices(), (QStringList{"", "Bold", "Italic", "Bold|Italic", "Underline"}));
}

// Row 0 is the grid's caption row and row 20 lies past the last item row, so neither maps to a
// style item.
TEST(OptionsRulesTest, GridRowsFollowTheGridsOrderNotTheRecords)
{
    HighlightStyle h;
    EXPECT_EQ(GetFontInfo(h, 0), nullptr);
    EXPECT_EQ(GetFontInfo(h, 20), nullptr);
    // Each case pairs a grid row with the member it edits, given as a pointer to member, and with
    // the caption shown in column 0.
    const struct {
        int row;
        FontDetail HighlightStyle::*item;
        const char *caption;
    } cases[] = {
        {1, &HighlightStyle::Comment, "Comment"},
        {2, &HighlightStyle::Declare, "Declare"},
        {6, &HighlightStyle::KeywordASM, "Keyword(ASM)"},
        {11, &HighlightStyle::Parenthesis, "Parenthesis"},
        {13, &HighlightStyle::PreProcessorDefine, "PreProcessor Define"},
        {14, &HighlightStyle::SFR, "SFR"},
        {15, &HighlightStyle::SFRBitName, "SFRBitName"},
        {16, &HighlightStyle::fString, "String"},
        {18, &HighlightStyle::Delimiters, "Delimiters"},
        {19, &HighlightStyle::Number, "Number"},
    };
    for (const auto &c : cases) {
        // Compared by address, so the row must point at that very member of h, not at a copy of
        // it.
        EXPECT_EQ(GetFontInfo(h, c.row), &(h.*c.item)) << c.row;
        EXPECT_EQ(ColourRowCaption(c.row), QString(c.caption));
    }
    // Every row edits an item of its own.
    QSet<const FontDetail *> items;
    // Nineteen distinct addresses over the item rows, so no two rows edit the same member.
    for (int row = 1; row < ColourGridRows; ++row)
        items.insert(GetFontInfo(h, row));
    EXPECT_EQ(items.size(), 19);
}

// Margin 30, file mask 1 (Name only): each frame line is "(*" or "*)" plus 28 stars, 30 in all;
// the item line is padded with blanks to 29 characters and closed by a star. A file header ends
// with an empty line.
TEST(OptionsRulesTest, FileHeaderOfOneItemAtMargin30)
{
    const QStringList expected = {
        "(*" + QString(28, '*'),
        "* Name      :  <FileName>    *",
        QString(28, '*') + "*)",
        "",
    };
    EXPECT_EQ(MakeFileHeaderLines(1, "A", "C", 30), expected);
}

TEST(OptionsRulesTest, EveryHeaderLineIsAsLongAsTheMargin)
{
    // Mask 0x3F ticks all six file items: the top frame, six item lines, the bottom frame and the
    // empty line make nine lines.
    const QStringList file = MakeFileHeaderLines(0x3F, "Jo Bloggs", "(c) 2026", 80);
    ASSERT_EQ(file.size(), 9);
    EXPECT_EQ(file.last(), "");
    // Every line except the trailing empty one is exactly the margin long.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(file[i].size(), 80) << file[i].toStdString();
    EXPECT_EQ(file[2], PadToRightMargin("* Author    :  Jo Bloggs", 80));
    EXPECT_EQ(file[3], PadToRightMargin("* Copyright :  (c) 2026", 80));
    EXPECT_EQ(file[4], PadToRightMargin("* Version   :  <VerNo>", 80));
    EXPECT_EQ(file[5], PadToRightMargin("* History   :", 80));
    EXPECT_EQ(file[6], PadToRightMargin("* Notes     :", 80));

    // Mask 0xF ticks all four routine items: a frame, four lines and a frame.
    const QStringList routine = MakeRoutineHeaderLines(0xF, 80);
    ASSERT_EQ(routine.size(), 6);  // no empty line after a routine header
    for (const QString &line : routine)
        EXPECT_EQ(line.size(), 80);
    EXPECT_TRUE(routine[1].startsWith("* Title     :  <RoutineName>"));
    EXPECT_TRUE(routine[2].startsWith("* Input     :  <InputParams>"));
    EXPECT_TRUE(routine[3].startsWith("* Output    :  <OutputParams>"));
    EXPECT_TRUE(routine[4].startsWith("* Notes     :  <RoutineNotes>"));
}

TEST(OptionsRulesTest, HeaderEdgeCases)
{
    // Nothing ticked: no header at all, not even its frame.
    EXPECT_TRUE(MakeFileHeaderLines(0, "A", "C", 80).isEmpty());
    // The routine header builder also gives nothing for mask 0.
    EXPECT_TRUE(MakeRoutineHeaderLines(0, 80).isEmpty());
    // A margin of 2 leaves the bare frame marks.
    const QStringList tiny = MakeRoutineHeaderLines(1, 2);
    EXPECT_EQ(tiny.first(), "(*");
    EXPECT_EQ(tiny.last(), "*)");
    // A name past the margin gets no blanks, only the closing star.
    EXPECT_EQ(MakeFileHeaderLines(2, QString(40, 'x'), "", 30)[1], "* Author    :  " + QString(40, 'x') + "*");
    // An empty author still has the two blanks after the colon.
    EXPECT_EQ(MakeFileHeaderLines(2, "", "", 20)[1], "* Author    :      *");
    // Only the ticked items, in list order.
    const QStringList picked = MakeFileHeaderLines(0b100001, "A", "C", 30);
    // Mask 0b100001 ticks bits 0 and 5, Name and Notes: the frame, two items, the frame and the
    // empty line make five lines.
    ASSERT_EQ(picked.size(), 5);
    EXPECT_TRUE(picked[1].startsWith("* Name"));
    // Notes comes straight after Name, so unticked items leave no blank rows.
    EXPECT_TRUE(picked[2].startsWith("* Notes"));
}

// Pads with blanks to margin minus one, then adds the star: "abc" at margin 6 gets two blanks. A
// text of margin-1 characters or more gets no blanks, so the line can run past the margin, as the
// 8 characters of "abcdefg*" show.
TEST(OptionsRulesTest, PadToRightMarginClosesWithAStar)
{
    EXPECT_EQ(PadToRightMargin("abc", 6), "abc  *");
    EXPECT_EQ(PadToRightMargin("abcde", 6), "abcde*");
    EXPECT_EQ(PadToRightMargin("abcdefg", 6), "abcdefg*");
}

TEST(OptionsRulesTest, PreconfiguredProgrammersComeFromTheProgrammerListFile)
{
    // Reads the programmer list file from the test fixtures; its sections are listed in file
    // order.
    const IniFile list(TestEnvironment::fixtures() + "/programmer.ini");
    ASSERT_TRUE(list.exists());
    EXPECT_EQ(list.ReadSections(), (QStringList{"PICkit 3", "Other", "NoDisplay"}));

    // A pre-configured tool takes its display name, file name and parameters from its section; it
    // is not editable, not the default, and has no separate path.
    const ProgrammerTool pickit = PreconfiguredProgrammer(list, "PICkit 3");
    EXPECT_EQ(pickit.DisplayName, "PICkit 3 Programmer");
    EXPECT_EQ(pickit.FileName, "C:\\Program Files\\Microchip\\PICkit 3\\PK3CMD.exe");
    EXPECT_EQ(pickit.ParamString, "-P$target-device$ -F\"$long-hex-filename$\" -M -L");
    EXPECT_FALSE(pickit.CanEdit);
    EXPECT_TRUE(pickit.FilePath.isEmpty());
    EXPECT_FALSE(pickit.IsDefault);

    const ProgrammerTool other = PreconfiguredProgrammer(list, "other");  // sections without regard to case
    EXPECT_EQ(other.DisplayName, "Other One");
    EXPECT_EQ(other.FileName, "C:\\Tools\\other.exe");
    EXPECT_EQ(other.ParamString, "$hex-filename$");

    // A section without the keys gives empty strings, not an error.
    const ProgrammerTool bare = PreconfiguredProgrammer(list, "NoDisplay");
    EXPECT_EQ(bare.DisplayName, "");
    EXPECT_EQ(bare.ParamString, "");

    // A list file that does not exist gives a default-constructed tool.
    const ProgrammerTool missing = PreconfiguredProgrammer(IniFile("/nonexistent/programmer.ini"), "PICkit 3");
    EXPECT_EQ(missing, ProgrammerTool());
}

// FontSizeFromText accepts a trimmed decimal from 4 to 72 and otherwise falls back to the size it
// is given (10 here): for empty text, zero, a negative, trailing letters, a $ hex form, 3, 73 or
// 9999.
TEST(OptionsRulesTest, FontSizeBoxKeepsTheStoredSizeWithoutASizeTheEditorShows)
{
    const struct {
        const char *text;
        int size;
    } cases[] = {{"12", 12}, {" 9 ", 9}, {"", 10}, {"0", 10}, {"-3", 10}, {"1x", 10}, {"$0A", 10},
                 {"4", 4},   {"3", 10},   {"72", 72}, {"73", 10}, {"9999", 10}};
    for (const auto &c : cases)
        EXPECT_EQ(FontSizeFromText(c.text, 10), c.size) << c.text;
}
