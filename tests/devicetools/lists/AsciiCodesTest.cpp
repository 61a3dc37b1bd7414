/*
 * GoogleTest cases for the ASCII helpers: `IntToBin` bit strings, the five-column row for a
 * character code, and the aligned "Symbol" constant lines.
 */
#include "lists/AsciiCodes.h"

#include <gtest/gtest.h>

TEST(AsciiCodes, IntToBin)
{
    struct Case { int value, size; const char *bits; };
    // Only the low `size` bits are kept: 0x1FF with 8 gives eight ones, 5 with 2 gives "01", -1
    // with 4 gives "1111", and size 0 gives an empty string.
    const QList<Case> cases = {
        {65, 8, "01000001"}, {0, 8, "00000000"}, {255, 8, "11111111"}, {0x1FF, 8, "11111111"},
        {5, 3, "101"}, {5, 2, "01"}, {1, 1, "1"}, {7, 0, ""}, {-1, 4, "1111"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntToBin(c.value, c.size), c.bits) << c.value << "/" << c.size;
}

TEST(AsciiCodes, Rows)
{
    struct Case { int code; QStringList row; };
    // Control codes get a name and a description, while printable characters show themselves with
    // an empty description; the tab's description uses a non-breaking space.
    const QList<Case> cases = {
        {0, {"NUL", "0", "$00", "%00000000", "Null"}},
        {9, {"HT", "9", "$09", "%00001001", QString::fromUtf8("Horizontal\u00A0tab")}},
        {13, {"CR", "13", "$0D", "%00001101", "Enter/carriage return"}},
        {31, {"US", "31", "$1F", "%00011111", "Unit separator"}},
        {32, {" ", "32", "$20", "%00100000", ""}},
        {65, {"A", "65", "$41", "%01000001", ""}},
        {126, {"~", "126", "$7E", "%01111110", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AsciiCodes::Row(c.code), c.row) << c.code;
}

TEST(AsciiCodes, SymbolConstantsLineUp)
{
    const QStringList lines = AsciiCodes::SymbolConstants();
    // 33 lines; the indices checked equal their codes (8, 25, 26), and the last line is DEL.
    ASSERT_EQ(lines.size(), 33);
    EXPECT_EQ(lines.first(), "Symbol NUL=$00");
    EXPECT_EQ(lines[8], "Symbol BS =$08");
    EXPECT_EQ(lines[25], "Symbol EM =$19");
    EXPECT_EQ(lines[26], "Symbol SUB=$1A");
    EXPECT_EQ(lines.last(), "Symbol DEL=$7F");
    for (const QString &line : lines)
        EXPECT_EQ(line.indexOf('='), 10) << line.toStdString();
}
