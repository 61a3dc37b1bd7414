/*
 * Checks FindConfigBlock against a table of pages, each given as lines. Each page may hold a Start
 * and End comment pair, separator lines around it, Device lines and other text. The device reader
 * deviceOf is passed in as a callback. Each case states the expected First and Last line indexes
 * (-1 when there is no block), the device named inside the block, and which lines inside the block
 * are the user's. The fixture set is built from kMarkers with the "'" comment prefix, as a page
 * would hold them.
 */
#include "fuses/FuseConfigBlock.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The separator is 79 '-' characters. The tests apply the Start, End, Separator and Comment texts
// after a "'" or ";" comment sign.
const ConfigMarkers kMarkers{"**** Added by Fuse Configurator ****", "**** End of Fuse Configurator Settings ****",
                              QString(79, '-'), " Use the Fuses Tab to change these settings"};
const QString S = "'" + kMarkers.Start;
const QString E = "'" + kMarkers.End;
const QString Sep = "'" + kMarkers.Separator;
const QString Cmt = "'" + kMarkers.Comment;
const QString C = "Config1 FOSC_HS";

// Captures what follows "Device" and any blanks or '=' at the start of a line, ignoring case.
// "device=18f452" gives "18f452", and a line that does not match gives an empty string.
QString deviceOf(const QString &line)
{
    static const QRegularExpression device(R"(^[\t ]*Device[\t =]+([0-9a-z]*))", QRegularExpression::CaseInsensitiveOption);
    return device.match(line).captured(1);
}

// The name becomes the test's name suffix, so it must be unique and made only of letters, digits
// and underscores. First and Last of -1 mean no block is found.
struct BlockCase {
    const char *name;
    QStringList lines;
    int first;
    int last;
    QString device;
    QStringList user = {};  // the user's lines inside the block
};

class FindConfigBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FindConfigBlockTest, FindsTheBlockAndItsDevice)
{
    const BlockCase &c = GetParam();
    const ConfigBlock block = FindConfigBlock(c.lines, kMarkers, deviceOf);
    EXPECT_EQ(block.First, c.first);
    EXPECT_EQ(block.Last, c.last);
    EXPECT_EQ(block.Device, c.device);
    // Found() must agree with First: a block exists exactly when First is not -1.
    EXPECT_EQ(block.Found(), c.first >= 0);
    EXPECT_EQ(block.UserLines, c.user);
}

// In "framed", {"a", Sep, S, C, E, Sep, "b"} gives 1 to 5, so the separators around the comments
// belong to the block. "noFrame" gives 1 to 2. In "endAboveAndBelow", the leading End is ignored
// and the block is 1 to 3. The Device line that counts is the last one inside the block, and a
// Device line above the Start is not used.
INSTANTIATE_TEST_SUITE_P(
    Pages, FindConfigBlockTest,
    ::testing::Values(
        BlockCase{"framed", {"a", Sep, S, C, E, Sep, "b"}, 1, 5, {}},
        BlockCase{"frameAtPageEnds", {Sep, S, E, Sep}, 0, 3, {}},
        BlockCase{"noFrame", {"a", S, E, "b"}, 1, 2, {}},
        BlockCase{"separatorWithBlanksAndSemicolon", {"  ;" + kMarkers.Separator + " ", S, E}, 0, 2, {}},
        BlockCase{"semicolonComments", {";" + kMarkers.Start, ";" + kMarkers.End}, 0, 1, {}},
        BlockCase{"otherCase", {S.toUpper(), E.toLower()}, 0, 1, {}},
        // Blanks around a comment do not hide it, as the read-back finds it so.
        BlockCase{"blanksAroundTheComments", {"  " + S + " ", "\t" + E + "\t"}, 0, 1, {}},
        BlockCase{"commentInsideACodeLineIsNone", {"x = 1 " + S, E}, -1, -1, {}},
        BlockCase{"startWithoutEnd", {S, C}, -1, -1, {}},
        BlockCase{"endAboveStartOnly", {E, S, C}, -1, -1, {}},
        BlockCase{"endAboveAndBelow", {E, S, C, E}, 1, 3, {}},
        BlockCase{"lastDeviceLineWins", {S, "Device = 16F877", C, "device=18f452", E, "Device = 16Z101"}, 0, 4,
                  "18f452"},
        // A Start comment whose End was deleted never joins the program below it to a later
        // block: the next Start comment begins the block.
        BlockCase{"endDeletedThenABlockBelow", {S, C, "Main:", "  GoTo Main", Sep, S, C, E, Sep}, 4, 8, {}},
        BlockCase{"endDeletedThenABlockWithUserLinesBelow",
                  {S, C, "Dim bX As Byte", Sep, S, Cmt, "Declare Xtal = 4", C, E, Sep, "Main:"}, 3, 9, {},
                  {"Declare Xtal = 4"}},
        // Whatever else a Start and its End hold, they are a block; the lines the configurator
        // does not write are the user's.
        BlockCase{"startAndAStrayEndAroundTheProgram", {Sep, S, C, "Dim bX As Byte", "Main:", E, Sep}, 0, 6, {},
                  {"Dim bX As Byte", "Main:"}},
        BlockCase{"aLabelInsideIsTheUsers", {S, "ConfigPins:", E}, 0, 2, {}, {"ConfigPins:"}},
        BlockCase{"userLinesAmongTheConfiguration",
                  {Sep, S, Cmt, "Declare Xtal = 4", "  Symbol LED = PORTB.0", C, "", "' crystal on the board", "Dim b As Byte",
                   "Loop: High LED", "", E, Sep},
                  0, 12, {},
                  {"Declare Xtal = 4", "  Symbol LED = PORTB.0", "' crystal on the board", "Dim b As Byte",
                   "Loop: High LED"}},
        BlockCase{"userLinesFirstAndLast", {S, "Declare Xtal = 20", Cmt, "", C, "", "Symbol A = 1", E}, 0, 7, {},
                  {"Declare Xtal = 20", "Symbol A = 1"}},
        BlockCase{"everyLineTheConfiguratorWrites",
                  {S, Cmt, "", "\tDeclare Reminders Off", "\t@ CONFIG_REQ = 0 ; Override", "\tasm-",
                   "\t__Config _Config1, 0x3F72 ; FOSC_HS", "\tCONFIG OSC = HS\t;HS", "\tendasm-", "Config_Start",
                   "  OSC = HS\t;HS oscillator", "Config_End", "Config FNOSC = FRC", "  ", E},
                  0, 14, {}},
        BlockCase{"itemsOutsideConfigStartAreTheUsers", {S, "OSC = HS", E}, 0, 2, {}, {"OSC = HS"}},
        BlockCase{"deviceAboveTheBlockIsOutside", {"Device = 16F877", S, E}, 1, 2, {}},
        BlockCase{"emptyPage", {}, -1, -1, {}}),
    [](const ::testing::TestParamInfo<BlockCase> &info) { return std::string(info.param.name); });

}  // namespace
